/*
 * Builds a new department from the lines of a KQN file. MaakKlasKeuze first lists the classes for
 * the planner, then Bouw runs the steps in a fixed order: class-wide detection, subjects, lessons,
 * hours, students, class cluster, and last teachers and rooms. The steps share the lesson table (a
 * cell per subject position and cluster line), the hours per lesson and the index of the chosen
 * classes. A step that fails returns a text, and the steps after it are skipped. The steps also
 * share the file's walk levels: the outer loop uses level 1 and the inner one level 2.
 */
#include "exchange/KqnImport.h"

#include <algorithm>
#include <set>

#include "exchange/KqnBestand.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"
#include "exchange/VindVak.h"

namespace {

constexpr int kLijnen = CClusterSchema::kMatrixLijnen;
constexpr char kNietMeerGevonden[] = " niet meer gevonden";
constexpr char kSysteemfout[] = "Systeemfout, ";
constexpr char kTeVeelLeerlingen[] =
    "Het KQN-bestand heeft meer dan %% leerlingen in de gekozen klassen. Inlezen wordt "
    "afgebroken.";
constexpr char kTeVeelVakken[] =
    "Het KQN-bestand heeft meer dan %% vakken in de gekozen klassen. Inlezen wordt afgebroken.";

std::string Puntjes(const char* woord) {
    return std::string(woord) + "... ";
}

// H4A gives the department H4 and EN3 the subject EN; an empty text stays empty.
std::string ZonderLaatste(std::string s) {
    if (!s.empty()) s.pop_back();
    return s;
}

// The two sets may differ in capacity, so only the periods that both have are copied; further
// periods of the target keep their values.
void KopieerWaarden(const CPeriodeSet& van, CPeriodeSet& naar) {
    const int n = std::min(van.Capacity(), naar.Capacity());
    for (int i = 0; i < n; ++i) naar.At(i) = van.At(i);
}

// The names of a student's choice lines as set B counts them: field 2 (kind
// '2') or field 1 (kind '3'), else the part of field 5 that holds it.
std::string KeuzeNaam(const CKqnRegel& sw) {
    const std::string& tekst = sw.Tekst();
    const char k = tekst.size() >= 3 ? tekst[2] : '\0';
    std::string naam;
    if (k == '2') {
        naam = sw.GetField(2);
        if (naam.empty()) {
            CSortArray<std::string> delen;
            SplitString(sw.GetField(5), delen, '~');
            if (delen.GetCount() > 2) naam = delen[2];
        }
    } else if (k == '3') {
        naam = sw.GetField(1);
        // Only the part after the last tilde counts: x~y~EN_1 gives EN_1, which CleanNaam then
        // turns into EN1.
        if (const auto tilde = naam.rfind('~'); tilde != std::string::npos)
            naam = naam.substr(tilde + 1);
    } else {
        // A line of another kind, or one too short to have a kind, gives no name, and the caller
        // skips it.
        return {};
    }
    CleanNaam(naam);
    return naam;
}

}  // namespace

// Gives the place of the class in the source's list by exact comparison, or -1. Without a row it
// is -1 for every class, so callers test heeftRij first when they want to go by the class letter
// instead.
int CKqnStamklasBron::FindStamklas(const std::string& klas) const {
    if (!heeftRij) return -1;
    for (std::size_t i = 0; i < stamklassen.size(); ++i)
        if (stamklassen[i] == klas) return static_cast<int>(i);
    return -1;
}

