/*
 * Writes a department to a byte sink as tab-separated text, in one pass and without changing the
 * department. SchrijfWpx emits the sections in a fixed order, with a separator line after the
 * subjects, the students and the plan, even when a section is empty. The subject list is built
 * once and serves both the subject section and the student columns, so the two orders agree. All
 * output goes through one small stream that remembers a failed write, and its state becomes the
 * return value.
 */
#include "exchange/WpxSchrijver.h"

#include <vector>

#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/TekstHulp.h"
#include "platform/Archive.h"

namespace {

constexpr char kTab = '\t';
constexpr char kRegelEinde[] = "\r\n";
constexpr char kScheiding[] = "####\r\n";

// Failure is sticky: after one failed write nothing more reaches the sink, so callers can chain
// output and test Ok() once at the end. Empty text never reaches the sink.
class Uit {
  public:
    explicit Uit(ByteSink& sink) : m_sink(sink) {}
    Uit& operator<<(std::string_view s) {
        if (m_ok && !s.empty()) m_ok = m_sink.Write(s.data(), s.size());
        return *this;
    }
    Uit& operator<<(char c) { return *this << std::string_view(&c, 1); }
    bool Ok() const { return m_ok; }

  private:
    ByteSink& m_sink;
    bool m_ok = true;
};

std::string VakNaam(const CAfdeling& afd, int nummer) {
    const CVak* vak = afd.VindVakNummer(nummer);
    return vak ? vak->GetNaam() : std::string();
}

// Slots count from 1, and the home-class subject is left out because its groups are written as the
// heading line and as each student's class number.
std::vector<const CVak*> Vakken(const CAfdeling& afd) {
    std::vector<const CVak*> vakken;
    for (int s = 1; s <= afd.GetAantalVakken(); ++s) {
        const CVak* vak = afd.GetVakOpPositie(s);
        if (vak != afd.m_stamVak) vakken.push_back(vak);
    }
    return vakken;
}

void SchrijfKoppelingen(Uit& uit, const CAfdeling& afd, const CKoppelTabel* tabel,
                        std::string_view soort) {
    // The identical table may be absent, which writes no lines.
    if (!tabel) return;
    for (int k = 1; k <= tabel->GetAantal(); ++k) {
        const CKoppel& a = tabel->GetEerste(k);
        const CKoppel& b = tabel->GetTweede(k);
        uit << soort << kTab << VakNaam(afd, a.vak) << DigitToChar(a.lijn) << kTab
            << VakNaam(afd, b.vak) << DigitToChar(b.lijn) << kRegelEinde;
    }
}

}  // namespace

bool SchrijfWpx(const CWpxBron& bron, ByteSink& sink) {
    const CAfdeling& afd = bron.afdeling;
    Uit uit(sink);
    const bool heeftStam = afd.m_stamVak != nullptr;
    // Without a home-class subject the count is 0: the heading line stays empty and class-wide
    // subjects get no groups.
    const int klassen = heeftStam ? afd.GetAantalStamklassen() : 0;
    for (int i = 0; i < klassen; ++i)
        uit << bron.afdelingNaam << static_cast<char>('A' + i) << kTab;
    uit << kRegelEinde;

    const std::vector<const CVak*> vakken = Vakken(afd);
    for (const CVak* vak : vakken) {
        uit << vak->GetNaam() << kTab;
        std::vector<int> groepen;
        if (vak->IsKlassikaal()) {
            uit << "klassikaal";
            for (int g = 1; g <= klassen; ++g) groepen.push_back(g);
        } else {
            // NextPlace(0) gives the first line in use and 0 ends the walk.
            for (int l = vak->NextPlace(0); l != 0; l = vak->NextPlace(l)) {
                uit << DigitToChar(l) << kTab;
                groepen.push_back(l);
            }
        }
        uit << kRegelEinde;
        // A class-wide group's size is its home class's.
        const int maatVak =
            vak->IsKlassikaal() && afd.m_stamVak ? afd.m_stamVak->GetNummer() : vak->GetNummer();
        // All code pairs come before all size pairs: two groups give teacher, room, teacher, room,
        // then optimum, maximum, optimum, maximum.
        for (int g : groepen)
            uit << bron.docentCode(vak->GetNummer(), g) << kTab
                << bron.lokaalCode(vak->GetNummer(), g) << kTab;
        for (int g : groepen)
            uit << IntToString(afd.m_optima(maatVak, g)) << kTab
                << IntToString(afd.m_maxima(maatVak, g)) << kTab;
        uit << kRegelEinde;
    }
    uit << kScheiding;

    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        uit << ll.m_nummer << kTab << IntToString(heeftStam ? ll.GetStamklas() : 0) << kTab;
        for (const CVak* vak : vakken) {
            const int cluster = ll.HasVak(vak) ? ll.GetCluster(vak) : 0;
            // An absent subject or cluster 0 leaves the field empty, but its tab is still written
            // to keep later columns aligned.
            if (cluster != 0) uit << DigitToChar(cluster);
            uit << kTab;
        }
        uit << kRegelEinde;
    }
    uit << kScheiding;

    if (bron.plan && bron.plan->probleem) {
        const RestPlan& plan = *bron.plan;
        const int uren = plan.GetAantalUren();
        const int perioden = afd.GetAantalPerioden();
        // One row more than there are hours, since q may run from 0 up to and including uren.
        std::vector<std::vector<std::string>> tabel(static_cast<std::size_t>(uren) + 1,
                                                    std::vector<std::string>(perioden));
        for (int h = 1; h <= uren; ++h) {
            const int q = plan.GetQuarp(h);
            const RestCluster* cluster = plan.probleem->GetUurCluster(h);
            // Skips hours without a cluster and keeps q within the table's rows.
            if (!cluster || q < 0 || q > uren) continue;
            for (int b = 0; b < perioden; ++b)
                for (const int k : cluster->GetGroepen(b))
                    tabel[static_cast<std::size_t>(q)][static_cast<std::size_t>(b)] +=
                        VakNaam(afd, plan.probleem->GetGroep(k).vakNummer) +
                        DigitToChar(cluster->m_lijn) + ";";
        }
        // Hours with q 1, 1 and 3 fill rows 1 and 3; rows 0 and 2 are dropped, so a line's
        // position does not tell its q.
        for (const std::vector<std::string>& rij : tabel) {
            bool leeg = true;
            for (const std::string& cel : rij) leeg = leeg && cel.empty();
            if (leeg) continue;
            for (const std::string& cel : rij) uit << cel << kTab;
            uit << kRegelEinde;
        }
    }
    uit << kScheiding;

    SchrijfKoppelingen(uit, afd, &afd.m_doorsnedeKoppelingen, "disjoint");
    SchrijfKoppelingen(uit, afd, afd.m_identiekKoppelingen.get(), "identical");
    return uit.Ok();
}
