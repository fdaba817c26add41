// Writing KQC files: the merge into a template and the per-period skeleton.

#include <array>
#include <set>
#include <vector>

#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "exchange/KqcBestand.h"
#include "exchange/QxdFormaat.h"
#include "exchange/TekstVelden.h"
#include "model/Afdeling.h"
#include "model/KqcRecord.h"
#include "model/TekstHulp.h"

namespace {

constexpr std::size_t kBreedte = KqcRecord::kBreedte;
// Template lines kept per subject, K0 included; lines beyond this number are dropped.
constexpr int kBlokRegels = 10;
constexpr char kStamklassenTeLang[] =
    "Uw stamklassen zijn: %%. De stamklassen in een KQC bestand, \nmogen echter niet meer dan 5 "
    "tekens bevatten. U kunt dit onderdeel alleen gebruiken \nals u dat in orde maakt. Via "
    "Koppeling - Stamklasconversietabel kunt u dit regelen, \nof u slaat uw bestand op onder een "
    "kortere naam.";

void Regel(std::string& uit, std::string_view record) {
    uit += record;
    uit += "\r\n";
}

// The tag and its fields padded to 29 columns, then ';'.
std::string Afgesloten(std::string tekst) {
    // Control characters are handled before the padding, so that the width is measured on the text
    // that is written.
    tekst = ZonderStuurtekens(tekst);
    PadRight(tekst, kBreedte - 1);
    tekst += KqcRecord::kAfsluiter;
    return tekst;
}

// Without a name function every home class has an empty name.
std::string StamklasNaam(const CKqcSchrijfBron& bron, int k) {
    return bron.stamklasNaam ? bron.stamklasNaam(k) : std::string();
}

// Switches the department to another period for as long as the object lives, and puts the old
// period back on every way out of the scope.
class CPeriodeTerug {
  public:
    // The old period is saved before the switch. A period out of range changes nothing, so the
    // current one is used.
    CPeriodeTerug(CAfdeling& afd, int periode) : m_afd(afd), m_oud(afd.m_huidigePeriode) {
        if (periode >= 0 && periode < afd.m_aantalPerioden) afd.SetCurrentPeriode(periode);
    }
    ~CPeriodeTerug() { m_afd.SetCurrentPeriode(m_oud); }

  private:
    CAfdeling& m_afd;
    int m_oud;
};

// The three records of a student written anew, as a per-period file has them.
std::string NieuweLeerlingRecords(const CKqcSchrijfBron& bron, const CLeerling& ll) {
    // 2 + 18 + 5 + 1 + 4 makes 30 columns, with the sex in column 26.
    std::string s0 = "S0" + Gepad(ll.m_achternaam, 18) + Gepad(ll.m_nummer, 5) + " " +
                     (ll.m_geslacht ? "M  ;" : "W  ;");
    // The class name takes columns 10 to 14 and the number the next 14. In the joined string the
    // name is at 40, where SchrijfSRecords replaces it.
    std::string s1 = Gepad(Gepad("S1", 10) + StamklasNaam(bron, ll.GetStamklas()), 15) +
                     Gepad(ll.m_nummer, 14) + ";";
    std::string s2 = Afgesloten("S2" + ll.m_voornaam);
    return ZonderStuurtekens(s0 + s1) + s2;
}

void SchrijfSRecords(const CKqcSchrijfBron& bron, std::string& uit) {
    const CAfdeling& afd = bron.afd;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        // A student that did not come from a KQC file gets its records anew.
        std::string r = ll.m_kqcRecords.size() == 3 * kBreedte ? ZonderStuurtekens(ll.m_kqcRecords)
                                                               : NieuweLeerlingRecords(bron, ll);
        // Columns 40 to 44 are the class field of S1. It is set for stored records too, as the
        // class or its name may differ from what was read.
        r.replace(40, 5, Gepad(ZonderStuurtekens(StamklasNaam(bron, ll.GetStamklas())), 5));
        for (std::size_t k = 0; k < 3; ++k)
            Regel(uit, std::string_view(r).substr(k * kBreedte, kBreedte));
        for (int n = 1; n <= afd.m_aantalVakken; ++n) {
            const CVak* vak = afd.VindVakNummer(n);
            // Class-wide subjects are written for every student, chosen or not.
            if (!vak || vak == afd.m_stamVak || !(ll.HasVak(vak) || vak->IsKlassikaal())) continue;
            // Home classes count from 0 and groups from 1, so a student of class 0 is in group 1
            // of a class-wide subject.
            const int groep = vak->IsKlassikaal() ? ll.GetStamklas() + 1 : ll.GetCluster(vak);
            // The group goes before the subject. The star fills the place of the character that
            // LeesKqcLeerlingen drops from the subject name.
            Regel(uit, Afgesloten("S51" + Gepad(KqcGroep(vak->m_naam, groep), 5) + " " +
                                  Gepad(vak->m_naam + "*", 5)));
        }
    }
}