// Copies settings only: no subjects, students or number of home classes. A setting added to
// CAfdeling has to be added here too, or an import resets it to the new department's default.
void KopieerAfdelingInstellingen(const CAfdeling& van, CAfdeling& naar) {
    naar.m_klassenclusterMaken = van.m_klassenclusterMaken;
    naar.m_gebruikTurbo = van.m_gebruikTurbo;
    naar.m_turboWachttijd = van.m_turboWachttijd;
    naar.m_turboGrondigheid = van.m_turboGrondigheid;
    naar.m_strafLeegloopKlassencluster = van.m_strafLeegloopKlassencluster;
    naar.m_strafGeenKlassencluster = van.m_strafGeenKlassencluster;
    naar.m_faktorKlassencluster = van.m_faktorKlassencluster;
    naar.m_klassenclusterLeerlingen = van.m_klassenclusterLeerlingen;
    naar.m_klassenclusterGewicht = van.m_klassenclusterGewicht;
    naar.m_klassenclusterLijnVast = van.m_klassenclusterLijnVast;
    naar.m_gewichtNietIngedeeld = van.m_gewichtNietIngedeeld;
    naar.m_absoluutMaximum = van.m_absoluutMaximum;
    naar.m_faktorMaximum = van.m_faktorMaximum;
    naar.m_maxNietIndeelbaar = van.m_maxNietIndeelbaar;
    KopieerWaarden(van.m_maxBreedte, naar.m_maxBreedte);
    KopieerWaarden(van.m_faktorBreedte, naar.m_faktorBreedte);
    KopieerWaarden(van.m_faktorOverschrijdingBreedte, naar.m_faktorOverschrijdingBreedte);
    naar.m_faktorNettoBruto = van.m_faktorNettoBruto;
    naar.m_faktorOptimum = van.m_faktorOptimum;
    naar.m_strafNietIngedeeld = van.m_strafNietIngedeeld;
    naar.m_zoektijd = van.m_zoektijd;
    naar.m_zoektijdAangeslagen = van.m_zoektijdAangeslagen;
    naar.m_nietIndeelbaarAanpassen = van.m_nietIndeelbaarAanpassen;
    naar.m_standaardMaximum = van.m_standaardMaximum;
    KopieerWaarden(van.m_maxLeerlingUren, naar.m_maxLeerlingUren);
    naar.m_maxVakkenPerLeerling = van.m_maxVakkenPerLeerling;
    naar.m_toonGeslacht = van.m_toonGeslacht;
    naar.m_toonNummer = van.m_toonNummer;
    naar.m_toonAchternaam = van.m_toonAchternaam;
    naar.m_toonVoornaam = van.m_toonVoornaam;
    naar.m_toonVorigeKlas = van.m_toonVorigeKlas;
    naar.m_toonKans = van.m_toonKans;
    naar.m_strafGemarkeerdeLeegloop = van.m_strafGemarkeerdeLeegloop;
    naar.m_gemarkeerdeLijnen = van.m_gemarkeerdeLijnen;
}

// Fills set B with the subjects found and set A with those that every student of the chosen
// classes has. Subjects of lessons shared by several chosen classes then leave set A, and the
// planner may correct the result. It has to run before SplitVakGroep is used, since that reads set
// A.
void DetectKlassikaleVakken(CKqnBestand& bestand, const CNaamBoom& klassen) {
    bestand.m_klassikaal.Clear();
    bestand.m_alleVakken.Clear();
    bool eerste = true;
    bestand.SetFilter(1, "00T", -1);
    while (bestand.FindNext(1)) {
        const int su = bestand.EersteSu(2, bestand.GetNode(1));
        // A student without an "Su" line is passed over here; VulLessen and Leerlingen end the
        // import for one.
        if (su < 0) continue;
        // The cast matters: GetRegel with an int takes a walk level, with a size_t a line index.
        if (!klassen.Contains(KqnTrim(bestand.GetRegel(static_cast<std::size_t>(su)).GetField(3))))
            continue;
        CNaamBoom namen;
        // EersteSu used level 2 as well, so the filter is set anew before the student's choice
        // lines are walked.
        bestand.SetFilter(2, "Sw", su);
        while (bestand.FindNext(2)) {
            const std::string naam = KeuzeNaam(bestand.GetRegel(2));
            if (naam.empty()) continue;
            namen.Insert(naam);
            bestand.m_alleVakken.Insert(naam);
        }
        // The first student's names start set A and each later student can only shrink it: {EN,
        // WI, FR} and then {EN, WI, DU} leave {EN, WI}. The flag is needed because an empty set
        // may also be the outcome of earlier students.
        if (eerste) {
            bestand.m_klassikaal = namen;
            eerste = false;
        } else {
            CNaamBoom samen;
            for (const std::string& naam : namen.Namen())
                if (bestand.m_klassikaal.Contains(naam)) samen.Insert(naam);
            bestand.m_klassikaal = samen;
        }
    }

    // A subject of a lesson for two or more of the classes is taught per
    // group, not per class.
    bestand.SetFilter(1, "Uf", -1);
    while (bestand.FindNext(1)) {
        std::string naam = KqnTrim(bestand.GetRegel(1).GetField(2));
        CleanNaam(naam);
        if (!bestand.m_klassikaal.Contains(naam)) continue;
        // Looks up the class line of the same lesson through their common parent; only the first
        // one is read.
        bestand.SetFilter(2, "Uk", bestand.GetRegel(1).Ouder());
        if (!bestand.FindNext(2)) continue;
        const CKqnRegel& uk = bestand.GetRegel(2);
        int gevonden = 0;
        // Classes stand in fields 2, 4, 6 and so on. GetField gives an empty text past the last
        // field, which ends the loop. With H4A in field 2 and H4B in field 4, both chosen, the
        // count reaches 2 at field 4 and the subject leaves set A.
        for (int f = 2;; f += 2) {
            const std::string klas = uk.GetField(f);
            if (klas.empty()) break;
            if (klassen.Contains(klas) && ++gevonden == 2) {
                bestand.m_klassikaal.Remove(naam);
                break;
            }
        }
    }

    if (bestand.m_alleVakken.IsEmpty()) return;
    CKlassikaalMarkering markering(bestand);
    TheUserInterface().RunDialog(markering);
    // The lists are applied whatever RunDialog returns, so an unchanged dialog writes back the set
    // A it was built from.
    markering.Apply();
}

