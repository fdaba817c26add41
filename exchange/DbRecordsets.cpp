/*
 * Describes the database tables as lists of columns and turns those lists into SQL. Each recordset
 * class has one static table description; CDbRecordset builds its SELECT, INSERT, UPDATE and
 * DELETE from it. Open fetches the rows into memory and the Move methods only shift an index over
 * them. AddNew or Edit starts a buffer, Set fills it, and Update writes the columns that were set.
 * Column positions are the same in description, row and buffer, and parameters must follow the
 * order of the question marks.
 */
#include "exchange/DbRecordsets.h"

#include <cstring>
#include <memory>

namespace {

// Column names must outlive the tables; the generated ones live here.
const char* Naam(const std::string& naam) {
    // The vector may grow and move its pointers, but the strings they own stay where they are, so
    // a returned c_str() remains valid. A name that is already present is reused.
    static std::vector<std::unique_ptr<std::string>> namen;
    for (const auto& n : namen)
        if (*n == naam) return n->c_str();
    namen.push_back(std::make_unique<std::string>(naam));
    return namen.back()->c_str();
}

// A whole-number column. The table name is needed only in a join where both tables have a column
// of this name.
CDbKolom L(const char* naam, const char* tabel = nullptr) {
    return {naam, true, tabel};
}
CDbKolom T(const char* naam) {
    return {naam, false, nullptr};
}

// prefix + van .. prefix + tot as text columns.
void Reeks(std::vector<CDbKolom>& k, const char* prefix, int van, int tot) {
    // Both ends are included: prefix "OO" with 2 and 15 adds fourteen columns, OO2 to OO15.
    for (int i = van; i <= tot; ++i) k.push_back(T(Naam(prefix + std::to_string(i))));
}

// The usual start: data set, record id and, for most, the sequence number.
std::vector<CDbKolom> Kop(bool volgnr) {
    std::vector<CDbKolom> k{L("ID-KQN"), L("ID-Record")};
    if (volgnr) k.push_back(L("Volgnr"));
    return k;
}

CDbTabel Maak(const char* klasse, const char* tabel, std::vector<CDbKolom> kolommen) {
    return {klasse, {tabel}, std::move(kolommen)};
}

// For CDBOF this gives seven columns: ID-KQN, ID-Record, Volgnr and OF2 to OF5.
CDbTabel MetReeks(const char* klasse, const char* tabel, bool volgnr, const char* prefix, int van,
                  int tot) {
    auto k = Kop(volgnr);
    Reeks(k, prefix, van, tot);
    return Maak(klasse, tabel, std::move(k));
}

bool HeeftKolom(const CDbTabel& t, const char* naam) {
    for (const auto& k : t.kolommen)
        if (std::strcmp(k.naam, naam) == 0) return true;
    return false;
}

}  // namespace

// Each description is built at the first call and then keeps its address, which AlleDbTabellen
// stores. The initialiser is variadic because commas inside braces would otherwise split it into
// several macro arguments.
#define VORN2_TABEL(klasse, ...)                   \
    const CDbTabel& klasse::Tabel() {              \
        static const CDbTabel tabel = __VA_ARGS__; \
        return tabel;                              \
    }

VORN2_TABEL(CDBOF, MetReeks("CDBOF", "OF", true, "OF", 2, 5))
VORN2_TABEL(CDBOFX, MetReeks("CDBOFX", "OFX", true, "OF", 6, 6))
VORN2_TABEL(CDBOO, MetReeks("CDBOO", "OO", true, "OO", 2, 15))
VORN2_TABEL(CDBOOSUK, [] {
    // Both tables have ID-KQN and ID-Record, so these are qualified. Volgnr can do without, as SUK
    // has no such column.
    std::vector<CDbKolom> k{L("ID-KQN", "OO"), L("ID-Record", "OO"), L("Volgnr")};
    Reeks(k, "OO", 2, 15);
    k.push_back(L("ID-KQN", "SUK"));
    k.push_back(L("ID-Record", "SUK"));
    Reeks(k, "Su", 2, 6);
    return CDbTabel{"CDBOOSUK", {"OO", "SUK"}, std::move(k)};
}())
VORN2_TABEL(CDBOU, MetReeks("CDBOU", "OU", true, "OU", 2, 2))
VORN2_TABEL(CDBStatus,
            Maak("CDBStatus", "Status",
                 {L("ID-KQN"), T("NaamBestand"), L("ID-Record"), L("VOO"), L("VOU"), L("VOF"),
                  L("VOD"), L("VON"), L("VOP"), L("VOS"), L("VOT"), L("VFE"), L("Lesnr")}))
