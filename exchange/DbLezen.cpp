/*
 * Reads classes and students from an ODBC database and rebuilds a department from them.
 * DbLeesAfdeling empties the department and the id map, then runs the phases of Lezer in a fixed
 * order: subjects, hours, students, class-wide subjects, class cluster. The phases share the
 * department, the id map and the lesson sets per subject and line, which the first phase fills and
 * later ones look up. Database errors travel as CDbFout up to the three public functions, which
 * show them and turn them into a result value.
 */
#include "exchange/DbLezen.h"

#include <vector>

#include "exchange/DbRecordsets.h"
#include "exchange/DbTekst.h"
#include "model/Afdeling.h"
#include "model/DbIdMap.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"
#include "exchange/VindVak.h"

using namespace dbtekst;

const char kDbTeVeelLeerlingen[] =
    "De gekozen klassen hebben meer dan %% leerlingen.\nDe database is niet gelezen.";
const char kDbTeVeelVakken[] =
    "De leerlingen van de gekozen klassen kiezen meer dan %% vakken.\nDe database is niet "
    "gelezen.";
// The placeholders are filled in the order student number, name, class, department, so a new
// wording must keep that order.
const char kDbAndereKlas[] =
    "Leerling %% (%%) zit in klas '%%', die niet bij afdeling %% hoort; "
    "de leerling heeft geen stamklas.";

namespace {

void ToonFout(const CDbFout& e) {
    TheUserInterface().ShowMessage(kDatabaseFout + std::string(e.what()));
}

// The chosen classes as one condition on the student's class.
std::string KlasFilter(const CDbRecordset& rs, const std::vector<std::string>& klassen,
                       std::vector<CDbWaarde>& parameters) {
    // For two classes this gives "(class = ? OR class = ?)" and two parameters in the same order.
    // The opening bracket comes with the first class, so the list must hold at least one.
    std::string f;
    for (const std::string& k : klassen) {
        f += f.empty() ? "(" : " OR ";
        f += rs.Q("SUK") + "." + rs.Q("Su6") + " = ?";
        parameters.push_back(CDbWaarde::Tekst(k));
    }
    return f + ")";
}

// The equality of the two record ids is what joins OO to SUK. Without it the plain table list in
// FROM would pair each student with each row of the other table.
void ZetLeerlingFilter(CDBOOSUK& rs, const std::vector<std::string>& klassen) {
    std::vector<CDbWaarde> parameters;
    // KlasFilter fills the parameters while this text is built, so they may be moved into the
    // recordset only after it.
    const std::string f = rs.Q("SUK") + "." + rs.Q("ID-Record") + " = " + rs.Q("OO") + "." +
                          rs.Q("ID-Record") + " AND " + KlasFilter(rs, klassen, parameters);
    rs.SetFilter(f, std::move(parameters));
}

// The column name is unqualified, which suits a recordset on one table; in the OO/SUK join it
// would be ambiguous. The filter works from the next Open or Requery on.
void ZetRecordFilter(CDbRecordset& rs, std::int32_t record) {
    rs.SetFilter(rs.Q("ID-Record") + " = ?", {CDbWaarde::Long(record)});
}

// Lesson numbers by subject number and cluster line.
class LesSets {
  public:
    // One flat vector for all pairs: subject v and line l sit at v * kMatrixLijnen + l. Neither
    // index is checked, and a line of kMatrixLijnen or more would land in the set of the next
    // subject.
    LesSets() : m_sets(CClusterSchema::kVakSlots * CClusterSchema::kMatrixLijnen) {}
    BBoom& operator()(int vak, int lijn) {
        return m_sets[static_cast<std::size_t>(vak * CClusterSchema::kMatrixLijnen + lijn)];
    }

  private:
    std::vector<BBoom> m_sets;
};

// State of one read, passed from phase to phase. Vakken must come first because it fills lesSets
// and the lesson map; Uren must precede Leerlingen, whose clash test needs the hours; Klassikaal
// and Klassencluster look at the placements that Leerlingen made.
struct Lezer {
    COdbcVerbinding& db;
    CAfdeling& afd;
    CDbIdMap& idMap;
    const std::string& afdNaam;
    const std::vector<std::string>& klassen;
    std::vector<std::string>& remarks;
    LesSets lesSets;
    // Tells the caller that Vakken stopped at the subject limit, as the phase itself returns
    // nothing.
    bool teVeelVakken = false;