// The block number starts at column 2, the hours at column 9, and a fixed 0 stands at column 11.
std::string N0(int blok, int uren) {
    std::string n0 = "N0" + IntToString(blok);
    PadRight(n0, 9);
    n0 += IntToString(uren);
    PadRight(n0, 11);
    n0 += "0";
    return Afgesloten(n0);
}

// Writes the coupled rest hours first and then the class-wide groups, with one block number
// running through both parts.
void SchrijfKoppelingen(const CKqcSchrijfBron& bron, std::string& uit) {
    const CAfdeling& afd = bron.afd;
    int blok = 1;
    if (bron.rest) {
        const RestPlan plan = bron.rest->GetPlan();
        const int uren = plan.probleem ? plan.probleem->GetAantalUren() : 0;
        // Without a computed plan every hour is a block of its own.
        auto quarp = [&](int u) { return plan.computed ? plan.GetQuarp(u) : u; };
        // Quarp numbers may have gaps, block numbers may not: quarps 1 and 3 become blocks 1 and
        // 2. The bound fits the quarps KenQuarpsToe gives, as each of them holds at least one
        // hour.
        for (int q = 1; q <= uren; ++q) {
            bool gebruikt = false;
            for (int u = 1; u <= uren && !gebruikt; ++u) gebruikt = quarp(u) == q;
            if (!gebruikt) continue;
            // Always one hour per quarp, the only count that LeesBlokken accepts for these groups.
            Regel(uit, N0(blok++, 1));
            Regel(uit, Afgesloten("N1"));
            Regel(uit, Afgesloten("N2"));
            std::vector<std::string> items;
            for (int u = 1; u <= uren; ++u) {
                if (quarp(u) != q) continue;
                const RestCluster* c = plan.probleem->GetUurCluster(u);
                if (!c) continue;
                // All hours of the quarp add their first-period groups to one list, so that a
                // single block names the whole coupling.
                for (int g : c->GetGroepen(0)) {
                    const CVak* vak = afd.VindVakNummer(plan.probleem->GetGroep(g).vakNummer);
                    // The digit is the line of the cluster, shared by all groups in this hour.
                    if (vak) items.push_back(vak->m_naam + DigitToChar(c->m_lijn));
                }
            }
            for (const std::string& r : KqcN5Records(items)) Regel(uit, r);
        }
    }
    for (int n = 1; n <= afd.m_aantalVakken; ++n) {
        const CVak* vak = afd.VindVakNummer(n);
        if (!vak || !vak->IsKlassikaal()) continue;
        // Each home class gets a block of its own with a single group, such as "gym2" for the
        // second class. The hours are those of the current period, which MergeKqc has set.
        for (int k = 1; k <= afd.GetAantalStamklassen(); ++k) {
            Regel(uit, N0(blok++, vak->GetUren(afd.m_huidigePeriode)));
            Regel(uit, Afgesloten("N1"));
            Regel(uit, Afgesloten("N2"));
            Regel(uit, Afgesloten("N5" + Gepad(vak->m_naam + IntToString(k), 7)));
        }
    }
}

// Gives an empty code when there is no solver, no current solution or no holder for the group.
// Holder numbers start at 1.
std::string Code(const DocLokCSOP* solver, int vakNummer, int groep) {
    if (!solver || !solver->GetDocLokCurrent()) return {};
    int slot = 0;
    const int h = solver->FindHouder(vakNummer, groep, slot, *solver->GetDocLokCurrent());
    return h > 0 && h <= solver->GetAantalHouders() ? solver->GetHouder(h).m_code : std::string();
}

