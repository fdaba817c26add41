/*
 * Runs SQL over one ODBC connection and turns driver failures into CDbFout exceptions. Open
 * allocates the environment and then the connection, and Close or the destructor releases them in
 * reverse order. Select and Execute each use a short-lived statement: parameters are bound, the
 * text is run, and rows or a row count are taken before the handle is freed. The connection
 * remembers its autocommit state, which decides whether Close has to roll back first.
 */
#include "exchange/Odbc.h"

#include <sql.h>
#include <sqlext.h>

#include <memory>

#include "exchange/UitwisselToestand.h"

namespace {

// The driver's diagnostics of a handle, first record first.
CDbFout Fout(SQLSMALLINT soort, SQLHANDLE handle, const std::string& wat) {
    std::string tekst;
    std::string state;
    // At most five records are joined, one per line, and the state comes from the first that has
    // one. A null handle skips the loop, so the caller's own word becomes the message.
    for (SQLSMALLINT i = 1; handle && i <= 5; ++i) {
        SQLCHAR sqlState[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR bericht[1024] = {};
        SQLSMALLINT lengte = 0;
        const SQLRETURN rc =
            SQLGetDiagRec(soort, handle, i, sqlState, &native, bericht, sizeof bericht, &lengte);
        if (!SQL_SUCCEEDED(rc)) break;
        if (state.empty()) state = reinterpret_cast<const char*>(sqlState);
        if (!tekst.empty()) tekst += "\n";
        tekst += reinterpret_cast<const char*>(bericht);
    }
    if (tekst.empty()) tekst = wat;
    return CDbFout(tekst, state);
}

// SQL_NO_DATA passes as success, since an update or delete that touches no row may return it, and
// the end of a fetch does too.
void Check(SQLRETURN rc, SQLSMALLINT soort, SQLHANDLE handle, const char* wat) {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) throw Fout(soort, handle, wat);
}

// A statement handle, freed with its cursor whatever happens.
class Opdracht {
  public:
    // When the allocation fails the constructor throws, so the destructor does not run and there
    // is no handle to free.
    explicit Opdracht(SQLHDBC dbc) {
        Check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_h), SQL_HANDLE_DBC, dbc, "statement");
    }
    ~Opdracht() { SQLFreeHandle(SQL_HANDLE_STMT, m_h); }
    // A copy would free the same handle twice.
    Opdracht(const Opdracht&) = delete;
    Opdracht& operator=(const Opdracht&) = delete;
    SQLHSTMT h() const { return m_h; }

    // The parameters stay bound until the statement has run, so their
    // buffers live here.
    void Bind(const std::vector<CDbWaarde>& parameters) {
        // Both vectors get their full size before the first bind, because the driver keeps
        // addresses of their elements and growth would move them. Texts are bound in place, so the
        // caller's parameters must also live until Run returns.
        m_ind.assign(parameters.size(), 0);
        m_getallen.assign(parameters.size(), 0);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const CDbWaarde& p = parameters[i];
            // ODBC numbers parameters from 1.
            const auto nr = static_cast<SQLUSMALLINT>(i + 1);
            SQLRETURN rc;
            if (p.isLong) {
                m_getallen[i] = p.getal;
                m_ind[i] = p.isNull ? SQL_NULL_DATA : 0;
                rc = SQLBindParameter(m_h, nr, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                      &m_getallen[i], 0, &m_ind[i]);
            } else {
                m_ind[i] = p.isNull ? SQL_NULL_DATA : static_cast<SQLLEN>(p.tekst.size());
                // An empty text still declares a column size of 1, as a VARCHAR parameter of size
                // 0 can be refused; the indicator keeps the real length 0.
                const SQLULEN grootte = std::max<SQLULEN>(p.tekst.size(), 1);
                rc = SQLBindParameter(m_h, nr, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, grootte, 0,
                                      const_cast<char*>(p.tekst.data()),
                                      static_cast<SQLLEN>(p.tekst.size()), &m_ind[i]);
            }
            Check(rc, SQL_HANDLE_STMT, m_h, "parameter");
        }
    }

    void Run(const std::string& sql) {
        const SQLRETURN rc =
            SQLExecDirect(m_h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                          static_cast<SQLINTEGER>(sql.size()));
        Check(rc, SQL_HANDLE_STMT, m_h, "execute");
    }

  private:
    SQLHSTMT m_h = nullptr;
    std::vector<SQLLEN> m_ind;
    std::vector<SQLINTEGER> m_getallen;
};