CKqnImport::CKqnImport(CKqnBestand& bestand)
    : m_bestand(bestand),
      m_lesTabel(static_cast<std::size_t>(CClusterSchema::kVakSlots * kLijnen)) {}

void CKqnImport::Rapport(const std::string& tekst) {
    m_rapport += tekst + CrLf();
}

// The table is one flat vector with kLijnen cells per subject position. Both arguments are
// clamped, so an index out of range lands in an edge cell and not outside the vector.
CKqnImport::LesTabel& CKqnImport::Tabel(int positie, int cluster) {
    positie = std::clamp(positie, 0, CClusterSchema::kVakSlots - 1);
    cluster = std::clamp(cluster, 0, kLijnen - 1);
    return m_lesTabel[static_cast<std::size_t>(positie * kLijnen + cluster)];
}

// Reads the class names, cuts the list at kMaxKlassen with a message and a report line, and
// preselects classes. With a row these are the home classes it names; without one, those that
// equal the department name plus one character, such as H4B for H4. It also leaves m_klassen
// filled for Bouw.
CAfdelingKeuzeDlgData CKqnImport::MaakKlasKeuze(const CKqnStamklasBron& bron) {
    m_klassen = m_bestand.CollectField1("00K");
    if (static_cast<int>(m_klassen.size()) > kMaxKlassen) {
        const std::string tekst =
            FillPlaceholders(Cat::TeVeelKlassen, IntToString(static_cast<int>(m_klassen.size())),
                             IntToString(kMaxKlassen));
        TheUserInterface().ShowMessage(tekst);
        m_rapport += tekst + CrLf() + CrLf();
        m_klassen.resize(kMaxKlassen);
    }
    CAfdelingKeuzeDlgData keuze;
    keuze.m_afdelingNaam = bron.afdelingNaam;
    keuze.m_markeren = true;
    for (const std::string& klas : m_klassen) {
        const std::string naam = KqnTrim(klas);
        bool kies = false;
        if (bron.heeftRij)
            kies = bron.FindStamklas(naam) != -1;
        else
            kies = !naam.empty() && ZonderLaatste(naam) == bron.afdelingNaam;
        keuze.m_klassen.push_back(naam);
        keuze.m_geselecteerd.push_back(kies ? 1 : 0);
    }
    return keuze;
}

// A choice line's class is field 3 of the "Su" line above it. The result is the index in
// m_klassen, or -1 when the class was not chosen, which callers use to pass over the line.
int CKqnImport::KlasIndex(const CKqnRegel& sw) const {
    if (sw.Ouder() < 0) return -1;
    const std::string klas =
        KqnTrim(m_bestand.GetRegel(static_cast<std::size_t>(sw.Ouder())).GetField(3));
    const auto it = m_gekozenIndex.find(klas);
    return it == m_gekozenIndex.end() ? -1 : it->second;
}

// Gives the home class index, -1 for a class outside the department, or -2 for one that has the
// department's name but no usable letter. For department H4, H4C gives 2 if there are at least
// three lines, and H41 gives -2. With a row only the list decides, so -2 does not occur.
int CKqnImport::StamklasVan(const std::string& klas, int lijnen) const {
    if (m_bron->heeftRij) return m_bron->FindStamklas(klas);
    if (klas.empty() || ZonderLaatste(klas) != m_bron->afdelingNaam) return -1;
    const unsigned char x = static_cast<unsigned char>(klas.back());
    return x >= 'A' && x - 'A' < lijnen ? x - 'A' : -2;
}