    // Phase B: subjects and the lessons of their groups.
    void Vakken() {
        CDBOOSUK leerlingen(db);
        CDBSWK keuzes(db);
        CDBOU lessen(db);
        ZetLeerlingFilter(leerlingen, klassen);
        leerlingen.Open();
        const int lijnen = afd.GetAantalLijnen();
        for (leerlingen.MoveFirst(); !leerlingen.IsEOF(); leerlingen.MoveNext()) {
            const std::int32_t record = leerlingen.Long("OO.ID-Record");
            // The record id gets 0 for now; Leerlingen replaces it by the student's sequence
            // number.
            idMap.m_leerlingRecords.Insert(record, 0);
            ZetRecordFilter(keuzes, record);
            keuzes.Requery();
            for (keuzes.MoveFirst(); !keuzes.IsEOF(); keuzes.MoveNext()) {
                // The last character is a suffix to the subject name: "wi1" yields "wi". Rows
                // without a name left are skipped.
                const std::string naam = TrimRight(ZonderLaatste(Trim(keuzes.Text("Sw7"))));
                if (naam.empty()) continue;
                CVak* vak = VindVakNaam(afd, naam);
                if (!vak) {
                    if (afd.m_aantalVakken >= CAfdeling::kMaxNieuweVakken) {
                        teVeelVakken = true;
                        return;
                    }
                    vak = afd.AddVakNaam(naam);
                    if (!vak) return;
                }
                const std::string& sw3 = keuzes.Text("Sw3");
                const std::int32_t les = StringToInt(sw3);
                // Many students share a lesson, so it is looked up in OU at its first appearance
                // only, and a missing lesson is reported once. Its value stays 0 until a row is
                // found, and Klassencluster relies on that 0.
                if (!idMap.m_lesnummers.Contains(les)) {
                    idMap.m_lesnummers.Insert(les, 0);
                    lessen.SetFilter(lessen.Q("OU2") + " = ?", {CDbWaarde::Tekst(sw3)});
                    lessen.Requery();
                    if (!lessen.IsEOF()) {
                        const std::int32_t id = lessen.Long("ID-Record");
                        idMap.m_lesRecords.Insert(id, 0);
                        idMap.m_lesnummers.SetValue(les, id);
                    } else {
                        TheUserInterface().ShowMessage("lesnummer " + sw3 +
                                                       " niet gevonden in OU tabel.");
                    }
                }
                const std::string sw4 = TrimRight(keuzes.Text("Sw4"));
                if (sw4.empty() || ZonderLaatste(sw4) != naam) continue;
                const int g = CharToDigit(sw4.back());
                // Below 1 is "no group" ('*' and other punctuation).
                if (g >= 1 && g <= lijnen) lesSets(vak->GetNummer(), g).Insert(les, 0);
            }
        }
    }

    // Phase C: the hours of each group, the first line deciding.
    void Uren() {
        CDBUN uren(db);
        const int lijnen = afd.GetAantalLijnen();
        // Hours summed over the lessons of a group, indexed by subject number and line. Two
        // lessons of 2 and 1 hours in one group make 3.
        std::vector<std::vector<std::int32_t>> groepUren(
            CClusterSchema::kVakSlots, std::vector<std::int32_t>(CClusterSchema::kMatrixLijnen));
        for (int i = 1; i <= afd.m_aantalVakken; ++i) {
            const int s = afd.m_vakken[static_cast<std::size_t>(i)]->GetNummer();
            for (int l = 1; l <= lijnen; ++l) {
                BBoom& set = lesSets(s, l);
                // The enumeration is made and freed around the loop for each set; the continue
                // below stays inside that loop, so the release is still reached.
                set.MakeEnumeratie();
                for (int e = 0; e < set.GetEnumeratieCount(); ++e) {
                    std::int32_t record = 0;
                    if (!idMap.m_lesnummers.Lookup(set.GetEnumeratieElement(e), record)) {
                        TheUserInterface().ShowMessage("systeemfout, lesnummer niet gevonden.");
                        continue;
                    }
                    ZetRecordFilter(uren, record);
                    uren.Requery();
                    if (!uren.IsEOF())
                        groepUren[s][l] += StringToInt(uren.Text("UN2"));
                    else
                        TheUserInterface().ShowMessage("ID-record niet gevonden in UN tabel.");
                }
                set.FreeEnumeratie();
            }
        }
        const int periode = afd.GetHuidigePeriode();
        for (int i = 1; i <= afd.m_aantalVakken; ++i) {
            CVak* vak = afd.m_vakken[static_cast<std::size_t>(i)];
            // Zero marks "no hours known yet" for the comparison below, so an old value has to go
            // first.
            afd.SetVakWaarde(vak, 0);
            for (int l = 1; l <= lijnen; ++l) {
                const std::int32_t h = groepUren[vak->GetNummer()][l];
                if (h == 0) continue;
                if (vak->GetUren(periode) == 0)
                    afd.SetVakWaarde(vak, h);
                else if (vak->GetUren(periode) != h)
                    TheUserInterface().ShowMessage("Aantal lesuren bij vak " + vak->GetNaam() +
                                                   " verschilt per clustergroep. Fout in Zarvo "
                                                   "database.");
            }
        }
    }