CDbWaarde LeesKolom(SQLHSTMT h, SQLUSMALLINT kolom, bool isLong) {
    if (isLong) {
        SQLINTEGER g = 0;
        SQLLEN ind = 0;
        Check(SQLGetData(h, kolom, SQL_C_SLONG, &g, 0, &ind), SQL_HANDLE_STMT, h, "fetch");
        return ind == SQL_NULL_DATA ? CDbWaarde::Null(true) : CDbWaarde::Long(g);
    }
    // Text comes in pieces until the driver has no more.
    std::string tekst;
    char buffer[1024];
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(h, kolom, SQL_C_CHAR, buffer, sizeof buffer, &ind);
        if (rc == SQL_NO_DATA) break;
        Check(rc, SQL_HANDLE_STMT, h, "fetch");
        if (ind == SQL_NULL_DATA) return CDbWaarde::Null(false);
        // A full buffer holds 1023 characters and a terminator, which is left out. A text of 2500
        // characters reports 2500, then 1477, then 454 left: two pieces of 1023 are appended here
        // and the last 454 below. Other warnings fall through as a complete piece.
        if (rc == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof buffer))) {
            tekst.append(buffer, sizeof buffer - 1);
            continue;
        }
        tekst.append(buffer, static_cast<std::size_t>(ind));
        break;
    }
    return CDbWaarde::Tekst(std::move(tekst));
}

}  // namespace

COdbcVerbinding::COdbcVerbinding() = default;

COdbcVerbinding::~COdbcVerbinding() {
    // Close can throw on a failed disconnect, and an exception must not leave a destructor.
    try {
        Close();
    } catch (const CDbFout&) {
        VrijAlles();
    }
}

// The connection goes before the environment it was allocated from. The members are cleared, so a
// second call does nothing.
void COdbcVerbinding::VrijAlles() {
    if (m_dbc) SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    m_dbc = nullptr;
    m_env = nullptr;
}

void COdbcVerbinding::Open(const std::string& dsn) {
    Close();
    if (!CUitwisselToestand::IsGeldigeDsn(dsn))
        throw CDbFout("Ongeldige naam van de gegevensbron: " + dsn, "IM002");
    SQLHENV env = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw CDbFout("ODBC niet beschikbaar", "HY001");
    // Kept in the member at once, so that a throw further on still leaves it for Close to free.
    m_env = env;
    // The version must be set before a connection can be allocated from the environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = nullptr;
    Check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env, "connection");
    // The name goes in as a name, never into a connection string, so it
    // cannot add keywords; psqlODBC takes a braced DSN= value literally.
    const SQLRETURN rc = SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn.c_str())),
                                    SQL_NTS, nullptr, 0, nullptr, 0);
    if (!SQL_SUCCEEDED(rc)) {
        // The diagnostics are read first, since they vanish with the handle. The connection is not
        // yet in m_dbc, so it is freed here separately.
        CDbFout fout = Fout(SQL_HANDLE_DBC, dbc, "connect");
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        VrijAlles();
        throw fout;
    }
    // Set only after a successful connect: elsewhere a filled m_dbc means connected, and the
    // Select below needs it.
    m_dbc = dbc;
    m_autocommit = true;
    SQLCHAR info[64] = {};
    SQLSMALLINT lengte = 0;
    // A blank is the driver's way of saying it has no quoting; m_quote then keeps its earlier
    // value.
    if (SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_IDENTIFIER_QUOTE_CHAR, info, sizeof info, &lengte)) &&
        info[0] != ' ' && info[0] != 0)
        m_quote = reinterpret_cast<const char*>(info);
    if (SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DBMS_NAME, info, sizeof info, &lengte)))
        m_postgres = std::string(reinterpret_cast<const char*>(info)).starts_with("PostgreSQL");
    // The program's text is Windows-1252; the server converts.
    if (m_postgres) Select("SELECT set_config('client_encoding', 'WIN1252', false)", {}, {false});
}

