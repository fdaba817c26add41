// Teachers and rooms of a generated department.

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "bench/Generator.h"
#include "bench/Trekker.h"
#include "model/Afdeling.h"
#include "model/Vak.h"

namespace {

// The bounds of the teacher and room record and solver.
constexpr int kMaxHouders = 200;
constexpr int kMaxSlots = 50;
// A teacher's groups in this department, and home classes per teacher of a
// class-wide subject.
constexpr int kMaxGroepenDocent = 5;
constexpr int kKlassenPerDocent = 4;
// Percent of the groups a teacher of another subject takes as second subject.
constexpr int kTweedeVakProcent = 35;
constexpr int kVastProcent = 10;
constexpr unsigned kSeedMenger = 0x9E37u;

// The groups a holder slot of the subject may take: its lines, or the home
// classes 1..K of a class-wide subject.
std::vector<int> GroepenVan(const CAfdeling& afd, const CVak& vak) {
    std::vector<int> groepen;
    if (vak.IsKlassikaal()) {
        for (int k = 1; k <= afd.GetAantalStamklassen(); ++k) groepen.push_back(k);
    } else {
        for (int l = vak.NextPlace(0); l != 0; l = vak.NextPlace(l)) groepen.push_back(l);
    }
    return groepen;
}

// A holder being built: the lines it is busy on (class-wide groups meet
// nothing, so they take no line).
struct Werk {
    BenchHouder houder;
    std::array<bool, kMatrixLijnen> bezet{};
    std::set<int> vakken;
    int soort = 0;  // rooms only

    int Last() const { return static_cast<int>(houder.vakken.size()); }
    bool Vrij(const CVak& vak, int groep) const {
        if (Last() >= kMaxSlots) return false;
        return vak.IsKlassikaal() || !bezet[static_cast<std::size_t>(groep)];
    }
    void Neem(const CVak& vak, int groep) {
        houder.vakken.push_back(vak.GetNummer());
        houder.geplant.push_back(groep);
        if (!vak.IsKlassikaal()) bezet[static_cast<std::size_t>(groep)] = true;
        vakken.insert(vak.GetNummer());
    }
};

// Codes as teachers' initials: consonant, vowel, consonant; unique.
std::string NieuweDocentCode(Trekker& r, std::set<std::string>& gebruikt) {
    static constexpr char kMedeklinkers[] = "BDFGHJKLMNPRSTVWZ";
    static constexpr char kKlinkers[] = "AEIOU";
    for (;;) {
        std::string code;
        code += kMedeklinkers[r.Int(sizeof kMedeklinkers - 1)];
        code += kKlinkers[r.Int(sizeof kKlinkers - 1)];
        code += kMedeklinkers[r.Int(sizeof kMedeklinkers - 1)];
        if (gebruikt.insert(code).second) return code;
    }
}

// Cluster subjects with the most groups first, then the class-wide ones.
std::vector<const CVak*> VakkenInOrde(const CAfdeling& afd) {
    std::vector<const CVak*> vakken;
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        const CVak* v = afd.m_vakken[static_cast<std::size_t>(a)];
        if (v != afd.m_stamVak && !GroepenVan(afd, *v).empty()) vakken.push_back(v);
    }
    std::stable_sort(vakken.begin(), vakken.end(), [&](const CVak* a, const CVak* b) {
        if (a->IsKlassikaal() != b->IsKlassikaal()) return !a->IsKlassikaal();
        return GroepenVan(afd, *a).size() > GroepenVan(afd, *b).size();
    });
    return vakken;
}

void VulVast(const CAfdeling& afd, bool klassikaal, Trekker& r, const std::vector<Werk>& werk,
             BenchHouders& uit) {
    for (const Werk& w : werk) {
        uit.houders.push_back(w.houder);
        for (std::size_t s = 0; s < w.houder.vakken.size(); ++s) {
            // Drawn for every slot, so the variant changes nothing else.
            const bool vast = r.Procent(kVastProcent);
            if (vast && (klassikaal || !afd.VindVakNummer(w.houder.vakken[s])->IsKlassikaal()))
                uit.vast.push_back({w.houder.vakken[s], w.houder.geplant[s], w.houder.code});
        }
    }
}