    // Phase D: the students with their choices and clusters.
    bool Leerlingen() {
        CDBOOSUK leerlingen(db);
        CDBSWK keuzes(db);
        // The same selection as in Vakken, so the record ids met here are already in the id map.
        ZetLeerlingFilter(leerlingen, klassen);
        leerlingen.Open();
        const int lijnen = afd.GetAantalLijnen();
        const int periode = afd.GetHuidigePeriode();
        // Turns false at the first unusable group and stays so. Students and choices are still
        // read to the end, but no more clusters are set.
        bool geldig = true;
        int n = 0;
        for (leerlingen.MoveFirst(); !leerlingen.IsEOF(); leerlingen.MoveNext()) {
            const std::string achternaam =
                TrimRight(TrimRight(leerlingen.Text("OO6")) + ", " + leerlingen.Text("Su4"));
            CLeerling* ll = afd.AddLeerling(achternaam, "", 1, "", CLeerling::kVolleKans);
            if (!ll) break;
            ++n;
            const std::int32_t record = leerlingen.Long("OO.ID-Record");
            ll->m_dbNummer = record;
            // n counts the students added to the emptied department and becomes the link from
            // database record to student.
            idMap.m_leerlingRecords.SetValue(record, n);
            ll->m_nummer = leerlingen.Text("OO5");
            const std::string klas = TrimRight(leerlingen.Text("Su6"));
            const auto letter = klas.empty() ? 0 : static_cast<unsigned char>(klas.back());
            // The class must be the department name plus a letter: in department "H4", class "H4B"
            // gives index 1. Otherwise the student stays without a class, -1, and a remark is
            // added.
            if (!klas.empty() && ZonderLaatste(klas) == afdNaam && letter >= 'A') {
                ll->SetStamklas(letter - 'A');
            } else {
                ll->SetStamklas(-1);
                remarks.push_back(
                    FillPlaceholders(kDbAndereKlas, ll->m_nummer, achternaam, klas, afdNaam));
            }
            ZetRecordFilter(keuzes, record);
            keuzes.Requery();
            for (keuzes.MoveFirst(); !keuzes.IsEOF(); keuzes.MoveNext()) {
                std::string naam = Trim(keuzes.Text("Sw7"));
                // Sw4 stands in for an empty Sw7. Vakken has no such fallback, so this only finds
                // subjects that some other row has brought in.
                if (naam.empty()) naam = Trim(keuzes.Text("Sw4"));
                naam = TrimRight(ZonderLaatste(naam));
                CVak* vak = naam.empty() ? nullptr : VindVakNaam(afd, naam);
                // A second row for the same subject is ignored: the first one decides the cluster.
                if (!vak || ll->HasVak(vak)) continue;
                ll->AddVak(vak);
                if (!geldig) continue;
                std::string sw4 = TrimRight(keuzes.Text("Sw4"));
                // Sw4 as long as the name carries no group character. The added "0" lets it pass
                // the name check, after which group 0 leaves the choice without a cluster: "wi"
                // becomes "wi0".
                if (sw4.size() == naam.size()) sw4 = naam + "0";
                if (sw4.empty() || ZonderLaatste(sw4) != naam) {
                    geldig = false;
                    continue;
                }
                const int g = CharToDigit(sw4.back());
                if (g < 1 || g > lijnen) continue;
                // The student already has hours on this line in the current period, so a second
                // subject with hours would clash. A subject of zero hours may share the line.
                if (ll->m_lijnUren[static_cast<std::size_t>(g)].At(periode) > 0 &&
                    vak->GetUren(periode) > 0) {
                    geldig = false;
                    continue;
                }
                const int s = vak->GetNummer();
                afd.m_vastMerk[static_cast<std::size_t>(s)][static_cast<std::size_t>(g)] = 0;
                afd.SyncVakLijn(s, g);
                // Later students of the same group find the subject already on the line; placing
                // is needed for the first one only.
                if (!vak->IsPlacedAt(g)) vak->Place(g);
                ll->SetCluster(vak, g);
            }
        }
        return geldig;
    }

