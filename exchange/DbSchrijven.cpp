/*
 * Turns the department's plan into lessons and couplings in memory, then writes them to the
 * timetable tables inside one transaction. DbSchrijfAfdeling drives a Schrijver through its steps
 * in a fixed order, because each step leaves something for the next: Lessen fills the lesson list,
 * Elementen reads the Status counters, LesRijen hands out the record ids, and Keuzes collects the
 * students that LesKinderen writes. Rows of the previous write are found through the id map, which
 * therefore keeps its old contents until the commit has succeeded.
 */
#include "exchange/DbSchrijven.h"

#include <map>
#include <set>
#include <vector>

#include "exchange/DbRecordsets.h"
#include "exchange/DbTekst.h"
#include "model/Afdeling.h"
#include "model/DbIdMap.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"
#include "exchange/VindVak.h"

using namespace dbtekst;

namespace {

// A group key is slot * kL + place, taken apart again with / and %, so a place must stay below kL.
// The place is a line from 1 to L, or a class index from 0 for a whole-class subject; in inGebruik
// place 0 stands for the subject itself.
constexpr int kL = CClusterSchema::kMatrixLijnen;
constexpr char kWacht[] = "Even geduld a.u.b., de database wordt bijgewerkt...";

// A lesson to be written: its hours, its group keys and its students by number in the department.
// The students stay empty until Keuzes runs.
struct Les {
    int uren = 0;
    std::set<int> groepen;
    std::set<int> leerlingen;
};

// A block of hours that groups on the same line share. It is filled only in the new style, where
// each group is a lesson of its own and the block ties them together.
struct Koppeling {
    int uren = 0;
    std::set<int> groepen;
};

// Keys of a tree in ascending order.
std::vector<std::int32_t> Sleutels(BBoom& boom) {
    // The keys are copied out and the enumeration freed at once, so the caller can loop over them
    // without holding the tree's enumeration.
    std::vector<std::int32_t> uit;
    boom.MakeEnumeratie();
    for (int i = 0; i < boom.GetEnumeratieCount(); ++i) uit.push_back(boom.GetEnumeratieElement(i));
    boom.FreeEnumeratie();
    return uit;
}

// Holds the state of a single write. The id map is only read here; the caller replaces its
// contents after the commit.
struct Schrijver {
    Schrijver(COdbcVerbinding& d, const CAfdeling& a, CDbIdMap& m, const std::string& n,
              CDbSchrijfCijfers& c, bool nieuw)
        : db(d), afd(a), idMap(m), afdNaam(n), cijfers(c), nieuweStijl(nieuw) {}

    COdbcVerbinding& db;
    const CAfdeling& afd;
    CDbIdMap& idMap;
    const std::string& afdNaam;
    CDbSchrijfCijfers& cijfers;
    bool nieuweStijl = false;

    // Number of subjects, lines and home classes, and the current period, all taken from the
    // department by Lessen; later steps rely on them.
    int S = 0, L = 0, K = 0, periode = 0;
    std::vector<Les> lessen;
    std::vector<Koppeling> koppelingen;
    // Group key to indices in lessen. In the old style a group can have several lessons, one for
    // each block of hours it takes part in.
    std::map<int, std::vector<int>> lesVanGroep;
    std::set<int> inGebruik;
    std::map<const CVak*, int> slotVan;
    // Runs parallel to lessen: ouRecord[i] is the record id of lesson i, given in LesRijen and
    // used as the key of its rows in the child tables.
    std::vector<std::int32_t> ouRecord;
    // The counters hold the last number given, so they are raised before use. Only lesnr stays at
    // the value read, as the base for LesNummer.
    std::int32_t idRecord = 0, voo = 0, vou = 0, vof = 0, lesnr = 0;

    CVak* Vak(int slot) const { return afd.m_vakken[static_cast<std::size_t>(slot)]; }
    int Uren(int slot) const { return Vak(slot)->GetUren(periode); }
    // With lesnr 500, lesson 0 gets 501 and lesson 2 gets 503. Raising lesnr during the write
    // would shift the numbers already written.
    std::int32_t LesNummer(int i) const { return lesnr + i + 1; }

    int NieuweLes(int uren, std::set<int> groepen) {
        lessen.push_back({uren, std::move(groepen), {}});
        return static_cast<int>(lessen.size()) - 1;
    }