std::optional<std::string> CKqnImport::Bouw(const std::vector<std::string>& gekozen, bool markeren,
                                            const CAfdeling& huidig, const CKqnStamklasBron& bron,
                                            CKqnAfdeling& uit) {
    // Only the address is kept, and the later steps read through it, so bron has to live until
    // Bouw returns.
    m_bron = &bron;
    // The chosen names take the first places of m_klassen, so that a class index means the same
    // there and in m_gekozenIndex. Older names may remain behind them; m_aantalGekozen keeps those
    // out.
    for (std::size_t i = 0; i < gekozen.size() && i < m_klassen.size(); ++i)
        m_klassen[i] = gekozen[i];
    if (m_klassen.size() < gekozen.size())
        m_klassen.insert(m_klassen.end(),
                         gekozen.begin() + static_cast<std::ptrdiff_t>(m_klassen.size()),
                         gekozen.end());

    std::optional<std::string> fout;
    {
        // The model's own remarks go into the report.
        RemarkCollector opmerkingen;
        auto afd =
            std::make_unique<CAfdeling>(huidig.GetAantalClusterlijnen(), huidig.m_periodeCapaciteit,
                                        huidig.GetAantalPerioden());
        KopieerAfdelingInstellingen(huidig, *afd);
        afd->InvalidateSort();
        // Stays 0 unless Klassikaal finds a line whose groups match the home classes.
        afd->m_klassenclusterLijn = 0;
        afd->SetAantalStamklassen(static_cast<int>(gekozen.size()));
        m_aantalGekozen = std::min(afd->GetAantalStamklassen(), static_cast<int>(m_klassen.size()));
        CNaamBoom klassen;
        for (int i = 0; i < m_aantalGekozen; ++i) {
            const std::string& klas = m_klassen[static_cast<std::size_t>(i)];
            klassen.Insert(klas);
            // emplace keeps the first index when a name occurs twice.
            m_gekozenIndex.emplace(klas, i);
        }
        DetectKlassikaleVakken(m_bestand, klassen);

        fout = MaakVakken(*afd);
        if (!fout) {
            // Has to come before VulLessen: the lesson table is keyed by subject position, and
            // ordering moves names from one position to another.
            OrdenVakken(*afd);
            fout = VulLessen(*afd, markeren);
        }
        // Lesuren needs the lesson numbers that VulLessen collected, and Leerlingen needs the
        // hours to see whether a line is taken.
        if (!fout) fout = Lesuren(*afd);
        if (!fout) fout = Leerlingen(*afd);
        if (!fout) fout = Klassikaal(*afd);
        if (!fout) DocentenEnLokalen(*afd, uit);

        std::string model;
        for (const std::string& r : opmerkingen.Remarks()) model += r + CrLf();
        // The report ends up as remarks on the file's lines, then the model's remarks, then the
        // importer's own.
        m_rapport = model + m_rapport;
        // The department is handed over even when a step failed, so the caller has to look at the
        // returned text before using it.
        uit.afdeling = std::move(afd);
    }
    std::string gelezen;
    for (const std::string& r : m_bestand.Opmerkingen()) gelezen += r + CrLf();
    uit.rapport = gelezen + m_rapport;
    return fout;
}

// Adds each subject name once, when a choice line of a chosen class first gives it. Returns the
// text about too many subjects as soon as one more does not fit.
std::optional<std::string> CKqnImport::MaakVakken(CAfdeling& afd) {
    m_bestand.SetFilter(1, "Sw", -1);
    while (m_bestand.FindNext(1)) {
        const CKqnRegel& sw = m_bestand.GetRegel(1);
        if (KlasIndex(sw) < 0) continue;
        std::string vak, groep;
        sw.SplitVakGroep(vak, groep);
        if (vak.empty() || VindVakNaam(afd, vak)) continue;
        if (afd.GetAantalVakken() >= CAfdeling::kMaxNieuweVakken)
            return FillPlaceholders(kTeVeelVakken, IntToString(CAfdeling::kMaxNieuweVakken));
        if (!afd.AddVakNaam(vak))
            return FillPlaceholders(kTeVeelVakken, IntToString(CAfdeling::kMaxNieuweVakken));
    }
    return std::nullopt;
}

// A selection sort on the place of each name in the "00F" list. Names not in that list get -1 and
// so come before the listed ones, in byte order among themselves. With the list NE, EN, WI, the
// names WI, EN, XX at positions 2 to 4 have keys 2, 1, -1 and become XX, EN, WI.
void CKqnImport::OrdenVakken(CAfdeling& afd) {
    const std::vector<std::string> volgorde = m_bestand.CollectField1("00F");
    const int n = afd.GetAantalVakken();
    std::vector<int> sleutel(static_cast<std::size_t>(n + 1), -1);
    for (int i = 1; i <= n; ++i) {
        const std::string naam = afd.m_vakken[static_cast<std::size_t>(i)]->GetNaam();
        const auto it = std::find(volgorde.begin(), volgorde.end(), naam);
        sleutel[static_cast<std::size_t>(i)] =
            it == volgorde.end() ? -1 : static_cast<int>(it - volgorde.begin());
    }
    // Lower than any other key, so the subject at position 1 stays there.
    sleutel[1] = -2;
    // Only the names move: everything else of the new subjects is still equal.
    for (int i = 1; i <= n; ++i) {
        int beste = i;
        for (int j = i + 1; j <= n; ++j) {
            const int sj = sleutel[static_cast<std::size_t>(j)];
            const int sb = sleutel[static_cast<std::size_t>(beste)];
            if (sj < sb || (sj == sb && afd.m_vakken[static_cast<std::size_t>(j)]->m_naam <
                                            afd.m_vakken[static_cast<std::size_t>(beste)]->m_naam))
                beste = j;
        }
        if (beste == i) continue;
        std::swap(afd.m_vakken[static_cast<std::size_t>(i)]->m_naam,
                  afd.m_vakken[static_cast<std::size_t>(beste)]->m_naam);
        // The keys move along with the names, or later rounds would compare the wrong ones.
        std::swap(sleutel[static_cast<std::size_t>(i)], sleutel[static_cast<std::size_t>(beste)]);
    }
}