VORN2_TABEL(CDBSUK, MetReeks("CDBSUK", "SUK", false, "Su", 2, 6))
VORN2_TABEL(CDBSWK, MetReeks("CDBSWK", "SWK", true, "Sw", 2, 7))
VORN2_TABEL(CDBUFK, MetReeks("CDBUFK", "UFK", true, "Uf", 2, 4))
VORN2_TABEL(CDBUKK, MetReeks("CDBUKK", "UKK", true, "Uk", 2, 4))
VORN2_TABEL(CDBULK, MetReeks("CDBULK", "ULK", true, "Ul", 2, 4))
VORN2_TABEL(CDBUN, MetReeks("CDBUN", "UN", false, "UN", 2, 2))
VORN2_TABEL(CDBURK, MetReeks("CDBURK", "URK", true, "Ur", 2, 4))
VORN2_TABEL(CDBUS, MetReeks("CDBUS", "US", false, "US", 2, 6))
VORN2_TABEL(CDBUSX, MetReeks("CDBUSX", "USX", true, "US", 7, 7))
VORN2_TABEL(CDBUZ, MetReeks("CDBUZ", "UZ", true, "UZ", 2, 5))
VORN2_TABEL(CDBUZK, [] {
    auto k = Kop(true);
    Reeks(k, "Uz", 2, 15);
    k.push_back(T("Uzx"));
    return Maak("CDBUZK", "UZK", std::move(k));
}())
VORN2_TABEL(CDBUZKX, Maak("CDBUZKX", "UZKX",
                          {L("ID-KQN"), L("ID-Record"), L("Volgnr"), L("Volgnr1"), T("Uz16")}))
VORN2_TABEL(CDBUZX, Maak("CDBUZX", "UZX",
                         {L("ID-KQN"), L("ID-Record"), L("Volgnr"), L("Volgnr1"), T("UZ6")}))
VORN2_TABEL(CDBZA, Maak("CDBZA", "ZA", {L("ID-KQN"), L("ID-Record"), T("ZA1")}))
VORN2_TABEL(CDBZT, Maak("CDBZT", "ZT", {L("ID-KQN"), L("ID-Record"), T("ZT1")}))

#undef VORN2_TABEL

const std::vector<const CDbTabel*>& AlleDbTabellen() {
    // The separate tables only; the join CDBOOSUK is left out because OO and SUK are already
    // listed.
    static const std::vector<const CDbTabel*> alle{
        &CDBOF::Tabel(),     &CDBOFX::Tabel(), &CDBOO::Tabel(),  &CDBOU::Tabel(),
        &CDBStatus::Tabel(), &CDBSUK::Tabel(), &CDBSWK::Tabel(), &CDBUFK::Tabel(),
        &CDBUKK::Tabel(),    &CDBULK::Tabel(), &CDBUN::Tabel(),  &CDBURK::Tabel(),
        &CDBUS::Tabel(),     &CDBUSX::Tabel(), &CDBUZ::Tabel(),  &CDBUZK::Tabel(),
        &CDBUZKX::Tabel(),   &CDBUZX::Tabel(), &CDBZA::Tabel(),  &CDBZT::Tabel()};
    return alle;
}

CDbRecordset::CDbRecordset(COdbcVerbinding& db, const CDbTabel& tabel) : m_db(db), m_tabel(tabel) {}

// Several tables are just separated by commas, so the filter has to supply the join condition.
std::string CDbRecordset::GetDefaultSQL() const {
    std::string s;
    for (const char* t : m_tabel.tabellen) {
        if (!s.empty()) s += ",";
        s += Q(t);
    }
    return s;
}

std::string CDbRecordset::KolomSql(std::size_t k) const {
    const CDbKolom& kolom = m_tabel.kolommen[k];
    return kolom.tabel ? Q(kolom.tabel) + "." + Q(kolom.naam) : Q(kolom.naam);
}