    // After the students: class-wide subjects.
    void Klassikaal() {
        const int leerlingen = afd.GetAantalLeerlingen();
        for (int i = 1; i <= afd.m_aantalVakken; ++i) {
            CVak* vak = afd.m_vakken[static_cast<std::size_t>(i)];
            // Only subjects that got no line are candidates; the department's own m_stamVak is
            // left alone.
            if (vak == afd.m_stamVak || vak->NextPlace(0) != 0) continue;
            bool iedereen = true;
            for (int n = 1; n <= leerlingen && iedereen; ++n)
                iedereen = afd.GetLeerling(n)->HasVak(vak);
            if (!iedereen) continue;
            vak->ClearPlacement();
            // What everybody takes needs no choice, so it is removed from each student while the
            // subject itself stays in the department.
            for (int n = 1; n <= leerlingen; ++n) afd.GetLeerling(n)->RemoveVak(vak);
        }
        afd.InvalidateSort();
    }

    // Phase E: the first line whose groups are the classes.
    void Klassencluster() {
        CDBUKK ukk(db);
        const int lijnen = afd.GetAantalLijnen();
        const int k = afd.GetAantalStamklassen();
        // A line qualifies when it holds as many subjects as there are classes and each group
        // there belongs to one class. The search ends at the first such line.
        for (int lijn = 1; lijn <= lijnen; ++lijn) {
            std::vector<CVak*> op;
            for (int i = 1; i <= afd.m_aantalVakken; ++i) {
                CVak* vak = afd.m_vakken[static_cast<std::size_t>(i)];
                if (vak->IsPlacedAt(lijn)) op.push_back(vak);
            }
            if (static_cast<int>(op.size()) != k) continue;
            bool goed = true;
            for (CVak* vak : op) {
                BBoom& set = lesSets(vak->GetNummer(), lijn);
                std::int32_t record = 0;
                // With exactly one lesson in the set, the root key is that lesson. Record 0 means
                // that Vakken found no row for it.
                if (set.GetCount() != 1 || !idMap.m_lesnummers.Lookup(set.GetRootKey(), record) ||
                    record == 0) {
                    goed = false;
                    break;
                }
                ZetRecordFilter(ukk, record);
                ukk.Requery();
                const std::string uk3 = ukk.GetRecordCount() == 1 ? TrimRight(ukk.Text("Uk3")) : "";
                // With department "H4" and three classes, "H4C" gives 2 and is accepted; with two
                // classes the same 2 is out of range and rejects the line.
                const int x = uk3.empty() ? -1 : static_cast<unsigned char>(uk3.back()) - 'A';
                if (uk3.empty() || ZonderLaatste(uk3) != afdNaam || x < 0 || x >= k) {
                    goed = false;
                    break;
                }
                vak->m_klasIndex = x;
                // Each student in this group must come from class x. One from another class, or
                // without a class (-1), rejects the line.
                for (int n = 1; n <= afd.GetAantalLeerlingen() && goed; ++n) {
                    const CLeerling* ll = afd.GetLeerling(n);
                    if (ll->HasVak(vak) && ll->GetCluster(vak) == lijn && ll->GetStamklas() != x)
                        goed = false;
                }
                if (!goed) break;
            }
            if (goed) {
                afd.m_klassenclusterLijn = lijn;
                afd.m_klassenclusterMaken = true;
                return;
            }
        }
    }
};

}  // namespace