// Records for each choice line of a chosen class its lesson, with the class index, in the cell of
// its subject and line. If asked, it then offers the subjects that all those students take for
// marking as class-wide.
std::optional<std::string> CKqnImport::VulLessen(CAfdeling& afd, bool markeren) {
    const int lijnen = afd.GetAantalClusterlijnen();
    m_lesUren.clear();
    m_bestand.SetFilter(1, "Sw", -1);
    while (m_bestand.FindNext(1)) {
        const CKqnRegel& sw = m_bestand.GetRegel(1);
        const int k = KlasIndex(sw);
        if (k < 0) continue;
        std::string s, g;
        sw.SplitVakGroep(s, g);
        const CVak* vak = VindVakNaam(afd, s);
        if (!vak) {
            // MaakVakken added every name that these same lines give, so a name that is missing
            // now points to an internal error; the line is skipped.
            if (!s.empty()) TheUserInterface().ShowMessage(kSysteemfout + s + kNietMeerGevonden);
            continue;
        }
        const int les = sw.GetFieldInt(1);
        // Registers the lesson with 0 hours; Lesuren fills in hours only for lessons registered
        // here.
        m_lesUren.emplace(les, 0);
        int c = 0;
        if (!g.empty() && ZonderLaatste(g) == s) {
            c = CharToDigit(g.back());
            if (c < 1 || c > lijnen) c = 0;
        }
        Tabel(vak->GetPositie(), c).emplace(les, k);
    }
    if (!markeren) return std::nullopt;

    // The subjects that every student of the chosen classes takes.
    std::vector<int> telling(CClusterSchema::kVakSlots, 0);
    int leerlingen = 0;
    m_bestand.SetFilter(1, "00T", -1);
    while (m_bestand.FindNext(1)) {
        const int t = m_bestand.GetNode(1);
        const int su = m_bestand.EersteSu(2, t);
        if (su < 0)
            return FillPlaceholders(Cat::GeenSuRegel,
                                    m_bestand.GetRegel(static_cast<std::size_t>(t)).Tekst());
        const std::string klas =
            KqnTrim(m_bestand.GetRegel(static_cast<std::size_t>(su)).GetField(3));
        if (!m_gekozenIndex.count(klas)) continue;
        ++leerlingen;
        std::set<int> gezien;
        m_bestand.SetFilter(2, "Sw", su);
        while (m_bestand.FindNext(2)) {
            std::string s, g;
            m_bestand.GetRegel(2).SplitVakGroep(s, g);
            // A subject counts once per student, however many choice lines name it. Otherwise one
            // student with EN twice and another without it would give 2 for two students, as if
            // both had it.
            if (const CVak* vak = VindVakNaam(afd, s); vak && gezien.insert(vak->GetPositie()).second)
                ++telling[vak->GetPositie()];
        }
    }
    CKlassikaleVakkenDlgData dialoog;
    for (int p = 1; p <= afd.GetAantalVakken(); ++p) {
        const CVak* vak = afd.m_vakken[static_cast<std::size_t>(p)];
        if (vak == afd.m_stamVak || telling[static_cast<std::size_t>(p)] != leerlingen) continue;
        dialoog.m_vakken.push_back(vak->GetNaam());
    }
    dialoog.m_geselecteerd.assign(dialoog.m_vakken.size(), 0);
    // With nothing to offer, or when the dialog is not confirmed, no subject is marked and the
    // import goes on.
    if (dialoog.m_vakken.empty() || !TheUserInterface().RunDialog(dialoog)) return std::nullopt;
    dialoog.OnOK();
    for (const std::string& naam : dialoog.m_gekozen)
        if (CVak* vak = VindVakNaam(afd, naam)) vak->ClearPlacement();
    return std::nullopt;
}