    // Builds lessons and couplings from the department alone, without the database. The order in
    // which lessons are added fixes their numbers.
    void Lessen() {
        S = afd.m_aantalVakken;
        L = afd.GetAantalLijnen();
        K = afd.GetAantalStamklassen();
        periode = afd.GetHuidigePeriode();
        for (int s = 1; s <= S; ++s) {
            slotVan[Vak(s)] = s;
            for (int l = 1; l <= L; ++l)
                if (Vak(s)->IsPlacedAt(l)) inGebruik.insert(s * kL + l);
            // The bare subject needs an element too, even when it is placed on no line.
            inGebruik.insert(s * kL);
        }
        // A lesson for a single group with the subject's full hours.
        auto eigenLes = [&](int s, int l) {
            const int i = NieuweLes(Uren(s), {s * kL + l});
            lesVanGroep[s * kL + l].push_back(i);
        };
        // In the new style every placed group is its own lesson, line by line, including those on
        // the class-cluster line; the blocks below then become couplings.
        if (nieuweStijl)
            for (int l = 1; l <= L; ++l)
                for (int s = 1; s <= S; ++s)
                    if (Vak(s)->IsPlacedAt(l)) eigenLes(s, l);
        for (int l = 1; l <= L; ++l) {
            // The groups on the class-cluster line are not combined into blocks. The old style
            // makes their separate lessons here; the new style has already done so above.
            if (l == afd.m_klassenclusterLijn) {
                if (!nieuweStijl)
                    for (int s = 1; s <= S; ++s)
                        if (Vak(s)->IsPlacedAt(l)) eigenLes(s, l);
                continue;
            }
            std::map<int, int> rest;
            for (int s = 1; s <= S; ++s)
                if (Vak(s)->IsPlacedAt(l)) rest[s] = Uren(s);
            // Cuts the line into blocks as long as the smallest remainder. Groups of 4, 3 and 2
            // hours give 2 hours with all three, 1 hour with the first two and 1 hour with the
            // first alone. Each round brings at least one group to zero, so the loop ends; a group
            // with 0 hours joins no block.
            for (;;) {
                std::set<int> groepen;
                int kleinste = 10000;
                for (const auto& [s, r] : rest)
                    if (r > 0) {
                        groepen.insert(s * kL + l);
                        kleinste = std::min(kleinste, r);
                    }
                if (groepen.empty()) break;
                for (auto& [s, r] : rest)
                    if (r > 0) r -= kleinste;
                if (nieuweStijl) {
                    koppelingen.push_back({kleinste, groepen});
                } else {
                    const int i = NieuweLes(kleinste, groepen);
                    for (int g : groepen) lesVanGroep[g].push_back(i);
                }
            }
        }
        // A whole-class subject gets one lesson per home class, with the class index as the place
        // in the key.
        if (K > 0)
            for (int s = 1; s <= S; ++s)
                if (Vak(s)->IsKlassikaal())
                    for (int k = 0; k < K; ++k) eigenLes(s, k);
    }

    // The line is added as a digit only for cluster groups; for a whole-class subject the place is
    // a class, which is written in UKK instead.
    std::string GroepNaam(int groep) const {
        const CVak* vak = Vak(groep / kL);
        const int plaats = groep % kL;
        return vak->IsKlassikaal() ? vak->GetNaam() : vak->GetNaam() + DigitToChar(plaats);
    }

    // The shared empty list lets a group without lessons be looped over or counted like any other.
    const std::vector<int>& LessenVan(int groep) {
        static const std::vector<int> geen;
        auto it = lesVanGroep.find(groep);
        return it == lesVanGroep.end() ? geen : it->second;
    }

    void Detail(const char* tekst) { TheUserInterface().ShowPleaseWait(kWacht, tekst); }

    // Every row of the table whose record id is a lesson's.
    void VerwijderLesRijen(CDbRecordset& rs) {
        // The map still names the lessons of the previous write or read here, so rows of lessons
        // it does not know are left alone.
        for (std::int32_t id : Sleutels(idMap.m_lesRecords)) rs.DeleteWaar("ID-Record", id);
    }