// The list is declared outside the try block, so classes read before an error are still returned.
// Names are put in upper case before the comparison, so afdelingNaam must be upper case to match:
// "H4A" is then preselected for "H4".
CDbKlassen DbLeesKlassen(COdbcVerbinding& db, const std::string& afdelingNaam) {
    CDbKlassen uit;
    try {
        CDBOO oo(db);
        oo.SetFilter(oo.Q("OO2") + " = ?", {CDbWaarde::Tekst("K")});
        oo.Open();
        for (oo.MoveFirst(); !oo.IsEOF() && uit.namen.size() < CDbKlassen::kMaxKlassen;
             oo.MoveNext()) {
            const std::string naam = Hoofdletters(Trim(oo.Text("OO5")));
            uit.namen.push_back(naam);
            uit.voorgekozen.push_back(ZonderLaatste(naam) == afdelingNaam);
        }
    } catch (const CDbFout& e) {
        ToonFout(e);
    }
    return uit;
}

int DbTelLeerlingen(COdbcVerbinding& db, const std::vector<std::string>& klassen) {
    try {
        CDBOOSUK leerlingen(db);
        ZetLeerlingFilter(leerlingen, klassen);
        leerlingen.Open();
        // Open has fetched the rows by now, so this is the count of students and not of a cursor
        // that is still filling.
        return leerlingen.GetRecordCount();
    } catch (const CDbFout& e) {
        ToonFout(e);
        return -1;
    }
}

DbLeesUitkomst DbLeesAfdeling(COdbcVerbinding& db, CAfdeling& afd, CDbIdMap& idMap,
                              const std::string& afdelingNaam,
                              const std::vector<std::string>& klassen,
                              std::vector<std::string>& remarks) {
    afd.RemoveAllLeerlingen();
    afd.InvalidateSort();
    // Initialised with its own dimensions: lines, period capacity and number of periods survive
    // the rebuild.
    afd.Initialize(afd.GetAantalLijnen(), afd.GetPeriodeCapaciteit(), afd.GetAantalPerioden());
    afd.m_klassenclusterLijn = 0;
    afd.SetAantalStamklassen(static_cast<int>(klassen.size()));
    // The maps must start empty, since Vakken takes a lesson number that is present as already
    // looked up.
    idMap.m_lesnummers.RemoveAll();
    idMap.m_lesRecords.RemoveAll();
    idMap.m_leerlingRecords.RemoveAll();

    Lezer lezer{db, afd, idMap, afdelingNaam, klassen, remarks, {}, false};
    TheUserInterface().ShowPleaseWait("Even geduld a.u.b., de database wordt gelezen...",
                                      "vakken (OO/SUK/SWK/OU tabel)");
    try {
        lezer.Vakken();
        if (lezer.teVeelVakken) {
            TheUserInterface().HidePleaseWait();
            TheUserInterface().ShowMessage(
                FillPlaceholders(kDbTeVeelVakken, IntToString(CAfdeling::kMaxNieuweVakken)));
            return DbLeesUitkomst::TeVeelVakken;
        }
        TheUserInterface().ShowPleaseWait("Even geduld a.u.b., de database wordt gelezen...",
                                          "lesuren (UN tabel)");
        lezer.Uren();
        TheUserInterface().ShowPleaseWait("Even geduld a.u.b., de database wordt gelezen...",
                                          "leerlingen (OO/SUK/SWK/OU tabel)");
        const bool geldig = lezer.Leerlingen();
        afd.GetLeerlingGrid().SetRows(afd.GetAantalLeerlingen() + 1);
        // One unusable group discards all assignments, so that no partly read set of clusters
        // remains.
        if (!geldig) afd.ResetIndelingen();
        lezer.Klassikaal();
        TheUserInterface().ShowPleaseWait("Even geduld a.u.b., de database wordt gelezen...",
                                          "UKK tabel)");
        lezer.Klassencluster();
    } catch (const CDbFout& e) {
        // The wait window goes before the error message appears; each way out of this function
        // hides it.
        TheUserInterface().HidePleaseWait();
        ToonFout(e);
        return DbLeesUitkomst::Onvolledig;
    }
    TheUserInterface().HidePleaseWait();
    return DbLeesUitkomst::Gelukt;
}