std::optional<std::string> CKqnImport::Lesuren(CAfdeling& afd) {
    TheUserInterface().ShowPleaseWait(Cat::KqnWordtGelezen, Puntjes(Cat::Lesuren));
    m_bestand.SetFilter(1, "UN", -1);
    while (m_bestand.FindNext(1)) {
        const CKqnRegel& un = m_bestand.GetRegel(1);
        // A "UN" line is only kept with a parent, so Ouder() is a valid index. Field 1 of that
        // parent is the lesson number that choice lines carry too.
        const int les = m_bestand.GetRegel(static_cast<std::size_t>(un.Ouder())).GetFieldInt(1);
        std::string veld = un.GetField(0);
        // The hours are the two characters after the tag: UN12 gives 12. Padding to four keeps the
        // substr the same for a shorter field.
        veld.resize(std::max<std::size_t>(veld.size(), 4), ' ');
        const auto it = m_lesUren.find(les);
        if (it != m_lesUren.end()) it->second = std::max(StringToInt(veld.substr(2, 2)), 0);
    }
    const int lijnen = afd.GetAantalClusterlijnen();
    const int periode = afd.GetHuidigePeriode();
    for (int p = 1; p <= afd.GetAantalVakken(); ++p) {
        CVak* vak = afd.m_vakken[static_cast<std::size_t>(p)];
        afd.SetVakWaarde(vak, 0);
        for (int l = 1; l <= lijnen; ++l) {
            int uren = 0;
            // Lessons of one subject on the same line add up: 2 and 1 hours make 3.
            for (const auto& [les, klas] : Tabel(p, l)) {
                const auto it = m_lesUren.find(les);
                if (it == m_lesUren.end()) return std::string(Cat::LesnummerNietGevonden);
                // Hours are 16-bit per period.
                uren = std::min(uren + it->second, 0xFFFF);
            }
            if (uren == 0) continue;
            if (vak->GetUren(periode) == 0)
                afd.SetVakWaarde(vak, uren);
            else if (vak->GetUren(periode) != uren)
                Rapport(FillPlaceholders(Cat::LesurenVerschillen, vak->GetNaam(),
                                         IntToString(vak->GetUren(periode))));
        }
    }
    return std::nullopt;
}

// Adds the students of the chosen classes with their home class, subjects and clusters. A choice
// that cannot be placed leaves the student with the subject but without a cluster.
std::optional<std::string> CKqnImport::Leerlingen(CAfdeling& afd) {
    TheUserInterface().ShowPleaseWait(Cat::KqnWordtGelezen, Puntjes(Cat::Leerlingen));
    const int lijnen = afd.GetAantalClusterlijnen();
    const int periode = afd.GetHuidigePeriode();
    // The heading is written in advance, but reaches the report only when merk has added at least
    // one remark.
    std::string clusterOpmerkingen = std::string(Cat::ClusternummersNietInOrde) + CrLf();
    bool opmerking = false;
    const auto merk = [&](const std::string& tekst) {
        clusterOpmerkingen += LfToCrLf(tekst) + CrLf();
        opmerking = true;
    };

    m_bestand.SetFilter(1, "00T", -1);
    while (m_bestand.FindNext(1)) {
        const int t = m_bestand.GetNode(1);
        const CKqnRegel& regelT = m_bestand.GetRegel(static_cast<std::size_t>(t));
        const int su = m_bestand.EersteSu(2, t);
        if (su < 0) return FillPlaceholders(Cat::GeenSuRegel, regelT.Tekst());
        const CKqnRegel& regelSu = m_bestand.GetRegel(static_cast<std::size_t>(su));
        const std::string klas = KqnTrim(regelSu.GetField(3));
        if (!m_gekozenIndex.count(klas)) continue;

        if (afd.GetAantalLeerlingen() >= CAfdeling::kMaxLeerlingen)
            return FillPlaceholders(kTeVeelLeerlingen, IntToString(CAfdeling::kMaxLeerlingen));
        const std::string veld0 = regelSu.GetField(0);
        const bool man = veld0.size() > 2 && veld0[2] == '1';
        CLeerling* ll =
            afd.AddLeerling(KqnTrimRechts(regelT.GetField(2)), KqnTrimRechts(regelSu.GetField(1)),
                            man ? 1 : 0, "", CLeerling::kVolleKans);
        if (!ll) return FillPlaceholders(kTeVeelLeerlingen, IntToString(CAfdeling::kMaxLeerlingen));
        ll->m_nummer = regelT.GetField(1);

        int stamklas = StamklasVan(klas, lijnen);
        // The class belongs to the department but its letter is unusable, so the student is
        // reported and put in the first home class. With -1 no home class is set at all.
        if (stamklas == -2) {
            Rapport(FillPlaceholders(Cat::LeerlingInKlasA, ll->GetAchternaam(), klas));
            stamklas = 0;
        }
        if (stamklas >= 0) {
            // Every home class the file names exists.
            if (stamklas >= afd.GetAantalStamklassen())
                afd.SetAantalStamklassen(std::min(stamklas + 1, lijnen));
            ll->SetStamklas(stamklas);
        }

        m_bestand.SetFilter(2, "Sw", su);
        while (m_bestand.FindNext(2)) {
            const CKqnRegel& sw = m_bestand.GetRegel(2);
            std::string s, g;
            sw.SplitVakGroep(s, g);
            CVak* vak = VindVakNaam(afd, s);
            // Only the first choice line for a subject counts, and class-wide subjects are not
            // given to students.
            if (!vak || ll->HasVak(vak) || vak->IsKlassikaal()) continue;
            ll->AddVak(vak);
            // An empty g also ends here when s has text, so g.back() below has a character to
            // read.
            if (ZonderLaatste(g) != s) {
                merk(FillPlaceholders(Cat::NietGelijkGeenClusternummer, ll->FormatNaam(),
                                      sw.Tekst(), s, ZonderLaatste(g)));
                continue;
            }
            const int c = CharToDigit(g.back());
            if (c < 1 || c > lijnen) continue;
            // The student already has hours on this line. The clash only counts when the new
            // subject has hours too, so a subject of 0 hours may share a line.
            if (ll->m_lijnUren[static_cast<std::size_t>(c)].At(periode) != 0 &&
                vak->GetUren(periode) != 0) {
                merk(FillPlaceholders(Cat::ClusternummerBezet, ll->FormatNaam(), sw.Tekst(),
                                      std::string(1, g.back())));
                ll->SetCluster(vak, 0);
                continue;
            }
            const int nummer = vak->GetNummer();
            afd.m_vastMerk[static_cast<std::size_t>(nummer)][static_cast<std::size_t>(c)] = 0;
            afd.SyncVakLijn(nummer, c);
            // The subject is put on the line before the student is. On a flagged line it is not
            // placed, and the student stays without a cluster.
            if (!vak->IsPlacedAt(c)) {
                if (vak->IsGevlagd(c)) continue;
                vak->Place(c);
            }
            ll->SetCluster(vak, c);
        }
    }
    if (opmerking) m_rapport += clusterOpmerkingen;
    return std::nullopt;
}