// Stores the condition for the next Open; rows already fetched do not change. There must be one
// parameter for each question mark, in the same order.
void CDbRecordset::SetFilter(std::string filter, std::vector<CDbWaarde> parameters) {
    m_filter = std::move(filter);
    m_parameters = std::move(parameters);
}

void CDbRecordset::Open() {
    std::string sql = "SELECT ";
    std::vector<bool> soorten;
    for (std::size_t k = 0; k < m_tabel.kolommen.size(); ++k) {
        if (k) sql += ", ";
        sql += KolomSql(k);
        // The kinds go along in SELECT order, so that value k of a row belongs to column k of the
        // description.
        soorten.push_back(m_tabel.kolommen[k].isLong);
    }
    sql += " FROM " + GetDefaultSQL();
    if (!m_filter.empty()) sql += " WHERE " + m_filter;
    // A defined order, so that slots and students do not follow the driver.
    const std::string eerste = m_tabel.tabellen.front();
    sql += " ORDER BY " + Q(eerste) + "." + Q("ID-Record");
    // Volgnr is qualified with the first table, so in a join that table must be the one that has
    // it, as OO does in CDBOOSUK.
    if (HeeftKolom(m_tabel, "Volgnr")) sql += ", " + Q(eerste) + "." + Q("Volgnr");
    // Reopening drops a started AddNew or Edit; otherwise Long and Text would go on reading the
    // buffer instead of the new rows.
    m_modus = Modus::Geen;
    m_rijen = m_db.Select(sql, m_parameters, soorten);
    m_huidig = m_rijen.empty() ? -1 : 0;
    m_open = true;
}

void CDbRecordset::Close() {
    m_rijen.clear();
    m_huidig = -1;
    m_open = false;
    m_modus = Modus::Geen;
}

void CDbRecordset::MoveFirst() {
    m_huidig = m_rijen.empty() ? -1 : 0;
}

void CDbRecordset::MoveNext() {
    // Stops at the row count, one past the last row, so further calls do not run on.
    if (m_huidig < static_cast<int>(m_rijen.size())) ++m_huidig;
}

// In CDBOOSUK, "SUK.ID-Record" gives 18, while plain "ID-Record" gives 1, the first match. A
// qualified name matches only columns described with a table, and case counts. An unknown name
// throws.
int CDbRecordset::Index(const char* kolom) const {
    // A qualified name ("SUK.ID-Record") picks the join's column.
    const char* punt = std::strchr(kolom, '.');
    for (std::size_t k = 0; k < m_tabel.kolommen.size(); ++k) {
        const CDbKolom& c = m_tabel.kolommen[k];
        if (punt) {
            if (c.tabel && std::string(kolom, punt) == c.tabel &&
                std::strcmp(punt + 1, c.naam) == 0)
                return static_cast<int>(k);
        } else if (std::strcmp(c.naam, kolom) == 0) {
            return static_cast<int>(k);
        }
    }
    throw CDbFout(std::string("Onbekende kolom ") + kolom + " in " + m_tabel.klasse, "42S22");
}

std::int32_t CDbRecordset::Long(const char* kolom) const {
    const int k = Index(kolom);
    // Between AddNew or Edit and Update the buffer is read, so values just set are visible before
    // they are written.
    if (m_modus != Modus::Geen) return m_buffer[k].getal;
    if (IsEOF() || IsBOF()) throw CDbFout("Geen huidige rij", "24000");
    return m_rijen[m_huidig][k].getal;
}

// The result refers into the buffer or the fetched row. Copy it if it must outlive a new Open,
// Close, AddNew or Edit.
const std::string& CDbRecordset::Text(const char* kolom) const {
    const int k = Index(kolom);
    if (m_modus != Modus::Geen) return m_buffer[k].tekst;
    if (IsEOF() || IsBOF()) throw CDbFout("Geen huidige rij", "24000");
    return m_rijen[m_huidig][k].tekst;
}

// AddNew or Edit must have come first, as they give the buffer and the marks their size.
void CDbRecordset::Set(const char* kolom, std::int32_t waarde) {
    const int k = Index(kolom);
    m_buffer[k] = CDbWaarde::Long(waarde);
    m_gezet[k] = true;
}

void CDbRecordset::Set(const char* kolom, const std::string& waarde) {
    const int k = Index(kolom);
    m_buffer[k] = CDbWaarde::Tekst(waarde);
    m_gezet[k] = true;
}