// Repeats the template block of a subject once for each of its groups and fills in what depends on
// the group. Fields not set here keep the text of the template.
void SchrijfBlokken(const CKqcSchrijfBron& bron,
                    const std::array<std::vector<std::string>, CClusterSchema::kVakSlots>& blokken,
                    std::string& uit) {
    const CAfdeling& afd = bron.afd;
    for (int n = 1; n <= afd.m_aantalVakken; ++n) {
        const CVak* vak = afd.VindVakNummer(n);
        const auto& blok = blokken[static_cast<std::size_t>(n)];
        // A subject without a block in the template is left out of the output.
        if (!vak || blok.empty()) continue;
        std::vector<int> groepen;
        if (vak->IsKlassikaal())
            for (int k = 1; k <= afd.GetAantalStamklassen(); ++k) groepen.push_back(k);
        else
            for (int l = vak->NextPlace(0); l != 0; l = vak->NextPlace(l)) groepen.push_back(l);
        for (int g : groepen) {
            for (std::size_t i = 0; i < blok.size(); ++i) {
                KqcRecord r(blok[i]);
                // The first line of a block is its K0, since MergeKqc starts a block only at a K0.
                if (i == 0) {
                    r.Zet(KqcRecord::kK0Groep, ZonderStuurtekens(KqcGroep(vak->m_naam, g)));
                    // The group sizes are indexed by the subject's position, while the codes below
                    // are looked up by its number.
                    r.Zet(KqcRecord::kK0Aantal, IntToString(afd.m_groepAantal(vak->m_positie, g)));
                } else if (r.HeeftTag("K2")) {
                    // An empty code also replaces whatever code the template had.
                    r.Zet(KqcRecord::kK2Docent, Code(bron.docenten, n, g));
                    r.Zet(KqcRecord::kK2Lokaal, Code(bron.lokalen, n, g));
                    r.Zet(KqcRecord::kK2Klassikaal, vak->IsKlassikaal() ? "1" : "0");
                } else if (r.HeeftTag("K1")) {
                    r.Zet(KqcRecord::kK1Uren, IntToString(vak->GetUren(afd.m_huidigePeriode)));
                }
                Regel(uit, r.Tekst());
            }
        }
    }
}

}  // namespace

// Returns a message when two home classes would get the same five-column field, and nothing
// otherwise. Empty names clash as well, so two classes without a name are enough.
std::optional<std::string> KqcStamklasBotsing(const CKqcSchrijfBron& bron) {
    std::set<std::string> gezien;
    std::string namen;
    bool botsing = false;
    for (int k = 0; k < bron.afd.GetAantalStamklassen(); ++k) {
        const std::string naam = StamklasNaam(bron, k);
        // The loop runs on after a clash, because the message lists all the names.
        namen += naam + " ";
        if (!gezien.insert(Gepad(naam, 5)).second) botsing = true;
    }
    if (!botsing) return std::nullopt;
    return FillPlaceholders(kStamklassenTeLang, namen);
}

// Goes through the template once. The first N and the first S record are replaced by newly written
// ones and the later ones dropped, K lines are held back to be repeated per group at the end, and
// other lines are copied in place.
std::string MergeKqc(std::string_view sjabloon, const CKqcSchrijfBron& bron, int periode) {
    // Must stay alive until the return, because the hours written by the helpers are those of the
    // current period.
    CPeriodeTerug terug(bron.afd, periode);
    const CAfdeling& afd = bron.afd;
    std::string uit;
    bool leerlingen = false;
    bool koppelingen = false;
    std::array<std::vector<std::string>, CClusterSchema::kVakSlots> blokken;
    // The block K lines go to: a subject number, 0 for a subject the
    // department lacks, -1 before the first block.
    int blok = -1;
    std::size_t begin = 0;
    while (begin < sjabloon.size()) {
        auto eind = sjabloon.find('\n', begin);
        // A last line without a line break is handled too; begin then passes the end and the loop
        // stops.
        if (eind == std::string_view::npos) eind = sjabloon.size();
        std::string_view ruw = sjabloon.substr(begin, eind - begin);
        begin = eind + 1;
        if (!ruw.empty() && ruw.back() == '\r') ruw.remove_suffix(1);
        // After padding even an empty line has the columns tested below, and it is copied as
        // blanks.
        std::string regel = Gepad(ruw, kBreedte);
        switch (regel[0]) {
            case 'N':
                if (!koppelingen) SchrijfKoppelingen(bron, uit);
                koppelingen = true;
                break;
            case 'S':
                if (!leerlingen) SchrijfSRecords(bron, uit);
                leerlingen = true;
                break;
            case 'K':
                if (regel[1] == '0') {
                    std::string naam = ZonderStaart(regel.substr(2, 5));
                    // Drops the group character, so "wi3" finds subject "wi".
                    if (!naam.empty()) naam.pop_back();
                    const CVak* vak = VindVakNaam(afd, naam);
                    blok = vak ? vak->m_nummer % CClusterSchema::kVakSlots : 0;
                    // Each K0 starts the block afresh. When a template has a block for every
                    // group, only the last one of a subject is used as the pattern.
                    if (blok > 0) blokken[static_cast<std::size_t>(blok)].clear();
                }
                if (blok > 0 && blokken[static_cast<std::size_t>(blok)].size() < kBlokRegels)
                    blokken[static_cast<std::size_t>(blok)].push_back(regel);
                break;
            default:
                // Columns 14 to 16 of B1 get the department's present line count.
                if (regel.compare(0, 2, "B1") == 0)
                    regel.replace(14, 3, Gepad(IntToString(afd.GetAantalClusterlijnen()), 3));
                Regel(uit, regel);
                break;
        }
    }
    // A template without N records still gets its couplings, just before the K blocks.
    if (!koppelingen) SchrijfKoppelingen(bron, uit);
    SchrijfBlokken(bron, blokken, uit);
    return uit;
}