    // Adds the missing group, subject and class elements to OO, and opens the Status row whose
    // counters the later steps raise. Existing elements are never changed or removed.
    void Elementen(CDBStatus& status) {
        std::map<int, std::string> langeNaam;
        std::set<int> gevonden;
        std::set<int> klassen;
        {
            CDBOO oo(db);
            oo.SetFilter(oo.Q("OO2") + " = ?", {CDbWaarde::Tekst("F")});
            oo.Open();
            for (oo.MoveFirst(); !oo.IsEOF(); oo.MoveNext()) {
                const std::string n = TrimRight(oo.Text("OO5"));
                if (n.empty()) continue;
                const int g = CharToDigit(n.back());
                // A name can count twice: with subjects "ne" and "ne1", the element "ne1" is both
                // group 1 of "ne" and the subject "ne1". Hence the second test below is not an
                // else.
                if (g >= 1 && g <= L)
                    if (const CVak* vak = VindVakNaam(afd, ZonderLaatste(n))) {
                        gevonden.insert(slotVan[vak] * kL + g);
                        langeNaam[slotVan[vak]] = oo.Text("OO6");
                    }
                if (const CVak* vak = VindVakNaam(afd, n)) {
                    gevonden.insert(slotVan[vak] * kL);
                    langeNaam[slotVan[vak]] = oo.Text("OO6");
                }
            }
            oo.SetFilter(oo.Q("OO2") + " = ?", {CDbWaarde::Tekst("K")});
            oo.Requery();
            for (oo.MoveFirst(); !oo.IsEOF(); oo.MoveNext()) {
                const std::string n = TrimRight(oo.Text("OO5"));
                // Class elements are the department name plus one letter, so "A" becomes index 0
                // and "C" index 2.
                if (!n.empty() && ZonderLaatste(n) == afdNaam)
                    klassen.insert(static_cast<unsigned char>(n.back()) - 'A');
            }
        }
        status.Open();
        // Without a Status row there are no counters to number from, so the write stops before
        // anything has been changed.
        if (status.IsEOF()) throw CDbFout("Geen rij in de Status tabel", "02000");
        // The row stays in the edit buffer until DbSchrijfAfdeling sets the final counters and
        // calls Update. Nothing may move or edit this record set in between.
        status.Edit();
        idRecord = status.Long("ID-Record");
        voo = status.Long("VOO");
        vou = status.Long("VOU");
        vof = status.Long("VOF");
        lesnr = status.Long("Lesnr");
        CDBOO oo(db);
        oo.SetFilter(oo.Q("OO2") + " = ?", {CDbWaarde::Tekst("K")});
        oo.Open();
        // Tested before the first insert; the exception ends the transaction with its own message
        // and outcome.
        if (!oo.CanAppend()) throw NietUitbreidbaar{};
        for (int groep : inGebruik) {
            if (gevonden.count(groep)) continue;
            const int slot = groep / kL, plaats = groep % kL;
            oo.AddNew();
            oo.Set("ID-KQN", 1);
            oo.Set("ID-Record", ++idRecord);
            oo.Set("Volgnr", ++voo);
            oo.Set("OO2", std::string("F"));
            oo.Set("OO5", Vak(slot)->GetNaam() +
                              (plaats > 0 ? std::string(1, DigitToChar(plaats)) : std::string()));
            // A new group takes over the long name found on another element of the same subject,
            // or an empty text when there was none.
            oo.Set("OO6", langeNaam[slot]);
            oo.Update();
            ++cijfers.elementen;
        }
        for (int k = 0; k < K; ++k) {
            if (klassen.count(k)) continue;
            oo.AddNew();
            oo.Set("ID-KQN", 1);
            oo.Set("ID-Record", ++idRecord);
            oo.Set("Volgnr", ++voo);
            oo.Set("OO2", std::string("K"));
            oo.Set("OO5", afdNaam + static_cast<char>('A' + k));
            oo.Update();
            ++cijfers.elementen;
        }
    }