void COdbcVerbinding::Close() {
    if (!m_dbc) {
        VrijAlles();
        return;
    }
    auto dbc = static_cast<SQLHDBC>(m_dbc);
    // With autocommit off a transaction may still be open, and a disconnect is refused while one
    // is. Work that was not committed is lost here.
    if (!m_autocommit) SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
    const SQLRETURN rc = SQLDisconnect(dbc);
    if (!SQL_SUCCEEDED(rc)) {
        CDbFout fout = Fout(SQL_HANDLE_DBC, dbc, "disconnect");
        VrijAlles();
        throw fout;
    }
    VrijAlles();
}

std::string COdbcVerbinding::Quote(const std::string& naam) const {
    return m_quote + naam + m_quote;
}

bool COdbcVerbinding::IsReadOnly() {
    SQLCHAR info[8] = {};
    SQLSMALLINT lengte = 0;
    auto dbc = static_cast<SQLHDBC>(m_dbc);
    if (SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DATA_SOURCE_READ_ONLY, info, sizeof info, &lengte)) &&
        info[0] == 'Y')
        return true;
    // The data source did not call itself read-only, so the connection's own access mode decides.
    // If that cannot be read either, the answer is false.
    SQLUINTEGER modus = SQL_MODE_READ_WRITE;
    if (SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, &modus, 0, nullptr)))
        return modus == SQL_MODE_READ_ONLY;
    return false;
}

void COdbcVerbinding::SetAutocommit(bool aan) {
    auto dbc = static_cast<SQLHDBC>(m_dbc);
    const auto waarde = aan ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    Check(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                            reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(waarde)), 0),
          SQL_HANDLE_DBC, dbc, "autocommit");
    // Changed only once the driver has accepted the switch, so that Close goes by the real state.
    m_autocommit = aan;
}

void COdbcVerbinding::Commit() {
    auto dbc = static_cast<SQLHDBC>(m_dbc);
    Check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT), SQL_HANDLE_DBC, dbc, "commit");
}

void COdbcVerbinding::Rollback() {
    auto dbc = static_cast<SQLHDBC>(m_dbc);
    Check(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK), SQL_HANDLE_DBC, dbc, "rollback");
}

// Each entry of soorten stands for one result column from the left, true for a number and false
// for text. Columns are read in ascending order, which many drivers require of SQLGetData; columns
// past the end of soorten are not read.
std::vector<CDbRij> COdbcVerbinding::Select(const std::string& sql,
                                            const std::vector<CDbWaarde>& parameters,
                                            const std::vector<bool>& soorten) {
    if (!m_dbc) throw CDbFout("Geen verbinding", "08003");
    Opdracht st(static_cast<SQLHDBC>(m_dbc));
    st.Bind(parameters);
    st.Run(sql);
    std::vector<CDbRij> rijen;
    for (;;) {
        const SQLRETURN rc = SQLFetch(st.h());
        if (rc == SQL_NO_DATA) break;
        Check(rc, SQL_HANDLE_STMT, st.h(), "fetch");
        CDbRij rij;
        rij.reserve(soorten.size());
        for (std::size_t k = 0; k < soorten.size(); ++k)
            rij.push_back(LeesKolom(st.h(), static_cast<SQLUSMALLINT>(k + 1), soorten[k]));
        rijen.push_back(std::move(rij));
    }
    return rijen;
}

long COdbcVerbinding::Execute(const std::string& sql, const std::vector<CDbWaarde>& parameters) {
    if (!m_dbc) throw CDbFout("Geen verbinding", "08003");
    Opdracht st(static_cast<SQLHDBC>(m_dbc));
    st.Bind(parameters);
    st.Run(sql);
    SQLLEN aantal = 0;
    // Drivers report -1 when the number of rows is unknown; that and a failed call both count as
    // 0, so 0 does not prove that nothing changed.
    if (!SQL_SUCCEEDED(SQLRowCount(st.h(), &aantal)) || aantal < 0) aantal = 0;
    return static_cast<long>(aantal);
}
