#include "bench/Generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "bench/Trekker.h"
#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/Vak.h"

namespace {

// One size of department. Package sizes count cluster subjects (the home-class
// subject comes on top).
struct Maat {
    const char* id;
    int leerlingen;
    int clustervakken;
    int klassikaal;
    int lijnen;
    int perioden;
    int pakketMin;
    int pakketMax;
    int stamklassen;
    int profielen;
    int kernvakken;
    int maxBreedte;  // "Maximale totale r.b. per periode", every period
    // "Gebruik turbo", waiting time 0: the normal count of R2 and L runs to
    // minutes (variant "normaal" switches it off).
    bool turbo;
    int doorsnede;  // links of the variant "links"
    int identiek;
    int maxGroepen;  // groups of one subject
};

constexpr std::array<Maat, 4> kMaten = {{
    {.id = "S",
     .leerlingen = 30,
     .clustervakken = 6,
     .klassikaal = 1,
     .lijnen = 4,
     .perioden = 1,
     .pakketMin = 3,
     .pakketMax = 4,
     .stamklassen = 2,
     .profielen = 2,
     .kernvakken = 2,
     .maxBreedte = 40,
     .turbo = false,
     .doorsnede = 3,
     .identiek = 1,
     .maxGroepen = 2},
    {.id = "R1",
     .leerlingen = 220,
     .clustervakken = 26,
     .klassikaal = 4,
     .lijnen = 11,
     .perioden = 3,
     .pakketMin = 7,
     .pakketMax = 8,
     .stamklassen = 8,
     .profielen = 4,
     .kernvakken = 3,
     .maxBreedte = 50,
     .turbo = false,
     .doorsnede = 20,
     .identiek = 10,
     .maxGroepen = 5},
    {.id = "R2",
     .leerlingen = 500,
     .clustervakken = 50,
     .klassikaal = 5,
     .lijnen = 18,
     .perioden = 4,
     .pakketMin = 8,
     .pakketMax = 10,
     .stamklassen = 18,
     .profielen = 6,
     .kernvakken = 4,
     .maxBreedte = 84,
     .turbo = true,
     .doorsnede = 40,
     .identiek = 20,
     .maxGroepen = 5},
    {.id = "L",
     .leerlingen = 1000,
     .clustervakken = 114,
     .klassikaal = 5,
     .lijnen = 61,
     .perioden = 4,
     .pakketMin = 12,
     .pakketMax = 15,
     .stamklassen = 36,
     .profielen = 10,
     .kernvakken = 5,
     .maxBreedte = 250,
     .turbo = true,
     .doorsnede = 80,
     .identiek = 40,
     .maxGroepen = 8},
}};

// Students per group the scheme is planned for, and the room a planted
// group keeps below its maximum.
constexpr double kGroepsgrootte = 27.0;
constexpr int kMarge = 2;
// Share of students (percent) that copy an earlier student's wish, which is
// what keeps the number of distinct packages realistic.
constexpr int kKopieerKans = 45;
// Percent of students whose package is spoilt on purpose (at least one).
constexpr int kVerstoordProcent = 2;
// Search budget of one student's planted placement.
constexpr int kKnoopLimiet = 4000;
// The snapshot of the old program held 61 subjects; L has one student above.
constexpr int kVeelVakken = 62;
// The alternatives class of L's clash pair.
constexpr int kClashKlasse = 1000;

constexpr std::array<const char*, 30> kVakNamen = {
    "wisA", "wisB", "wisC", "wisD", "nat", "sch", "bio", "eco", "m&o", "ges",
    "aar",  "fra",  "dui",  "lat",  "gri", "inf", "bsm", "kua", "muz", "dra",
    "fil",  "nlt",  "maw",  "o&o",  "spa", "chi", "ara", "tur", "kcv", "anw"};
constexpr std::array<const char*, 5> kKlassikaleNamen = {"ne", "en", "lo", "maat", "ckv"};
constexpr std::array<int, 5> kKlassikaleUren = {3, 3, 2, 1, 2};
constexpr std::array<const char*, 12> kAchternamen = {"de Vries", "Jansen", "Bakker",  "Visser",
                                                      "Smit",     "Meijer", "de Boer", "Mulder",
                                                      "Bos",      "Vos",    "Peters",  "Hendriks"};
constexpr std::array<const char*, 12> kVoornamen = {"Emma",  "Daan",  "Sophie", "Lucas",
                                                    "Julia", "Sem",   "Tess",   "Finn",
                                                    "Anna",  "Milan", "Lotte",  "Noah"};

// The variants; several may be combined.
const std::vector<std::string> kVariantNamen = {
    // 20% of the students with kans 50.
    "kans50",
    // 10% of the students pinned to one of their planted groups.
    "pins",
    // Doorsnede and identiek links (R1: 20 and 10), all met by the planted
    // placement.
    "links",
    // Class cluster on; one line planted with one group per home class.
    "klassencluster",
    // Two marked lines, "Strafpunten leerlingen in gemarkeerde leegloop" 10.
    "marked",
    // "Gebruik turbo" with waiting time 0 s or 5 s, or off (R2 and L have it
    // on with 0 s).
    "turbo0",
    "turbo5",
    "normaal",
    // Turbo thoroughness 1 or 100 (50 otherwise).
    "grondig1",
    "grondig100",
    // 20 periods.
    "p20",
    // Every student pinned to its home class.
    "stamvast",
    // Fixed teacher and room codes also on class-wide groups (otherwise on
    // cluster groups only).
    "vastklassikaal",
};

struct Identiek {
    int vakA, lijnA, vakB, lijnB;  // cluster subject indices
};

// The generator's working state; cluster subjects go by index 0..C-1.
class Bouwer {
  public:
    Bouwer(const Maat& maat, const BenchOpties& opties, BenchInstantie& uit)
        : m_maat(maat), m_opties(opties), m_uit(uit), m_r(opties.seed) {}

