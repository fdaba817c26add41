// The timetable product's database: "DB lezen" and "DB schrijven" (commands
// without a menu entry).

#include "document/DbDialogen.h"
#include "document/Druv98Doc.h"
#include "exchange/DbLezen.h"
#include "exchange/DbSchrijven.h"
#include "exchange/DbTekst.h"
#include "exchange/Odbc.h"
#include "model/Afdeling.h"
#include "model/TekstHulp.h"
#include "platform/Archive.h"
#include "platform/UserInterface.h"

namespace {

// Reads a department from the timetable database over ODBC and writes it back. Reading lets the
// planner choose classes, offers to save changes, counts the students, and keeps a copy of the
// document in memory in case the read stops halfway. It also sets m_uitDatabase and fills the id
// map, and writing depends on both: it is refused for a document that did not come from the
// database.
constexpr char kLezenOpenen[] =
    "Database openen lukt niet.\nOnder Bewerken - Instellingen kunt U de 'DSN-naam'  \nvan Uw "
    "ODBC koppeling (nu: '%%') zonodig wijzigen.\nIn het configuratiescherm (vanaf Uw desktop "
    "onder 'mijn computer')\nkunt U deze naam koppelen aan de database.";
constexpr char kAlleenNaLezen[] =
    "Schrijven naar Zarvo database kan alleen \nals de gegevens ook uit de database gelezen zijn.";
constexpr char kAndereKlassen[] = "Leerlingen buiten de klassen van de afdeling";

// A failure to close is shown but not passed on, so it cannot turn a finished read into a failed
// one or hide an earlier result.
void Sluit(COdbcVerbinding& db) {
    try {
        db.Close();
    } catch (const CDbFout& e) {
        TheUserInterface().ShowMessage(dbtekst::kDatabaseSluitenFout + std::string(e.what()));
    }
}

}  // namespace

bool CDruv98Doc::OnReadDatabase() {
    if (m_pakketWijzigen) return false;
    StopRun();
    ClearRestclusterFlags();
    const std::string dsn = m_uitwissel.GetDsn();
    COdbcVerbinding db;
    try {
        db.Open(dsn);
    } catch (const CDbFout&) {
        TheUserInterface().ShowMessage(FillPlaceholders(kLezenOpenen, dsn));
        return false;
    }
    ResetDocLokOK();
    const CDbKlassen klassen = DbLeesKlassen(db, GetAfdelingNaam());
    CDbKlasKeuzeDlgData dlg;
    dlg.m_afdelingNaam = GetAfdelingNaam();
    dlg.m_klassen = klassen.namen;
    dlg.m_gekozen = klassen.voorgekozen;
    if (!TheUserInterface().RunDialog(dlg)) {
        Sluit(db);
        return false;
    }
    SetTitle(dbtekst::Hoofdletters(dlg.m_afdelingNaam.substr(0, CDbKlasKeuzeDlgData::kMaxNaam)));
    std::vector<std::string> gekozen;
    // Both sizes bound the loop, so a class without a flag is left out.
    for (std::size_t i = 0; i < dlg.m_klassen.size() && i < dlg.m_gekozen.size(); ++i)
        if (dlg.m_gekozen[i]) gekozen.push_back(dlg.m_klassen[i]);
    if (gekozen.empty()) {
        Sluit(db);
        return false;
    }
    EndEditModes(true);
    if (!SlaWijzigingenOp()) {
        Sluit(db);
        return false;
    }
    const std::string naam = GetAfdelingNaam();
    // Refused before anything changes: the department holds no more.
    const int aantal = DbTelLeerlingen(db, gekozen);
    // Exactly kMaxLeerlingen students still fit. A negative count also ends the read below, but
    // without this message.
    if (aantal > CAfdeling::kMaxLeerlingen)
        TheUserInterface().ShowMessage(
            FillPlaceholders(kDbTeVeelLeerlingen, IntToString(CAfdeling::kMaxLeerlingen)));
    if (aantal < 0 || aantal > CAfdeling::kMaxLeerlingen) {
        Sluit(db);
        return false;
    }

    // The document as it was, put back when the read does not finish.
    MemorySink bewaard;
    // The copy must be made before m_uitDatabase is set and DbLeesAfdeling starts filling the
    // department and the id map; later it would hold a half-read state.
    SchrijfDocument(bewaard, "");
    const bool wasGewijzigd = IsModified();
    std::vector<std::string> remarks;
    CUitwisselToestand& toestand = m_uitwissel;
    toestand.m_uitDatabase = 1;
    const DbLeesUitkomst uitkomst =
        DbLeesAfdeling(db, *m_afdeling, toestand.m_dbIdMap, naam, gekozen, remarks);
    Sluit(db);
    // The connection is closed by now, as the restore needs only the copy in memory.
    if (uitkomst != DbLeesUitkomst::Gelukt) {
        // The title is set aside because loading the copy goes through the ordinary reader; the
        // one in use just before the restore is kept.
        const std::string titel = m_titel;
        LeesDocument(bewaard.bytes().data(), bewaard.bytes().size(), false);
        m_titel = titel;
        // Puts back the flag from before the read, so unsaved changes still count as unsaved and
        // an unchanged document does not become modified.
        SetModifiedFlag(wasGewijzigd);
        UpdateAfdeling(true);
        UpdateAllViews();
        return false;
    }
    UpdateAfdeling(true);
    UpdateAllViews();
    SetModifiedFlag();
    if (!remarks.empty()) ShowRemarks(remarks, kAndereKlassen);
    return true;
}

// The same condition is tested again in OnWriteDatabase, so a direct call is refused as well.
bool CDruv98Doc::OnUpdateWriteDatabase() const {
    return m_uitwissel.m_uitDatabase != 0;
}

bool CDruv98Doc::OnWriteDatabase() {
    if (m_pakketWijzigen) return false;
    StopRun();
    if (!m_uitwissel.m_uitDatabase) {
        TheUserInterface().ShowMessage(kAlleenNaLezen);
        return false;
    }
    CDbIdMap& idMap = m_uitwissel.m_dbIdMap;
    CLesnummeringDlgData dlg;
    dlg.m_keuze = idMap.m_nieuweStijl ? 1 : 0;
    if (!TheUserInterface().RunDialog(dlg)) return false;
    // The choice is stored as 0 or 1 before writing and stays in the id map even when the write
    // fails, so the next dialog starts from it.
    idMap.m_nieuweStijl = dlg.m_keuze == 1 ? 1 : 0;
    UpdateAfdeling(true);
    const DbSchrijfUitkomst uitkomst = DbSchrijfAfdeling(m_uitwissel.GetDsn(), *m_afdeling, idMap,
                                                         GetAfdelingNaam(), &m_dbCijfers);
    if (uitkomst != DbSchrijfUitkomst::Gelukt) return false;
    // Marked as modified only after a successful write; a refused or failed one returns earlier.
    SetModifiedFlag();
    return true;
}