bool CDbRecordset::CanAppend() {
    return m_tabel.tabellen.size() == 1 && !m_db.IsReadOnly();
}

// All columns start as null and unmarked. Update leaves unmarked columns out of the INSERT, so the
// database fills them in itself.
void CDbRecordset::AddNew() {
    m_buffer.clear();
    for (const auto& k : m_tabel.kolommen) m_buffer.push_back(CDbWaarde::Null(k.isLong));
    m_gezet.assign(m_buffer.size(), false);
    m_modus = Modus::Nieuw;
}

void CDbRecordset::Edit() {
    if (IsEOF() || IsBOF()) throw CDbFout("Geen huidige rij", "24000");
    // The buffer is a copy; the fetched row keeps the old values, which Update needs to find the
    // record.
    m_buffer = m_rijen[m_huidig];
    m_gezet.assign(m_buffer.size(), false);
    m_modus = Modus::Wijzig;
}

// Identifies a row by the values of all its columns as they were read. If one of them has changed
// in the database since, the condition no longer matches that row.
std::string CDbRecordset::RijFilter(const CDbRij& rij, std::vector<CDbWaarde>& parameters) const {
    std::string s;
    for (std::size_t k = 0; k < rij.size(); ++k) {
        if (k) s += " AND ";
        // In SQL "= NULL" is never true, so a null column needs its own test and adds no
        // parameter.
        if (rij[k].isNull) {
            s += KolomSql(k) + " IS NULL";
        } else {
            s += KolomSql(k) + " = ?";
            parameters.push_back(rij[k]);
        }
    }
    return s;
}

void CDbRecordset::Update() {
    const Modus modus = m_modus;
    // Ended before anything is executed, so a failing statement does not leave the recordset in
    // edit mode.
    m_modus = Modus::Geen;
    const std::string tabel = Q(m_tabel.tabellen.front());
    std::vector<CDbWaarde> parameters;
    if (modus == Modus::Nieuw) {
        std::string kolommen, vragen;
        for (std::size_t k = 0; k < m_buffer.size(); ++k) {
            if (!m_gezet[k]) continue;
            if (!kolommen.empty()) {
                kolommen += ", ";
                vragen += ", ";
            }
            kolommen += KolomSql(k);
            vragen += "?";
            parameters.push_back(m_buffer[k]);
        }
        m_db.Execute("INSERT INTO " + tabel + " (" + kolommen + ") VALUES (" + vragen + ")",
                     parameters);
        return;
    }
    if (modus != Modus::Wijzig) throw CDbFout("Update zonder AddNew of Edit", "HY010");
    std::string zet;
    for (std::size_t k = 0; k < m_buffer.size(); ++k) {
        if (!m_gezet[k]) continue;
        if (!zet.empty()) zet += ", ";
        zet += KolomSql(k) + " = ?";
        parameters.push_back(m_buffer[k]);
    }
    // Edit without any Set is no error; no statement is sent.
    if (zet.empty()) return;
    // The parameters of SET are already in the list and those of WHERE follow, as in the
    // statement. One changed column in CDBUN gives 1 + 3 = 4 when the old row has no nulls.
    const std::string waar = RijFilter(m_rijen[m_huidig], parameters);
    m_db.Execute("UPDATE " + tabel + " SET " + zet + " WHERE " + waar, parameters);
    // The row in memory follows the database, so a next Edit or Delete on it builds a condition
    // that still matches.
    m_rijen[m_huidig] = m_buffer;
}

// Removes the record from the database only; the fetched row and the position stay, so the caller
// moves on itself.
void CDbRecordset::Delete() {
    if (IsEOF() || IsBOF()) throw CDbFout("Geen huidige rij", "24000");
    std::vector<CDbWaarde> parameters;
    const std::string waar = RijFilter(m_rijen[m_huidig], parameters);
    m_db.Execute("DELETE FROM " + Q(m_tabel.tabellen.front()) + " WHERE " + waar, parameters);
}

// Works without an open recordset or a current row, and leaves fetched rows as they are.
void CDbRecordset::DeleteWaar(const char* kolom, std::int32_t waarde) {
    m_db.Execute("DELETE FROM " + Q(m_tabel.tabellen.front()) + " WHERE " +
                     KolomSql(static_cast<std::size_t>(Index(kolom))) + " = ?",
                 {CDbWaarde::Long(waarde)});
}