    // Removes the couplings of the old lessons in both styles, and writes new ones only in the new
    // style.
    void Koppelingen() {
        CDBOFX ofx(db);
        ofx.Open();
        std::set<std::int32_t> weg;
        // OF6 holds the lesson number as text, so it is converted before the lookup in the map.
        for (ofx.MoveFirst(); !ofx.IsEOF(); ofx.MoveNext())
            if (idMap.m_lesnummers.Contains(StringToInt(ofx.Text("OF6")))) ofx.Delete();
        ofx.Requery();
        // An OF row stays only while some OFX row still carries its record id. A coupling that
        // also holds lessons outside the map therefore survives with those lessons.
        std::set<std::int32_t> over;
        for (ofx.MoveFirst(); !ofx.IsEOF(); ofx.MoveNext()) over.insert(ofx.Long("ID-Record"));
        CDBOF of(db);
        of.Open();
        for (of.MoveFirst(); !of.IsEOF(); of.MoveNext())
            if (!over.count(of.Long("ID-Record"))) weg.insert(of.Long("ID-Record"));
        for (std::int32_t id : weg) of.DeleteWaar("ID-Record", id);
        if (!nieuweStijl) return;
        // Each block gives one OF row with its hours and one OFX row per group, linked by the same
        // record id.
        for (std::size_t i = 0; i < koppelingen.size(); ++i) {
            const std::int32_t id = ++idRecord;
            of.AddNew();
            of.Set("ID-KQN", 1);
            of.Set("ID-Record", id);
            of.Set("Volgnr", ++vof);
            of.Set("OF2", std::string("2"));
            of.Set("OF3", afdNaam + "_" + std::to_string(i));
            of.Set("OF4", std::to_string(koppelingen[i].uren));
            of.Update();
            int j = 0;
            for (int groep : koppelingen[i].groepen) {
                ++j;
                const auto& ls = LessenVan(groep);
                // In the new style a group on a line should have exactly one lesson. Otherwise the
                // planner gets a message and the member is left out, while j has already moved on
                // and leaves a gap in Volgnr.
                if (ls.size() != 1) {
                    TheUserInterface().ShowMessage("Fout bij schrijven OFX-tabel.");
                    continue;
                }
                ofx.AddNew();
                ofx.Set("ID-KQN", 1);
                ofx.Set("ID-Record", id);
                ofx.Set("Volgnr", j);
                ofx.Set("OF6", std::to_string(LesNummer(ls.front())));
                ofx.Update();
            }
        }
        cijfers.koppelingen = static_cast<int>(koppelingen.size());
    }

    // Replaces the old lessons in OU and gives the new ones their record ids. It must come before
    // LesKinderen, which uses those ids as keys.
    void LesRijen() {
        CDBOU ou(db);
        ou.Open();
        for (ou.MoveFirst(); !ou.IsEOF(); ou.MoveNext())
            if (idMap.m_lesnummers.Contains(StringToInt(ou.Text("OU2")))) ou.Delete();
        ou.Requery();
        // The lessons that stay are renumbered on from VOU and the new ones follow. With VOU 40,
        // two remaining rows get 41 and 42, and the first new lesson gets 43.
        for (ou.MoveFirst(); !ou.IsEOF(); ou.MoveNext()) {
            ou.Edit();
            ou.Set("Volgnr", ++vou);
            ou.Update();
        }
        for (std::size_t i = 0; i < lessen.size(); ++i) {
            ouRecord.push_back(++idRecord);
            ou.AddNew();
            ou.Set("ID-KQN", 1);
            ou.Set("ID-Record", ouRecord.back());
            ou.Set("OU2", std::to_string(LesNummer(static_cast<int>(i))));
            ou.Set("Volgnr", ++vou);
            ou.Update();
        }
        cijfers.lessen = static_cast<int>(lessen.size());
    }

    // Students by their record id; those added after the read have none.
    std::map<std::int32_t, const CLeerling*> LeerlingenOpRecord() {
        std::map<std::int32_t, const CLeerling*> uit;
        for (int n = 1; n <= afd.GetAantalLeerlingen(); ++n) {
            const CLeerling* ll = afd.GetLeerling(n);
            // A student counts only when the number is nonzero and also known in the id map. If
            // two students share a record id the later one takes the entry, and Keuzes then skips
            // the earlier one.
            if (ll->m_dbNummer != 0 && idMap.m_leerlingRecords.Contains(ll->m_dbNummer))
                uit[ll->m_dbNummer] = ll;
            else
                ++cijfers.zonderRecord;
        }
        return uit;
    }