    void Bouw();

  private:
    bool Variant(const char* naam) const {
        return std::find(m_opties.varianten.begin(), m_opties.varianten.end(), naam) !=
               m_opties.varianten.end();
    }
    void ZetInstellingen();
    void MaakVakken();
    void MaakWensen();
    void PlantGroepen();
    void MaakIdentiek();
    void MaakLeerlingen();
    bool PlaatsLeerling(int leerling, const std::vector<int>& wens, int k, int stamklas);
    bool Dfs(std::size_t i);
    bool IdentiekOk(int v, int l) const;
    // Takes v and its alternatives out of a weight table.
    void SluitUit(std::vector<double>& gewichten, int v) const;
    // No alternative of v in the student's package so far.
    bool Verenigbaar(int v) const;
    void Verstoor();
    void MaakVeelVakkenLeerling();
    void MaakDoorsneden();
    void MaakPins();
    void ZetMaxima();
    void ZetNormen();
    int Capaciteit(int v, int l) const;

    const Maat& m_maat;
    const BenchOpties& m_opties;
    BenchInstantie& m_uit;
    Trekker m_r;
    CAfdeling* m_afd = nullptr;

    int m_n = 0;               // students
    int m_c = 0;               // cluster subjects
    int m_lijnen = 0;          // cluster lines
    int m_h = 0;               // home classes
    int m_k = 0;               // planted class-cluster line, 0 = none
    std::vector<CVak*> m_vak;  // cluster subjects
    std::vector<double> m_populariteit;
    // Per subject: its class of alternatives (at most one per package); -1 none.
    std::vector<int> m_uitsluiting;
    std::vector<std::vector<int>> m_kern;  // per profile
    std::vector<double> m_profielGewicht;
    std::vector<std::vector<int>> m_wens;  // per student 0..n-1
    std::vector<int> m_wensGrootte;
    std::vector<double> m_vraag;
    std::vector<std::vector<double>> m_samen;
    std::vector<int> m_groepen;
    std::vector<std::vector<int>> m_lijnenVan;  // planted lines per subject
    std::vector<int> m_kVakken;                 // per home class, the subject on K
    std::vector<std::vector<int>> m_belasting;  // [subject][line] planted students
    std::vector<std::vector<Identiek>> m_identiekVan;
    int m_clashA = -1, m_clashB = -1;  // L: two single groups on one line