std::optional<std::string> CKqnImport::Klassikaal(CAfdeling& afd) {
    TheUserInterface().ShowPleaseWait(Cat::KqnWordtGelezen,
                                      Puntjes(Cat::KlassikaleVakkenKlassencluster));
    const int lijnen = afd.GetAantalClusterlijnen();
    const int periode = afd.GetHuidigePeriode();
    const int n = afd.GetAantalVakken();
    const int leerlingen = afd.GetAantalLeerlingen();
    const auto vakOp = [&](int p) { return afd.m_vakken[static_cast<std::size_t>(p)]; };

    for (int p = 1; p <= n; ++p) {
        CVak* vak = vakOp(p);
        if (vak == afd.m_stamVak || vak->NextPlace(0) != 0) continue;
        bool iedereen = true;
        for (int i = 1; i <= leerlingen && iedereen; ++i)
            iedereen = afd.GetLeerling(i)->HasVak(vak);
        if (!iedereen) continue;
        vak->ClearPlacement();
        // A class-wide subject is no longer a student's choice, so it is taken from all of them.
        for (int i = 1; i <= leerlingen; ++i) afd.GetLeerling(i)->RemoveVak(vak);
    }

    // The class cluster: a line whose groups are the home classes, one each.
    std::map<int, std::string> lesKlas;
    m_bestand.SetFilter(1, "Uk", -1);
    while (m_bestand.FindNext(1)) {
        const CKqnRegel& uk = m_bestand.GetRegel(1);
        const int les = m_bestand.GetRegel(static_cast<std::size_t>(uk.Ouder())).GetFieldInt(1);
        // Keeps the first class named by the lesson's first "Uk" line.
        lesKlas.emplace(les, uk.GetField(2));
    }
    const int klassen = afd.GetAantalStamklassen();
    for (int k = 1; k <= lijnen && klassen > 0; ++k) {
        int geplaatst = 0;
        bool goed = true;
        for (int p = 1; p <= n && goed; ++p) {
            CVak* vak = vakOp(p);
            // The home-class subject is on every home-class line.
            if (vak == afd.m_stamVak || !vak->IsPlacedAt(k)) continue;
            ++geplaatst;
            const LesTabel& lessen = Tabel(p, k);
            // A group of the class cluster must be exactly one lesson, or its class would not be
            // certain.
            if (lessen.size() != 1) {
                goed = false;
                break;
            }
            const auto it = lesKlas.find(lessen.begin()->first);
            std::string klas = it == lesKlas.end() ? std::string() : it->second;
            // Rewrites a listed home class as department name plus letter, so that the checks
            // below serve both cases: index 2 in department H4 becomes H4C, from which x is 2
            // again.
            if (m_bron->heeftRij) {
                const int b = m_bron->FindStamklas(klas);
                if (b >= 0 && b < 26) klas = m_bron->afdelingNaam + static_cast<char>('A' + b);
            }
            const int x = klas.empty() ? -1 : static_cast<unsigned char>(klas.back()) - 'A';
            if (klas.empty() || ZonderLaatste(klas) != m_bron->afdelingNaam || x < 0 ||
                x >= klassen) {
                goed = false;
                break;
            }
            vak->m_klasIndex = x;
            for (int i = 1; i <= leerlingen && goed; ++i) {
                const CLeerling* ll = afd.GetLeerling(i);
                // One student of another home class in the group rules the line out.
                if (ll->HasVak(vak) && ll->GetCluster(vak) == k && ll->GetStamklas() != x)
                    goed = false;
            }
        }
        // There must be as many groups as home classes. The first line that passes is taken and
        // the search stops.
        if (goed && geplaatst == klassen) {
            afd.m_klassenclusterLijn = k;
            afd.m_klassenclusterMaken = true;
            break;
        }
    }

    for (int p = 1; p <= n; ++p) {
        CVak* vak = vakOp(p);
        if (!vak->IsKlassikaal()) continue;
        // Starts at cell 0, where lessons without a usable line number are. Hours are compared per
        // lesson and not added up: two classes with 3 hours each give 3, not 6, and a differing
        // lesson is only reported.
        for (int c = 0; c <= lijnen; ++c) {
            for (const auto& [les, klas] : Tabel(p, c)) {
                const auto it = m_lesUren.find(les);
                if (it == m_lesUren.end()) return std::string(Cat::LesnummerNietGevonden);
                if (vak->GetUren(periode) == 0)
                    afd.SetVakWaarde(vak, it->second);
                else if (vak->GetUren(periode) != it->second)
                    Rapport(FillPlaceholders(Cat::LesurenKlassikaalVerschillen, vak->GetNaam(),
                                             IntToString(vak->GetUren(periode))));
            }
        }
    }

    for (int p = 1; p <= n && lijnen >= 1; ++p) {
        CVak* vak = vakOp(p);
        if (vak == afd.m_stamVak || vak->GetUren(periode) != 0 || vak->NextPlace(0) != 0 ||
            vak->IsKlassikaal() || vak->IsGevlagd(1))
            continue;
        vak->Place(1);
        for (int i = 1; i <= leerlingen; ++i) {
            CLeerling* ll = afd.GetLeerling(i);
            if (ll->HasVak(vak)) ll->SetCluster(vak, 1);
        }
    }
    return std::nullopt;
}