    void Klassen(const std::map<std::int32_t, const CLeerling*>& opRecord) {
        CDBSUK suk(db);
        suk.Open();
        for (suk.MoveFirst(); !suk.IsEOF(); suk.MoveNext()) {
            auto it = opRecord.find(suk.Long("ID-Record"));
            // A student outside the department's classes keeps the class it has.
            if (it == opRecord.end() || it->second->GetStamklas() < 0) continue;
            // Only Su6 is set, so Update leaves the other columns of the student as they are.
            suk.Edit();
            suk.Set("Su6", afdNaam + static_cast<char>('A' + it->second->GetStamklas()));
            suk.Update();
        }
    }

    // Rewrites the choices of the students and, on the way, adds each student to the lessons
    // attended. LesKinderen depends on that for the USX rows.
    void Keuzes(const std::map<std::int32_t, const CLeerling*>& opRecord) {
        CDBSWK swk(db);
        // Goes by the map and not by the department, so the choices of a student who has since
        // been removed from the department disappear as well.
        for (std::int32_t id : Sleutels(idMap.m_leerlingRecords)) swk.DeleteWaar("ID-Record", id);
        auto rij = [&](std::int32_t id, int v, const std::string& sw3, const std::string& sw4,
                       const std::string& sw7) {
            swk.AddNew();
            swk.Set("ID-KQN", 1);
            swk.Set("ID-Record", id);
            swk.Set("Volgnr", v);
            swk.Set("Sw3", sw3);
            swk.Set("Sw4", sw4);
            swk.Set("Sw7", sw7);
            swk.Update();
            ++cijfers.keuzes;
        };
        for (int n = 1; n <= afd.GetAantalLeerlingen(); ++n) {
            const CLeerling* ll = afd.GetLeerling(n);
            // Writes only for the student that owns the record id in opRecord, so a record id
            // never receives two sets of rows.
            if (!opRecord.count(ll->m_dbNummer) || opRecord.at(ll->m_dbNummer) != ll) continue;
            const std::int32_t id = ll->m_dbNummer;
            int v = 0;
            // Walks by subject number and not by slot, so that Volgnr follows the numbers; a
            // number without a subject is passed over.
            for (int nummer = 1; nummer <= S; ++nummer) {
                const CVak* vak = afd.VindVakNummer(nummer);
                if (!vak || !slotVan.count(vak)) continue;
                const int slot = slotVan[vak];
                const std::string naam = vak->GetNaam();
                if (ll->HasVak(vak)) {
                    const int g = ll->GetCluster(vak);
                    const auto& ls = LessenVan(slot * kL + g);
                    // One row per lesson of the group. A group split over two blocks in the old
                    // style gives two rows with different lesson numbers and the same group name.
                    for (int i : ls) {
                        rij(id, ++v, std::to_string(LesNummer(i)), naam + DigitToChar(g),
                            naam + "*");
                        lessen[static_cast<std::size_t>(i)].leerlingen.insert(n);
                    }
                    // A chosen subject without a lesson is still recorded, with an empty lesson
                    // number and the bare subject name.
                    if (ls.empty()) rij(id, ++v, "", naam, naam + "*");
                } else if (vak->IsKlassikaal() && ll->GetStamklas() >= 0) {
                    // A whole-class subject that is not among the student's own choices follows
                    // from the home class, whose index is the place in the key.
                    const auto& ls = LessenVan(slot * kL + ll->GetStamklas());
                    if (ls.size() != 1) continue;
                    rij(id, ++v, std::to_string(LesNummer(ls.front())), naam, naam + "*");
                    lessen[static_cast<std::size_t>(ls.front())].leerlingen.insert(n);
                }
            }
        }
    }