// Builds a file with empty header records, students with their choices, and one K block per
// subject. It writes no N records; MergeKqc adds those.
std::string MaakKqcSkelet(const CKqcSchrijfBron& bron) {
    std::string uit;
    const auto kop = [&](char letter, std::string_view tekens) {
        // Tag, 27 blanks and ';' make a record of 30 columns.
        for (char t : tekens) Regel(uit, std::string{letter, t} + std::string(27, ' ') + ";");
    };
    kop('A', "0123456789");
    kop('B', "123456789");
    kop('C', "123456789");
    kop('D', "123456789ABC");
    CAfdeling& afd = bron.afd;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        CLeerling& ll = *afd.GetLeerling(i);
        // The new records replace those the student had, so a later SchrijfSRecords starts from
        // them.
        ll.m_kqcRecords = NieuweLeerlingRecords(bron, ll);
        for (std::size_t k = 0; k < 3; ++k)
            Regel(uit, std::string_view(ll.m_kqcRecords).substr(k * kBreedte, kBreedte));
        for (int n = 1; n <= afd.m_aantalVakken; ++n) {
            const CVak* vak = afd.VindVakNummer(n);
            if (!vak || vak == afd.m_stamVak || !ll.HasVak(vak)) continue;
            // The starred name stands in both the group and the subject field, so no line is named
            // yet.
            const std::string x = Gepad(vak->m_naam + "*", 5);
            Regel(uit, Afgesloten("S51" + x + " " + x));
        }
    }
    for (int n = 1; n <= afd.m_aantalVakken; ++n) {
        const CVak* vak = afd.VindVakNummer(n);
        if (!vak) continue;
        // One block with group 1 is enough, since MergeKqc drops that digit and repeats the block
        // for each real group.
        Regel(uit, Afgesloten(Gepad("K0" + vak->m_naam + "1", 29)));
        Regel(uit, Afgesloten("K1"));
        KqcRecord k2 = KqcRecord::Nieuw("K2");
        k2.Zet(KqcRecord::kK2Klassikaal, vak->IsKlassikaal() ? "1" : "0");
        Regel(uit, k2.Tekst());
    }
    return uit;
}

std::vector<std::string> KqcN5Records(const std::vector<std::string>& items) {
    std::vector<std::string> records;
    std::string record = "N5";
    for (const std::string& item : items) {
        record += Gepad(ZonderStuurtekens(item), 7);
        // After the tag each item takes 7 columns, so the fourth one reaches 30 and gives up its
        // last column to the ';'. Five items make one record of four and one of a single item.
        if (record.size() >= kBreedte) {
            record.resize(kBreedte);
            record[kBreedte - 1] = KqcRecord::kAfsluiter;
            records.push_back(record);
            record = "N5";
        }
    }
    // A record with only its tag is not written, so an empty list or a multiple of four leaves no
    // empty record.
    if (record.size() > 2) records.push_back(Afgesloten(record));
    return records;
}

// Derives the file name of a period by raising the last character before the extension:
// "plan1.KQC" with period 2 becomes "plan3.KQC", and period 0 gives the path unchanged.
std::optional<std::string> KqcPeriodeNaam(const std::string& pad, int periode) {
    constexpr std::size_t kStaart = 4;  // ".KQC"
    if (pad.size() <= kStaart) return std::nullopt;
    std::string naam = pad.substr(0, pad.size() - kStaart);
    // Read as unsigned, a character above 0x7F stays positive and is refused below.
    const int c = static_cast<unsigned char>(naam.back()) + periode;
    // Printable, and neither a folder separator nor the end of a name.
    if (c <= 0x20 || c >= 0x7F || c == '/' || c == '\\') return std::nullopt;
    naam.back() = static_cast<char>(c);
    return naam + pad.substr(pad.size() - kStaart);
}