    // One student's search.
    std::vector<int> m_orde;
    std::vector<std::vector<int>> m_keuzes;  // per entry of m_orde
    std::vector<int> m_lijnVan;
    std::vector<char> m_inPakket;
    std::array<bool, kMatrixLijnen> m_bezet{};
    int m_knopen = 0;
};

void Bouwer::ZetInstellingen() {
    CAfdeling& a = *m_afd;
    // Every option of the quality measure and the assignment, stated here so
    // that a run never depends on a default elsewhere.
    a.m_klassenclusterMaken = Variant("klassencluster");
    a.m_klassenclusterLijnVast = false;
    a.m_klassenclusterLijn = 0;
    a.m_gebruikTurbo =
        (m_maat.turbo || Variant("turbo0") || Variant("turbo5")) && !Variant("normaal");
    a.m_turboWachttijd = Variant("turbo5") ? 5 : 0;
    a.m_turboGrondigheid = Variant("grondig1") ? 1 : Variant("grondig100") ? 100 : 50;
    a.m_strafLeegloopKlassencluster = 20;
    a.m_strafGeenKlassencluster = 100000;
    a.m_stamklasKoppelVak = 0;
    a.m_faktorKlassencluster = 2;
    a.m_absoluutMaximum = false;
    a.m_faktorMaximum = 100;
    a.m_maxNietIndeelbaar = 0;
    a.m_maxBreedte.Fill(static_cast<std::uint16_t>(m_maat.maxBreedte));
    a.m_faktorBreedte.Fill(50);
    a.m_faktorOverschrijdingBreedte.Fill(5000);
    a.m_faktorNettoBruto = 500;
    a.m_faktorOptimum = 1;
    a.m_strafNietIngedeeld = 1000;
    a.m_zoektijd = 5;
    a.m_zoektijdAangeslagen = 5;
    a.m_nietIndeelbaarAanpassen = true;
    a.m_aangeslagen = false;
    a.m_standaardMaximum = 30;
    a.m_strafGemarkeerdeLeegloop = Variant("marked") ? 10 : 0;
    a.InvalidateSort();
}

void Bouwer::MaakVakken() {
    CAfdeling& a = *m_afd;
    const int perioden = a.GetAantalPerioden();
    for (int i = 0; i < m_maat.klassikaal; ++i) {
        const auto j = static_cast<std::size_t>(i) % kKlassikaleNamen.size();
        CVak* v = a.AddVakNaam(kKlassikaleNamen[j]);
        v->ClearPlacement();
        for (int t = 0; t < perioden; ++t) a.SetVakPeriodeWaarde(v, kKlassikaleUren[j], t);
    }
    for (int i = 0; i < m_c; ++i) {
        const auto j = static_cast<std::size_t>(i) % kVakNamen.size();
        std::string naam = kVakNamen[j];
        if (i >= static_cast<int>(kVakNamen.size()))
            naam += std::to_string(i / static_cast<int>(kVakNamen.size()) + 1);
        CVak* v = a.AddVakNaam(naam);
        m_vak.push_back(v);
        static constexpr std::array<int, 4> kBasis = {2, 3, 3, 4};
        const int basis = kBasis[static_cast<std::size_t>(m_r.Int(4))];
        std::vector<int> uren(static_cast<std::size_t>(perioden), basis);
        if (perioden > 1) {
            for (int& u : uren)
                if (m_r.Int(5) == 0) u = std::clamp(u + (m_r.Int(2) ? 1 : -1), 1, 4);
            // Now and then a subject that is not taught in one period.
            if (m_r.Int(10) == 0) uren[static_cast<std::size_t>(m_r.Int(perioden))] = 0;
        }
        for (int t = 0; t < perioden; ++t)
            a.SetVakPeriodeWaarde(v, uren[static_cast<std::size_t>(t)], t);
        // Popular subjects first, with some noise.
        m_populariteit.push_back((0.5 + m_r.Int(100) / 100.0) / (1.0 + 0.05 * i));
        // wisA, wisB and wisC of one name cycle are alternatives, where there
        // are subjects enough to choose from.
        const bool alternatief = j < 3 && m_c >= 20;
        m_uitsluiting.push_back(alternatief ? i / static_cast<int>(kVakNamen.size()) : -1);
    }
    if (m_maat.id == std::string("L")) {
        // The two least popular subjects: one group each on the same line,
        // taught in every period, so that a student taking both has no
        // placement and finds that out at once.
        m_clashA = m_c - 2;
        m_clashB = m_c - 1;
        m_uitsluiting[static_cast<std::size_t>(m_clashA)] = kClashKlasse;
        m_uitsluiting[static_cast<std::size_t>(m_clashB)] = kClashKlasse;
        for (int v : {m_clashA, m_clashB})
            for (int t = 0; t < perioden; ++t)
                a.SetVakPeriodeWaarde(m_vak[static_cast<std::size_t>(v)], 2, t);
    }
}

void Bouwer::SluitUit(std::vector<double>& gewichten, int v) const {
    gewichten[static_cast<std::size_t>(v)] = 0.0;
    const int klasse = m_uitsluiting[static_cast<std::size_t>(v)];
    if (klasse < 0) return;
    for (std::size_t w = 0; w < gewichten.size(); ++w)
        if (m_uitsluiting[w] == klasse) gewichten[w] = 0.0;
}

bool Bouwer::Verenigbaar(int v) const {
    const int klasse = m_uitsluiting[static_cast<std::size_t>(v)];
    if (klasse < 0) return true;
    for (std::size_t w = 0; w < m_inPakket.size(); ++w)
        if (m_inPakket[w] && m_uitsluiting[w] == klasse) return false;
    return true;
}

void Bouwer::MaakWensen() {
    const int q = m_maat.profielen;
    const int pool = std::max(m_maat.kernvakken * 2, m_c * 2 / 5);
    for (int p = 0; p < q; ++p) {
        std::vector<double> w(m_populariteit.begin(), m_populariteit.begin() + pool);
        std::vector<int> kern;
        for (int j = 0; j < m_maat.kernvakken; ++j) {
            const int v = m_r.Gewogen(w);
            if (v < 0) break;
            kern.push_back(v);
            SluitUit(w, v);
        }
        m_kern.push_back(kern);
        m_profielGewicht.push_back(1.0 + m_r.Int(100) / 50.0);
    }
    m_vraag.assign(static_cast<std::size_t>(m_c), 0.0);
    m_samen.assign(static_cast<std::size_t>(m_c),
                   std::vector<double>(static_cast<std::size_t>(m_c), 0.0));
    for (int i = 0; i < m_n; ++i) {
        if (i > 0 && m_r.Procent(kKopieerKans)) {
            const auto bron = static_cast<std::size_t>(m_r.Int(i));
            m_wens.push_back(m_wens[bron]);
            m_wensGrootte.push_back(m_wensGrootte[bron]);
        } else {
            const int k = m_maat.pakketMin + m_r.Int(m_maat.pakketMax - m_maat.pakketMin + 1);
            const auto p = static_cast<std::size_t>(m_r.Gewogen(m_profielGewicht));
            std::vector<int> wens(
                m_kern[p].begin(),
                m_kern[p].begin() + std::min<int>(k, static_cast<int>(m_kern[p].size())));
            std::vector<double> w = m_populariteit;
            for (int v : wens) SluitUit(w, v);
            while (static_cast<int>(wens.size()) < k) {
                const int v = m_r.Gewogen(w);
                if (v < 0) break;
                wens.push_back(v);
                SluitUit(w, v);
            }
            m_wens.push_back(wens);
            m_wensGrootte.push_back(k);
        }
        const std::vector<int>& wens = m_wens.back();
        for (int v : wens) {
            m_vraag[static_cast<std::size_t>(v)] += 1.0;
            for (int w : wens)
                if (w != v)
                    m_samen[static_cast<std::size_t>(v)][static_cast<std::size_t>(w)] += 1.0;
        }
    }
}

void Bouwer::PlantGroepen() {
    const auto C = static_cast<std::size_t>(m_c);
    m_groepen.assign(C, 1);
    for (std::size_t v = 0; v < C; ++v)
        m_groepen[v] = std::clamp(static_cast<int>(std::ceil(m_vraag[v] / kGroepsgrootte)), 1,
                                  std::max(1, std::min(m_maat.maxGroepen, m_lijnen - 1)));
    m_lijnenVan.assign(C, {});
    std::vector<std::vector<int>> opLijn(static_cast<std::size_t>(m_lijnen + 1));
    std::vector<double> last(static_cast<std::size_t>(m_lijnen + 1), 0.0);
    auto grootte = [&](std::size_t v) { return m_vraag[v] / m_groepen[v]; };
    auto zet = [&](std::size_t v, int l) {
        m_lijnenVan[v].push_back(l);
        opLijn[static_cast<std::size_t>(l)].push_back(static_cast<int>(v));
        last[static_cast<std::size_t>(l)] += grootte(v);
    };

    if (Variant("klassencluster")) {
        // The class cluster: the last line carries one group of each of the H
        // most wanted subjects and nothing else; home class h takes the h-th.
        m_k = m_lijnen;
        std::vector<int> orde(C);
        std::iota(orde.begin(), orde.end(), 0);
        std::stable_sort(orde.begin(), orde.end(), [&](int a, int b) {
            return m_vraag[static_cast<std::size_t>(a)] > m_vraag[static_cast<std::size_t>(b)];
        });
        for (int h = 0; h < m_h && h < m_c; ++h) {
            const auto v = static_cast<std::size_t>(orde[static_cast<std::size_t>(h)]);
            m_kVakken.push_back(static_cast<int>(v));
            const double rest = std::max(0.0, m_vraag[v] - static_cast<double>(m_n) / m_h);
            m_groepen[v] = std::clamp(1 + static_cast<int>(std::ceil(rest / kGroepsgrootte)), 1,
                                      std::max(1, std::min(m_maat.maxGroepen, m_lijnen - 1)));
            zet(v, m_k);
        }
    }

    std::vector<int> orde(C);
    std::iota(orde.begin(), orde.end(), 0);
    std::stable_sort(orde.begin(), orde.end(), [&](int a, int b) {
        const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
        if (m_groepen[ua] != m_groepen[ub]) return m_groepen[ua] > m_groepen[ub];
        return m_vraag[ua] > m_vraag[ub];
    });
    if (m_clashA >= 0) {
        m_groepen[static_cast<std::size_t>(m_clashA)] = 1;
        m_groepen[static_cast<std::size_t>(m_clashB)] = 1;
    }
    for (int vi : orde) {
        const auto v = static_cast<std::size_t>(vi);
        if (vi == m_clashB) continue;  // follows its partner
        const int start = 1 + m_r.Int(m_lijnen);
        while (static_cast<int>(m_lijnenVan[v].size()) < m_groepen[v]) {
            int beste = 0;
            double besteKosten = 0.0;
            for (int j = 0; j < m_lijnen; ++j) {
                const int l = 1 + (start - 1 + j) % m_lijnen;
                if (l == m_k) continue;
                const auto& op = opLijn[static_cast<std::size_t>(l)];
                if (std::find(op.begin(), op.end(), vi) != op.end()) continue;
                // Students who want both subjects, spread over the other's
                // groups, and the students the line would have too many.
                double kosten = 0.0;
                for (int w : op)
                    kosten += m_samen[v][static_cast<std::size_t>(w)] /
                              m_groepen[static_cast<std::size_t>(w)];
                kosten += 2.0 * std::max(0.0, last[static_cast<std::size_t>(l)] + grootte(v) - m_n);
                kosten += 0.001 * last[static_cast<std::size_t>(l)];
                if (beste == 0 || kosten < besteKosten) {
                    beste = l;
                    besteKosten = kosten;
                }
            }
            if (beste == 0) break;
            zet(v, beste);
            if (vi == m_clashA) zet(static_cast<std::size_t>(m_clashB), beste);
        }
    }
    for (std::size_t v = 0; v < C; ++v) {
        std::sort(m_lijnenVan[v].begin(), m_lijnenVan[v].end());
        for (int l : m_lijnenVan[v]) m_vak[v]->Place(l);
    }
    m_afd->InvalidateSort();
    m_belasting.assign(C, std::vector<int>(static_cast<std::size_t>(m_lijnen + 1), 0));
    m_identiekVan.assign(C, {});
}

int Bouwer::Capaciteit(int v, int l) const {
    if (l == m_k) return m_n;  // the class-cluster group is the home class
    return m_afd->m_maxima(m_vak[static_cast<std::size_t>(v)]->m_nummer, l) - kMarge;
}

void Bouwer::MaakIdentiek() {
    // Pairs of subjects wanted together; group i of the one is linked to
    // group i of the other where they lie on different lines.
    const int doel = m_maat.identiek;
    std::vector<std::pair<double, std::pair<int, int>>> paren;
    for (int a = 0; a < m_c; ++a)
        for (int b = a + 1; b < m_c; ++b) {
            if (a == m_clashA || a == m_clashB || b == m_clashA || b == m_clashB) continue;
            const double s = m_samen[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
            if (s > 0.0) paren.push_back({-s, {a, b}});
        }
    std::stable_sort(paren.begin(), paren.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::vector<char>> gebruikt(
        static_cast<std::size_t>(m_c),
        std::vector<char>(static_cast<std::size_t>(m_lijnen + 1), 0));
    int aantal = 0;
    for (const auto& [_, paar] : paren) {
        if (aantal >= doel) break;
        const auto [a, b] = paar;
        const auto& la = m_lijnenVan[static_cast<std::size_t>(a)];
        const auto& lb = m_lijnenVan[static_cast<std::size_t>(b)];
        // At most one link per pair: two would leave few placements.
        for (std::size_t i = 0; i < la.size() && i < lb.size(); ++i) {
            const int x = la[i], y = lb[i];
            if (x == y || x == m_k || y == m_k) continue;
            if (gebruikt[static_cast<std::size_t>(a)][static_cast<std::size_t>(x)] ||
                gebruikt[static_cast<std::size_t>(b)][static_cast<std::size_t>(y)])
                continue;
            if (!m_afd->m_identiekKoppelingen->AddKoppel(
                    m_vak[static_cast<std::size_t>(a)]->m_nummer, x,
                    m_vak[static_cast<std::size_t>(b)]->m_nummer, y))
                continue;
            gebruikt[static_cast<std::size_t>(a)][static_cast<std::size_t>(x)] = 1;
            gebruikt[static_cast<std::size_t>(b)][static_cast<std::size_t>(y)] = 1;
            m_identiekVan[static_cast<std::size_t>(a)].push_back({a, x, b, y});
            m_identiekVan[static_cast<std::size_t>(b)].push_back({b, y, a, x});
            ++aantal;
            break;
        }
    }
    m_uit.identiekKoppelingen = aantal;
    m_afd->InvalidateSort();
}

// Whether subject v may sit on line l given the rest of the student's planted
// placement, as the identiek links demand: in a linked group exactly when in
// its partner.
bool Bouwer::IdentiekOk(int v, int l) const {
    for (const Identiek& k : m_identiekVan[static_cast<std::size_t>(v)]) {
        const int w = k.vakB;
        const int lw = m_lijnVan[static_cast<std::size_t>(w)];
        if (l == k.lijnA) {
            if (!m_inPakket[static_cast<std::size_t>(w)]) return false;
            if (lw != 0 && lw != k.lijnB) return false;
        } else if (lw == k.lijnB) {
            return false;
        }
    }
    return true;
}

bool Bouwer::Dfs(std::size_t i) {
    if (++m_knopen > kKnoopLimiet) return false;
    if (i == m_orde.size()) return true;
    const int v = m_orde[i];
    const auto uv = static_cast<std::size_t>(v);
    for (int l : m_keuzes[i]) {
        if (m_bezet[static_cast<std::size_t>(l)] || !IdentiekOk(v, l)) continue;
        m_lijnVan[uv] = l;
        m_bezet[static_cast<std::size_t>(l)] = true;
        if (Dfs(i + 1)) return true;
        m_lijnVan[uv] = 0;
        m_bezet[static_cast<std::size_t>(l)] = false;
        if (m_knopen > kKnoopLimiet) return false;
    }
    return false;
}

bool Bouwer::PlaatsLeerling(int leerling, const std::vector<int>& wensIn, int k, int stamklas) {
    const auto C = static_cast<std::size_t>(m_c);
    std::vector<int> wens = wensIn;
    int kVak = -1;
    if (m_k > 0) {
        kVak = m_kVakken[static_cast<std::size_t>(stamklas) % m_kVakken.size()];
        wens.erase(std::remove(wens.begin(), wens.end(), kVak), wens.end());
    }
    // Drop wished subjects from the end (electives last) until the rest has a
    // planted placement.
    for (;;) {
        m_lijnVan.assign(C, 0);
        m_inPakket.assign(C, 0);
        m_bezet.fill(false);
        for (int v : wens) m_inPakket[static_cast<std::size_t>(v)] = 1;
        if (kVak >= 0) {
            m_inPakket[static_cast<std::size_t>(kVak)] = 1;
            m_lijnVan[static_cast<std::size_t>(kVak)] = m_k;
            m_bezet[static_cast<std::size_t>(m_k)] = true;
        }
        // Per subject the groups with room, the emptiest first so that
        // planted groups fill evenly; the subject with fewest choices first.
        m_orde = wens;
        std::vector<std::vector<int>> keuzes(C);
        for (int v : wens) {
            const auto uv = static_cast<std::size_t>(v);
            for (int l : m_lijnenVan[uv])
                if (l != m_k && m_belasting[uv][static_cast<std::size_t>(l)] < Capaciteit(v, l))
                    keuzes[uv].push_back(l);
            std::stable_sort(keuzes[uv].begin(), keuzes[uv].end(), [&](int a, int b) {
                return m_belasting[uv][static_cast<std::size_t>(a)] <
                       m_belasting[uv][static_cast<std::size_t>(b)];
            });
        }
        std::stable_sort(m_orde.begin(), m_orde.end(), [&](int a, int b) {
            return keuzes[static_cast<std::size_t>(a)].size() <
                   keuzes[static_cast<std::size_t>(b)].size();
        });
        m_keuzes.clear();
        for (int v : m_orde) m_keuzes.push_back(std::move(keuzes[static_cast<std::size_t>(v)]));
        m_knopen = 0;
        if (Dfs(0)) break;
        if (wens.empty()) return false;
        wens.pop_back();
    }
    // Fill free lines up to the package size with subjects that have room.
    int aantal = static_cast<int>(wens.size()) + (kVak >= 0 ? 1 : 0);
    std::vector<int> vrij;
    for (int l = 1; l <= m_lijnen; ++l)
        if (!m_bezet[static_cast<std::size_t>(l)]) vrij.push_back(l);
    m_r.Schud(vrij);
    for (int l : vrij) {
        if (aantal >= k) break;
        std::vector<double> w(C, 0.0);
        for (std::size_t v = 0; v < C; ++v) {
            if (m_inPakket[v] || !Verenigbaar(static_cast<int>(v))) continue;
            const auto& ls = m_lijnenVan[v];
            if (std::find(ls.begin(), ls.end(), l) == ls.end()) continue;
            const int ruimte =
                Capaciteit(static_cast<int>(v), l) - m_belasting[v][static_cast<std::size_t>(l)];
            if (ruimte <= 0) continue;
            m_inPakket[v] = 1;  // as IdentiekOk would see it
            const bool ok = IdentiekOk(static_cast<int>(v), l);
            m_inPakket[v] = 0;
            if (ok) w[v] = m_populariteit[v] * ruimte;
        }
        const int v = m_r.Gewogen(w);
        if (v < 0) continue;
        m_inPakket[static_cast<std::size_t>(v)] = 1;
        m_lijnVan[static_cast<std::size_t>(v)] = l;
        m_bezet[static_cast<std::size_t>(l)] = true;
        ++aantal;
    }

    CLeerling* ll = m_afd->GetLeerling(leerling);
    auto& geplant = m_uit.geplant[static_cast<std::size_t>(leerling)];
    geplant.push_back({m_afd->m_stamVak->m_nummer, stamklas + 1});
    for (std::size_t v = 0; v < C; ++v) {
        if (!m_inPakket[v]) continue;
        const int l = m_lijnVan[v];
        ll->AddVak(m_vak[v]);
        geplant.push_back({m_vak[v]->m_nummer, l});
        ++m_belasting[v][static_cast<std::size_t>(l)];
    }
    return true;
}

void Bouwer::MaakLeerlingen() {
    CAfdeling& a = *m_afd;
    std::vector<int> klassen(static_cast<std::size_t>(m_n));
    for (int i = 0; i < m_n; ++i) klassen[static_cast<std::size_t>(i)] = i % std::max(1, m_h);
    m_r.Schud(klassen);
    std::vector<char> half(static_cast<std::size_t>(m_n), 0);
    if (Variant("kans50")) {
        std::vector<int> idx(static_cast<std::size_t>(m_n));
        std::iota(idx.begin(), idx.end(), 0);
        m_r.Schud(idx);
        for (int i = 0; i < m_n / 5; ++i)
            half[static_cast<std::size_t>(idx[static_cast<std::size_t>(i)])] = 1;
    }
    m_uit.geplant.assign(static_cast<std::size_t>(m_n + 1), {});
    // L keeps its last slot for the student with too many subjects.
    const int gewoon = m_clashA >= 0 ? m_n - 1 : m_n;
    for (int i = 0; i < m_n; ++i) {
        const int nr = i + 1;
        const auto ui = static_cast<std::size_t>(i);
        std::string achternaam = kAchternamen[ui % kAchternamen.size()];
        achternaam += " " + std::to_string(nr);
        CLeerling* ll = a.AddLeerling(
            achternaam, kVoornamen[static_cast<std::size_t>(m_r.Int(12))], m_r.Int(2),
            "3" + std::string(1, static_cast<char>('A' + m_r.Int(6))), half[ui] ? 50 : 100);
        std::string nummer = std::to_string(nr);
        ll->m_nummer =
            "2025" + std::string(4 - std::min<std::size_t>(4, nummer.size()), '0') + nummer;
        ll->SetStamklas(klassen[ui]);
        if (nr > gewoon) continue;
        if (PlaatsLeerling(nr, m_wens[ui], m_wensGrootte[ui], klassen[ui])) ++m_uit.geplantPassend;
    }
}

void Bouwer::Verstoor() {
    // A few packages get one subject more that has no group on a line the
    // planted placement leaves free: they may or may not fit elsewhere.
    const int aantal = std::max(1, m_n * kVerstoordProcent / 100);
    std::vector<int> kandidaten;
    for (int nr = 1; nr <= m_n; ++nr)
        if (m_uit.geplant[static_cast<std::size_t>(nr)].size() > 1) kandidaten.push_back(nr);
    m_r.Schud(kandidaten);
    for (int j = 0; j < aantal && j < static_cast<int>(kandidaten.size()); ++j) {
        const int nr = kandidaten[static_cast<std::size_t>(j)];
        CLeerling* ll = m_afd->GetLeerling(nr);
        auto& geplant = m_uit.geplant[static_cast<std::size_t>(nr)];
        std::array<bool, kMatrixLijnen> bezet{};
        for (const auto& [vak, lijn] : geplant) bezet[static_cast<std::size_t>(lijn)] = true;
        std::vector<int> buiten, rest;
        for (int v = 0; v < m_c; ++v) {
            if (ll->HasVak(m_vak[static_cast<std::size_t>(v)])) continue;
            bool vrij = false;
            for (int l : m_lijnenVan[static_cast<std::size_t>(v)])
                if (!bezet[static_cast<std::size_t>(l)]) vrij = true;
            (vrij ? rest : buiten).push_back(v);
        }
        const std::vector<int>& keus = buiten.empty() ? rest : buiten;
        if (keus.empty()) continue;
        ll->AddVak(m_vak[static_cast<std::size_t>(
            keus[static_cast<std::size_t>(m_r.Int(static_cast<int>(keus.size())))])]);
        // No planted placement any more: only the home class stays.
        geplant.resize(1);
        --m_uit.geplantPassend;
        ++m_uit.verstoord;
    }
}

void Bouwer::MaakVeelVakkenLeerling() {
    if (m_clashA < 0) return;
    // The clash pair first (single groups sort before the others), then
    // subjects with several groups.
    CLeerling* ll = m_afd->GetLeerling(m_n);
    ll->AddVak(m_vak[static_cast<std::size_t>(m_clashA)]);
    ll->AddVak(m_vak[static_cast<std::size_t>(m_clashB)]);
    std::vector<int> meer, een;
    for (int v = 0; v < m_c; ++v) {
        if (v == m_clashA || v == m_clashB) continue;
        (m_groepen[static_cast<std::size_t>(v)] > 1 ? meer : een).push_back(v);
    }
    m_r.Schud(meer);
    m_r.Schud(een);
    meer.insert(meer.end(), een.begin(), een.end());
    for (int j = 0; j < kVeelVakken - 2 && j < static_cast<int>(meer.size()); ++j)
        ll->AddVak(m_vak[static_cast<std::size_t>(meer[static_cast<std::size_t>(j)])]);
    m_uit.geplant[static_cast<std::size_t>(m_n)] = {
        {m_afd->m_stamVak->m_nummer, ll->GetStamklas() + 1}};
    m_uit.veelVakkenLeerling = m_n;
}

void Bouwer::MaakDoorsneden() {
    // Pairs of groups that share students wanting both subjects but no
    // planted student: the planted placement meets every link.
    const int doel = m_maat.doorsnede;
    const auto C = static_cast<std::size_t>(m_c);
    std::vector<std::vector<std::vector<int>>> leden(
        C, std::vector<std::vector<int>>(static_cast<std::size_t>(m_lijnen + 1)));
    std::vector<std::vector<char>> neemt(C,
                                         std::vector<char>(static_cast<std::size_t>(m_n + 1), 0));
    std::vector<int> vakIndex(kMatrixVakken, -1);
    for (std::size_t v = 0; v < C; ++v) vakIndex[m_vak[v]->m_nummer] = static_cast<int>(v);
    for (int nr = 1; nr <= m_n; ++nr) {
        for (const auto& [vak, lijn] : m_uit.geplant[static_cast<std::size_t>(nr)]) {
            const int v = vakIndex[static_cast<std::size_t>(vak)];
            if (v >= 0)
                leden[static_cast<std::size_t>(v)][static_cast<std::size_t>(lijn)].push_back(nr);
        }
        const CLeerling* ll = m_afd->GetLeerling(nr);
        for (std::size_t v = 0; v < C; ++v)
            neemt[v][static_cast<std::size_t>(nr)] = ll->HasVak(m_vak[v]);
    }
    int aantal = 0;
    for (int poging = 0; poging < 20000 && aantal < doel; ++poging) {
        const auto a = static_cast<std::size_t>(m_r.Int(m_c));
        const auto b = static_cast<std::size_t>(m_r.Int(m_c));
        if (a == b || m_lijnenVan[a].empty() || m_lijnenVan[b].empty()) continue;
        const int la =
            m_lijnenVan[a]
                       [static_cast<std::size_t>(m_r.Int(static_cast<int>(m_lijnenVan[a].size())))];
        const int lb =
            m_lijnenVan[b]
                       [static_cast<std::size_t>(m_r.Int(static_cast<int>(m_lijnenVan[b].size())))];
        if (la == lb || la == m_k || lb == m_k) continue;
        const CKoppelTabel& id = *m_afd->m_identiekKoppelingen;
        if (m_afd->m_identiekMerk[m_vak[a]->m_nummer][la] ||
            m_afd->m_identiekMerk[m_vak[b]->m_nummer][lb])
            continue;
        if (id.FindKoppel(m_vak[a]->m_nummer, la, m_vak[b]->m_nummer, lb) >= 0) continue;
        if (m_afd->m_doorsnedeKoppelingen.FindKoppel(m_vak[a]->m_nummer, la, m_vak[b]->m_nummer,
                                                     lb) >= 0)
            continue;
        const auto& x = leden[a][static_cast<std::size_t>(la)];
        const auto& y = leden[b][static_cast<std::size_t>(lb)];
        bool gedeeld = false;
        for (int nr : x)
            if (std::find(y.begin(), y.end(), nr) != y.end()) gedeeld = true;
        if (gedeeld) continue;
        bool beide = false;
        for (int nr = 1; nr <= m_n && !beide; ++nr)
            beide =
                neemt[a][static_cast<std::size_t>(nr)] && neemt[b][static_cast<std::size_t>(nr)];
        if (!beide) continue;
        if (m_afd->m_doorsnedeKoppelingen.AddKoppel(m_vak[a]->m_nummer, la, m_vak[b]->m_nummer, lb))
            ++aantal;
    }
    m_uit.doorsnedeKoppelingen = aantal;
    m_afd->InvalidateSort();
}

void Bouwer::MaakPins() {
    std::vector<int> kandidaten;
    for (int nr = 1; nr <= m_n; ++nr)
        if (m_uit.geplant[static_cast<std::size_t>(nr)].size() > 1) kandidaten.push_back(nr);
    m_r.Schud(kandidaten);
    const int aantal = std::min<int>(m_n / 10, static_cast<int>(kandidaten.size()));
    for (int j = 0; j < aantal; ++j) {
        const int nr = kandidaten[static_cast<std::size_t>(j)];
        const auto& geplant = m_uit.geplant[static_cast<std::size_t>(nr)];
        // Any planted group but the home class.
        const auto& [vak, lijn] =
            geplant[1 + static_cast<std::size_t>(m_r.Int(static_cast<int>(geplant.size()) - 1))];
        if (m_afd->GetLeerling(nr)->SetVastLijn(m_afd->VindVakNummer(vak), lijn))
            ++m_uit.gepindeLeerlingen;
    }
}

void Bouwer::ZetMaxima() {
    CAfdeling& a = *m_afd;
    for (int i = 1; i <= a.m_aantalVakken; ++i)
        a.InitVakMaxima(a.m_vakken[static_cast<std::size_t>(i)]);
    // A practical subject with a smaller room on every other line: limits
    // that differ per line.
    for (CVak* v : m_vak) {
        if (v->GetNaam() != "bsm") continue;
        for (int l = 1; l <= m_lijnen; ++l)
            if (l != m_k) a.m_maxima(v->m_nummer, l) = l % 2 ? 24 : 28;
    }
    a.InvalidateSort();
}

void Bouwer::ZetNormen() {
    CAfdeling& a = *m_afd;
    for (int i = 1; i <= a.m_aantalVakken; ++i)
        a.InitVakNormen(a.m_vakken[static_cast<std::size_t>(i)]);
}

void Bouwer::Bouw() {
    const int perioden = Variant("p20") ? 20 : m_maat.perioden;
    m_n = m_maat.leerlingen;
    m_c = m_maat.clustervakken;
    m_lijnen = m_maat.lijnen;
    m_h = m_maat.stamklassen;
    m_uit.afdeling = std::make_unique<CAfdeling>(m_lijnen, std::max(20, perioden), perioden);
    m_afd = m_uit.afdeling.get();
    ZetInstellingen();
    m_afd->SetAantalStamklassen(m_h);
    MaakVakken();
    MaakWensen();
    PlantGroepen();
    // Maxima first: the planted groups keep below them.
    ZetMaxima();
    if (Variant("links")) MaakIdentiek();
    MaakLeerlingen();
    Verstoor();
    MaakVeelVakkenLeerling();
    if (Variant("links")) MaakDoorsneden();
    if (Variant("pins")) MaakPins();
    if (Variant("stamvast"))
        for (int nr = 1; nr <= m_n; ++nr) {
            CLeerling* ll = m_afd->GetLeerling(nr);
            ll->SetVastLijn(m_afd->m_stamVak, ll->GetStamklas() + 1);
        }
    if (Variant("marked")) {
        // Two lines away from the home classes and the class cluster.
        const int a = std::max(1, m_lijnen - 2);
        const int b = std::max(1, m_lijnen - 1);
        m_afd->SetLijnGemarkeerd(a, true);
        m_afd->SetLijnGemarkeerd(b, true);
    }
    ZetNormen();
    m_uit.geplantKlassencluster = m_k;
}

}  // namespace

BenchInstantie::BenchInstantie() = default;
BenchInstantie::~BenchInstantie() = default;
BenchInstantie::BenchInstantie(BenchInstantie&&) noexcept = default;
BenchInstantie& BenchInstantie::operator=(BenchInstantie&&) noexcept = default;

const std::vector<std::string>& BekendeMaten() {
    static const std::vector<std::string> maten = [] {
        std::vector<std::string> m;
        for (const Maat& x : kMaten) m.push_back(x.id);
        return m;
    }();
    return maten;
}

const std::vector<std::string>& BekendeVarianten() {
    return kVariantNamen;
}

bool Genereer(const BenchOpties& opties, BenchInstantie& uit, std::string& fout) {
    const Maat* maat = nullptr;
    for (const Maat& m : kMaten)
        if (opties.maat == m.id) maat = &m;
    if (!maat) {
        fout = "unknown size '" + opties.maat + "' (S, R1, R2 or L)";
        return false;
    }
    for (const std::string& v : opties.varianten)
        if (std::find(kVariantNamen.begin(), kVariantNamen.end(), v) == kVariantNamen.end()) {
            fout = "unknown variant '" + v + "'";
            return false;
        }
    uit = BenchInstantie();
    uit.opties = opties;
    Bouwer(*maat, opties, uit).Bouw();
    const bool vastKlassikaal = std::find(opties.varianten.begin(), opties.varianten.end(),
                                          "vastklassikaal") != opties.varianten.end();
    MaakHouders(*uit.afdeling, opties.seed, vastKlassikaal, uit.docenten, uit.lokalen);
    return true;
}

void ZetGeplant(BenchInstantie& inst, bool aan) {
    CAfdeling& a = *inst.afdeling;
    for (int nr = 1; nr <= a.GetAantalLeerlingen() && nr < static_cast<int>(inst.geplant.size());
         ++nr) {
        CLeerling* ll = a.GetLeerling(nr);
        for (const auto& [vak, lijn] : inst.geplant[static_cast<std::size_t>(nr)]) {
            CVak* v = a.VindVakNummer(vak);
            if (v == a.m_stamVak)
                ll->SetCluster(v, lijn);
            else
                ll->SetCluster(v, aan ? lijn : 0);
        }
    }
    if (a.m_klassenclusterMaken) a.m_klassenclusterLijn = aan ? inst.geplantKlassencluster : 0;
    a.InvalidateSort();
}