void MaakDocenten(const CAfdeling& afd, bool vastKlassikaal, Trekker& r, BenchHouders& uit) {
    std::vector<Werk> werk;
    werk.reserve(kMaxHouders);  // the pointers below stay valid
    std::set<std::string> codes;
    auto nieuw = [&]() -> Werk* {
        if (static_cast<int>(werk.size()) >= kMaxHouders) return nullptr;
        werk.emplace_back();
        werk.back().houder.code = NieuweDocentCode(r, codes);
        return &werk.back();
    };
    for (const CVak* v : VakkenInOrde(afd)) {
        const std::vector<int> groepen = GroepenVan(afd, *v);
        if (v->IsKlassikaal()) {
            // A few home classes per teacher, now and then a teacher of a
            // cluster subject with room left.
            for (std::size_t i = 0; i < groepen.size(); i += kKlassenPerDocent) {
                const auto tot = std::min(groepen.size(), i + kKlassenPerDocent);
                const int n = static_cast<int>(tot - i);
                Werk* w = nullptr;
                if (r.Procent(kTweedeVakProcent)) {
                    std::vector<Werk*> kandidaten;
                    for (Werk& x : werk)
                        if (x.vakken.size() < 2 && x.Last() + n <= kMaxGroepenDocent)
                            kandidaten.push_back(&x);
                    if (!kandidaten.empty())
                        w = kandidaten[static_cast<std::size_t>(
                            r.Int(static_cast<int>(kandidaten.size())))];
                }
                if (!w) w = nieuw();
                if (!w) return;
                for (std::size_t j = i; j < tot; ++j) w->Neem(*v, groepen[j]);
            }
            continue;
        }
        for (int l : groepen) {
            // The subject's own teachers first, the least loaded one.
            Werk* w = nullptr;
            for (Werk& x : werk)
                if (x.vakken.count(v->GetNummer()) && x.Last() < kMaxGroepenDocent &&
                    x.Vrij(*v, l) && (!w || x.Last() < w->Last()))
                    w = &x;
            if (!w && r.Procent(kTweedeVakProcent)) {
                std::vector<Werk*> kandidaten;
                for (Werk& x : werk)
                    if (x.vakken.size() < 2 && x.Last() < kMaxGroepenDocent - 1 && x.Vrij(*v, l))
                        kandidaten.push_back(&x);
                if (!kandidaten.empty())
                    w = kandidaten[static_cast<std::size_t>(
                        r.Int(static_cast<int>(kandidaten.size())))];
            }
            if (!w) w = nieuw();
            if (!w) {
                // The record is full: whoever is free on the line.
                for (Werk& x : werk)
                    if (x.Vrij(*v, l) && (!w || x.Last() < w->Last())) w = &x;
            }
            if (w) w->Neem(*v, l);
        }
    }
    VulVast(afd, vastKlassikaal, r, werk, uit);
}

enum Soort { kAlgemeen, kPracticum, kGym, kAtelier, kMuziek, kIct };

// The kind of room a subject is taught in, by its name without the number
// of its name cycle.
Soort SoortVan(const CVak& vak) {
    std::string naam = vak.GetNaam();
    while (!naam.empty() && naam.back() >= '0' && naam.back() <= '9') naam.pop_back();
    for (const char* n : {"nat", "sch", "bio", "nlt", "anw"})
        if (naam == n) return kPracticum;
    if (naam == "lo" || naam == "bsm") return kGym;
    for (const char* n : {"kua", "dra", "ckv"})
        if (naam == n) return kAtelier;
    if (naam == "muz") return kMuziek;
    if (naam == "inf") return kIct;
    return kAlgemeen;
}

std::string LokaalCode(Soort soort, int volgnummer) {
    static constexpr std::array<const char*, 6> kStam = {"", "PRA", "GYM", "ATE", "MUZ", "ICT"};
    if (soort == kAlgemeen)  // floors of twenty rooms: 101..120, 201..
        return std::to_string(100 * (1 + volgnummer / 20) + 1 + volgnummer % 20);
    return kStam[static_cast<std::size_t>(soort)] + std::to_string(volgnummer + 1);
}

void MaakLokalen(const CAfdeling& afd, bool vastKlassikaal, Trekker& r, BenchHouders& uit) {
    std::vector<Werk> werk;
    werk.reserve(kMaxHouders);  // the pointers below stay valid
    std::array<int, 6> aantal{};
    auto nieuw = [&](Soort soort) -> Werk* {
        if (static_cast<int>(werk.size()) >= kMaxHouders) return nullptr;
        werk.emplace_back();
        werk.back().soort = soort;
        werk.back().houder.code = LokaalCode(soort, aantal[static_cast<std::size_t>(soort)]++);
        return &werk.back();
    };
    // The home classes' own rooms come first: class h has room h.
    const int klassen = afd.GetAantalStamklassen();
    for (int k = 0; k < klassen; ++k)
        if (!nieuw(kAlgemeen)) break;
    const int thuis = static_cast<int>(werk.size());

    for (const CVak* v : VakkenInOrde(afd)) {
        const Soort soort = SoortVan(*v);
        for (int g : GroepenVan(afd, *v)) {
            Werk* w = nullptr;
            if (v->IsKlassikaal() && soort == kAlgemeen && g <= thuis &&
                werk[static_cast<std::size_t>(g - 1)].Vrij(*v, g)) {
                w = &werk[static_cast<std::size_t>(g - 1)];
            } else {
                // A room of the kind that has the subject already, else the
                // emptiest one of the kind.
                for (Werk& x : werk) {
                    if (x.soort != soort || !x.Vrij(*v, g)) continue;
                    const bool heeft = x.vakken.count(v->GetNummer()) > 0;
                    const bool wHeeft = w && w->vakken.count(v->GetNummer()) > 0;
                    if (!w || (heeft && !wHeeft) || (heeft == wHeeft && x.Last() < w->Last()))
                        w = &x;
                }
            }
            if (!w) w = nieuw(soort);
            if (!w)
                for (Werk& x : werk)
                    if (x.Vrij(*v, g) && (!w || x.Last() < w->Last())) w = &x;
            if (w) w->Neem(*v, g);
        }
    }
    // Rooms nobody uses are left out.
    werk.erase(std::remove_if(werk.begin(), werk.end(),
                              [](const Werk& w) { return w.houder.vakken.empty(); }),
               werk.end());
    VulVast(afd, vastKlassikaal, r, werk, uit);
}

}  // namespace

void MaakHouders(const CAfdeling& afd, unsigned seed, bool vastKlassikaal, BenchHouders& docenten,
                 BenchHouders& lokalen) {
    // Kept apart from the department's own draws.
    Trekker r(seed * kSeedMenger + 11u);
    docenten = BenchHouders();
    lokalen = BenchHouders();
    MaakDocenten(afd, vastKlassikaal, r, docenten);
    MaakLokalen(afd, vastKlassikaal, r, lokalen);
}