    // Clears the old lessons' rows in each child table and fills UFK, UKK, UN and USX again from
    // lessen. The other tables are only cleared.
    void LesKinderen() {
        Detail("UFK tabel");
        CDBUFK ufk(db);
        VerwijderLesRijen(ufk);
        for (std::size_t i = 0; i < lessen.size(); ++i) {
            int j = 0;
            for (int groep : lessen[i].groepen) {
                ufk.AddNew();
                ufk.Set("ID-KQN", 1);
                ufk.Set("ID-Record", ouRecord[i]);
                ufk.Set("Volgnr", ++j);
                ufk.Set("Uf3", GroepNaam(groep));
                ufk.Update();
            }
        }
        Detail("UKK tabel");
        CDBUKK ukk(db);
        VerwijderLesRijen(ukk);
        auto klas = [&](std::size_t i, int k, int volgnr) {
            ukk.AddNew();
            ukk.Set("ID-KQN", 1);
            ukk.Set("ID-Record", ouRecord[i]);
            ukk.Set("Volgnr", volgnr);
            ukk.Set("Uk3", afdNaam + static_cast<char>('A' + k));
            ukk.Update();
        };
        // Chooses the classes of a lesson. A single whole-class group has its class in the key,
        // and a single group on the class-cluster line takes the class of its subject. Other
        // lessons can draw students from any class and get all K classes, numbered from 1.
        for (std::size_t i = 0; i < lessen.size(); ++i) {
            const auto& groepen = lessen[i].groepen;
            const int groep = groepen.empty() ? 0 : *groepen.begin();
            const CVak* vak = Vak(groep / kL);
            if (groepen.size() == 1 && vak->IsKlassikaal())
                klas(i, groep % kL, 1);
            else if (groepen.size() == 1 && groep % kL == afd.m_klassenclusterLijn)
                klas(i, vak->m_klasIndex, 1);
            else
                for (int k = 0; k < K; ++k) klas(i, k, k + 1);
        }
        Detail("ULK tabel");
        CDBULK ulk(db);
        VerwijderLesRijen(ulk);
        Detail("UN tabel");
        CDBUN un(db);
        VerwijderLesRijen(un);
        for (std::size_t i = 0; i < lessen.size(); ++i) {
            un.AddNew();
            un.Set("ID-KQN", 1);
            un.Set("ID-Record", ouRecord[i]);
            un.Set("UN2", std::to_string(lessen[i].uren));
            un.Update();
        }
        Detail("URK tabel");
        CDBURK urk(db);
        VerwijderLesRijen(urk);
        Detail("US tabel");
        CDBUS us(db);
        VerwijderLesRijen(us);
        Detail("USX tabel");
        CDBUSX usx(db);
        VerwijderLesRijen(usx);
        for (std::size_t i = 0; i < lessen.size(); ++i) {
            int j = 0;
            // The set gives ascending department numbers without duplicates, so a student reached
            // through several choices still has one row per lesson.
            for (int n : lessen[i].leerlingen) {
                usx.AddNew();
                usx.Set("ID-KQN", 1);
                usx.Set("ID-Record", ouRecord[i]);
                usx.Set("Volgnr", ++j);
                usx.Set("US7", afd.GetLeerling(n)->m_nummer);
                usx.Update();
            }
        }
        const char* verder[] = {"UZ tabel",   "UZX tabel", "UZK tabel",
                                "UZKX tabel", "ZA tabel",  "ZT tabel"};
        CDBUZ uz(db);
        CDBUZX uzx(db);
        CDBUZK uzk(db);
        CDBUZKX uzkx(db);
        CDBZA za(db);
        CDBZT zt(db);
        // The order must match the names in verder, since index t picks both the text shown and
        // the table cleared.
        CDbRecordset* sets[] = {&uz, &uzx, &uzk, &uzkx, &za, &zt};
        for (int t = 0; t < 6; ++t) {
            Detail(verder[t]);
            VerwijderLesRijen(*sets[t]);
        }
    }

    // Thrown when OO takes no new rows; a type of its own keeps it apart from database errors,
    // which have another message and outcome.
    struct NietUitbreidbaar {};
};

}  // namespace

std::string DbOpenenMislukt(const std::string& dsn, bool metNaam) {
    if (metNaam)
        return "Database openen lukt niet.\nOnder Bewerken - Instellingen kunt U de 'DSN-naam'  "
               "\nvan Uw ODBC koppeling (nu: '" +
               dsn +
               "') zonodig wijzigen. In het configuratiescherm \n(vanaf Uw desktop onder 'mijn "
               "computer') kunt U deze naam\nkoppelen aan de database.";
    return "Database openen lukt niet.\nOnder Bewerken - Instellingen kunt U een naam opgeven "
           "\nvan Uw ODBC koppeling. \nIn het configuratiescherm (vanaf Uw desktop onder 'mijn "
           "computer')\n kunt U deze naam koppelen aan de database.";
}