// Works out the place of each lesson from the lesson table, then lists every teacher and room line
// of those lessons with the subject number and group.
void CKqnImport::DocentenEnLokalen(const CAfdeling& afd, CKqnAfdeling& uit) {
    const int lijnen = afd.GetAantalClusterlijnen();
    std::map<int, int> lesPlaats;
    for (int p = 0; p <= afd.GetAantalVakken(); ++p) {
        const CVak* vak = afd.m_vakken[static_cast<std::size_t>(p)];
        for (int c = 0; c <= lijnen; ++c) {
            for (const auto& [les, klas] : Tabel(p, c)) {
                int plaats = c;
                if (vak->IsKlassikaal()) {
                    // The group of a class-wide subject is its class's home class.
                    const int stamklas =
                        StamklasVan(m_klassen[static_cast<std::size_t>(klas)], lijnen);
                    // Groups count from 1, home classes from 0: H4C, index 2, becomes group 3. A
                    // class without a home class goes to group 1.
                    plaats = std::max(stamklas, 0) + 1;
                }
                // Position and group are packed into one number and taken apart below by division
                // and remainder. If kLijnen were 10, position 3 with group 2 would be 32. A lesson
                // found in several cells keeps the first.
                lesPlaats.emplace(les, p * kLijnen + plaats);
            }
        }
    }
    const auto verzamel = [&](const char* tag, std::vector<CKqnPlaatsing>& naar) {
        m_bestand.SetFilter(1, tag, -1);
        while (m_bestand.FindNext(1)) {
            const CKqnRegel& regel = m_bestand.GetRegel(1);
            const int les =
                m_bestand.GetRegel(static_cast<std::size_t>(regel.Ouder())).GetFieldInt(1);
            const auto it = lesPlaats.find(les);
            // Lessons that no chosen class has are not in the map, so their teachers and rooms are
            // left out.
            if (it == lesPlaats.end()) continue;
            const CVak* vak = afd.m_vakken[static_cast<std::size_t>(it->second / kLijnen)];
            naar.push_back({regel.GetField(2), vak->GetNummer(), it->second % kLijnen});
        }
    };
    verzamel("Ul", uit.docenten);
    verzamel("Ur", uit.lokalen);
}