// Returns Gelukt only after the commit. The counts are raised while writing, so after another
// outcome they do not describe what the database holds.
DbSchrijfUitkomst DbSchrijfAfdeling(const std::string& dsn, const CAfdeling& afd, CDbIdMap& idMap,
                                    const std::string& afdelingNaam, CDbSchrijfCijfers* cijfers) {
    CDbSchrijfCijfers eigen;
    CDbSchrijfCijfers& c = cijfers ? *cijfers : eigen;
    c = {};
    UserInterface& ui = TheUserInterface();
    ui.ShowPleaseWait(kWacht, "voorbereiding...");
    COdbcVerbinding db;
    Schrijver w(db, afd, idMap, afdelingNaam, c, idMap.m_nieuweStijl != 0);
    // Needs no connection, so it runs before the database is opened.
    w.Lessen();
    try {
        db.Open(dsn);
    } catch (const CDbFout& e) {
        ui.HidePleaseWait();
        // A name the driver manager does not know gets the text without it.
        ui.ShowMessage(DbOpenenMislukt(dsn, e.SqlState() != "IM002"));
        return DbSchrijfUitkomst::NietGeopend;
    }
    DbSchrijfUitkomst uitkomst = DbSchrijfUitkomst::Gelukt;
    try {
        // From here on changes become permanent only through Commit; each handler below rolls back
        // what was done.
        db.SetAutocommit(false);
        CDBStatus status(db);
        w.Detail("OO tabel");
        w.Elementen(status);
        w.Detail("OF / OFX tabel");
        w.Koppelingen();
        w.Detail("OU tabel");
        w.LesRijen();
        const auto opRecord = w.LeerlingenOpRecord();
        w.Detail("SUK tabel");
        w.Klassen(opRecord);
        w.Detail("SWK tabel");
        w.Keuzes(opRecord);
        w.LesKinderen();
        // The first new lesson gets the number after this one. The Status row is raised by the
        // number of lessons, so the next write continues behind them: 500 with 3 lessons becomes
        // 503.
        const std::int32_t eersteLesnr = w.lesnr;
        status.Set("ID-Record", w.idRecord);
        status.Set("VOO", w.voo);
        status.Set("VOU", w.vou);
        status.Set("VOF", w.vof);
        status.Set("Lesnr", w.lesnr + static_cast<std::int32_t>(w.lessen.size()));
        status.Update();
        db.Commit();
        // Only what the database now holds goes into the map.
        idMap.m_lesnummers.RemoveAll();
        idMap.m_lesRecords.RemoveAll();
        for (std::size_t i = 0; i < w.lessen.size(); ++i) {
            // Stores the same number and record id as LesRijen wrote, so that a next write finds
            // and replaces these lessons.
            idMap.m_lesnummers.Insert(eersteLesnr + static_cast<std::int32_t>(i) + 1,
                                      w.ouRecord[i]);
            idMap.m_lesRecords.Insert(w.ouRecord[i], 0);
        }
    } catch (const Schrijver::NietUitbreidbaar&) {
        uitkomst = DbSchrijfUitkomst::NietUitbreidbaar;
        // A rollback that fails is ignored, so that the planner sees the original cause and not a
        // second error.
        try {
            db.Rollback();
        } catch (const CDbFout&) {
        }
        ui.HidePleaseWait();
        ui.ShowMessage("Kan OO tabel niet uitbreiden. Bewaren data afgebroken.");
    } catch (const CDbFout& e) {
        uitkomst = DbSchrijfUitkomst::Fout;
        try {
            db.Rollback();
        } catch (const CDbFout&) {
        }
        ui.HidePleaseWait();
        ui.ShowMessage(kDatabaseFout + std::string(e.what()));
    }
    // Closing is tried after success and failure alike. An error here is shown but does not change
    // the outcome, because the commit or rollback has already taken place.
    try {
        db.Close();
    } catch (const CDbFout& e) {
        ui.ShowMessage(kDatabaseSluitenFout + std::string(e.what()));
    }
    ui.HidePleaseWait();
    return uitkomst;
}
