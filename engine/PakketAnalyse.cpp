// The package analysis: placements checked against the hours, the subjects
// ordered, the students' hours summed and the students grouped into distinct
// packages, then every count and cost the engines read rebuilt.

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Indeler.h"
#include "engine/Kosten.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/Leerling.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "platform/UserInterface.h"

namespace {

// Brings a department's derived data up to date in one pass, and returns at once when it is
// already marked sorted. Per-student totals feed histograms, from which the department maxima are
// trimmed by the number of students allowed to stay unplaced. Students then go into a linked list
// of distinct packages, and the pin counts and per-subject lists are built from that list, so each
// package is visited once and weighted by its count. Group counts, widths and costs come last.
// Lists end at a sentinel student or at a subject on position 0, not at null.
constexpr std::size_t kMaxCheckTekst = 2000;
constexpr int kMaxUren = 300;
constexpr int kMaxVakkenPerPeriode = 60;

// Expects a real subject: the end of a student's list is a subject on position 0, so a null
// pointer would be dereferenced here.
bool IsLeeg(const CVak* v) {
    return v->m_positie == 0;
}

// Per period the students with h hours, h = 0..300.
class UrenHistogram {
  public:
    explicit UrenHistogram(int perioden)
        : m_perioden(std::max(perioden, 0)),
          m_tellers(static_cast<std::size_t>((kMaxUren + 1) * m_perioden), 0) {}
    // Does no range check, so hours must already be capped at 300. With 4 periods, 2 hours in
    // period 1 is slot 2 * 4 + 1 = 9.
    int& operator()(int uren, int t) {
        return m_tellers[static_cast<std::size_t>(uren * m_perioden + t)];
    }

  private:
    int m_perioden;
    std::vector<int> m_tellers;
};

}  // namespace

void CIndeler::SortPakketten() {
    CAfdeling& afd = m_afd;
    if (afd.m_gesorteerd) return;
    const double begin = NuMs();
    // Set first: nothing below may clear it, or the sorted checks further on
    // would end the program.
    afd.m_gesorteerd = true;
    const int n = afd.GetAantalLeerlingen();

    // The subject lists are rebuilt below, so the check walks the subjects by
    // slot rather than the students' old lists.
    std::string check;
    for (int i = 1; i <= n; ++i) check += afd.GetLeerling(i)->CheckIndeling();
    if (!check.empty()) {
        // The limit counts bytes, so the cut can fall in the middle of a line.
        if (check.size() > kMaxCheckTekst) {
            check.resize(kMaxCheckTekst);
            check += " ... ";
            check += Cat::Enzovoort;
        }
        TheUserInterface().ShowMessage(Cat::UrenWijzigingIndelingVerwijderd + check);
    }

    afd.SortVakken(afd.m_aangeslagen, m_ctx.GetRandom());

    const int perioden = afd.m_maxLeerlingUren.PeriodCount();
    UrenHistogram urenHistogram(perioden);
    std::vector<int> vakHistogram(kMaxVakkenPerPeriode + 2, 0);
    afd.m_maxLeerlingUren.Clear();
    afd.m_maxVakkenPerLeerling = 0;
    bool teVeelUren = false;
    bool teVeelVakken = false;

    for (int i = 1; i <= n; ++i) {
        CLeerling& ll = *afd.GetLeerling(i);
        ll.MaakVakLijst();
        // The sums are built up with += below, so a total left from an earlier pass would be
        // counted again.
        ll.m_lesUren.Clear();
        ll.m_totaalUren.Clear();
        for (CVak* v = ll.m_eersteVak; !IsLeeg(v); v = ll.GetVolgendVak(v)) {
            if (!v->IsKlassikaal()) ll.m_lesUren += v->m_uren.ToMask();
            ll.m_totaalUren += v->m_uren;
        }
        // Class-wide subjects are left out of this peak, while the hour totals include them.
        int s = ll.m_lesUren.Max();
        // Must come before the histogram is filled, because the capped hours serve as its index.
        if (ll.m_totaalUren.ClampMax(kMaxUren)) teVeelUren = true;
        if (s > kMaxVakkenPerPeriode) {
            teVeelVakken = true;
            s = kMaxVakkenPerPeriode;
        }
        for (int t = 0; t < perioden; ++t) {
            const int uren = ll.m_totaalUren.At(t);
            urenHistogram(uren, t) += 1;
            if (afd.m_maxLeerlingUren.At(t) < uren)
                afd.m_maxLeerlingUren.At(t) = static_cast<std::uint16_t>(uren);
        }
        vakHistogram[static_cast<std::size_t>(s)] += 1;
        afd.m_maxVakkenPerLeerling = std::max(afd.m_maxVakkenPerLeerling, s);
    }

    // The students allowed to stay unplaced are those that weigh most.
    for (int t = 0; t < perioden; ++t) {
        // A reference, so lowering it changes the department's maximum itself. Each round takes
        // one student out of the top slot: with one student at 32 hours, the next at 30 and one
        // allowed unplaced, slot 32 empties and the maximum drops to 30. With two students at 32
        // it stays 32.
        std::uint16_t& max = afd.m_maxLeerlingUren.At(t);
        for (int k = 0; k < afd.m_maxNietIndeelbaar; ++k) {
            // The test keeps counts from going negative when more students may stay unplaced than
            // there are; the maximum then ends at 0.
            if (urenHistogram(max, t) > 0) urenHistogram(max, t) -= 1;
            while (urenHistogram(max, t) == 0 && max > 0) --max;
        }
    }
    for (int k = 0; k < afd.m_maxNietIndeelbaar; ++k) {
        int& max = afd.m_maxVakkenPerLeerling;
        if (vakHistogram[static_cast<std::size_t>(max)] > 0)
            vakHistogram[static_cast<std::size_t>(max)] -= 1;
        while (vakHistogram[static_cast<std::size_t>(max)] == 0 && max > 0) --max;
    }

    if (teVeelUren)
        TheUserInterface().ShowMessage(
            FillPlaceholders(Cat::TeVeelUrenPerWeek, IntToString(kMaxUren)));
    if (teVeelVakken)
        TheUserInterface().ShowMessage(
            FillPlaceholders(Cat::TeVeelNietKlassikaleVakken, IntToString(kMaxVakkenPerPeriode)));

    // Added only after the trimming, since until then the maxima index the histogram and must stay
    // within 300.
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        const CVak* v = afd.GetVakOpPositie(a);
        if (v->IsKlassikaal()) afd.m_maxLeerlingUren += v->m_uren;
    }

    // The package list, greatest package first; equal packages count on their
    // representative.
    CLeerling* sentinel = afd.GetSentinel();
    afd.m_pakketKop = sentinel;
    // Insertion into a descending list. For packages A, B, A with A greater than B, the first A
    // becomes the head, B goes behind it, and the second A only raises the first one's count to 2
    // and is not linked itself.
    for (int i = 1; i <= n; ++i) {
        CLeerling* s = afd.GetLeerling(i);
        s->m_pakketAantal = 1;
        s->m_volgendePakket = sentinel;
        if (i == 1) {
            afd.m_pakketKop = s;
            continue;
        }
        CLeerling* kop = afd.m_pakketKop;
        const int c = kop->Compare(*s);
        if (c < 0) {
            s->m_volgendePakket = kop;
            afd.m_pakketKop = s;
        } else if (c == 0) {
            kop->m_pakketAantal += 1;
        } else {
            CLeerling* vorig = kop;
            for (;;) {
                CLeerling* r = vorig->m_volgendePakket;
                // Tested before Compare, so the sentinel is never compared as if it were a
                // student.
                if (r == sentinel) {
                    vorig->m_volgendePakket = s;
                    break;
                }
                const int cr = r->Compare(*s);
                if (cr < 0) {
                    s->m_volgendePakket = r;
                    vorig->m_volgendePakket = s;
                    break;
                }
                if (cr == 0) {
                    r->m_pakketAantal += 1;
                    break;
                }
                vorig = r;
            }
        }
    }

    // Pin counts from the representatives, and per subject position the list
    // of representatives taking it, in package-list order.
    afd.m_vastAantal.Clear();
    afd.m_vakLijstKop.fill(sentinel);
    // The last representative per subject position, so appending needs no walk and keeps
    // package-list order.
    std::array<CLeerling*, kMatrixVakken> staart{};
    staart.fill(nullptr);
    for (CLeerling* r = afd.m_pakketKop; r != sentinel; r = r->m_volgendePakket) {
        for (CVak* v = r->m_eersteVak; !IsLeeg(v); v = r->GetVolgendVak(v)) {
            const int vast = r->GetVastLijn(v);
            if (vast > 0 && vast < kMatrixLijnen)
                afd.m_vastAantal(v->m_nummer, vast) +=
                    static_cast<std::uint16_t>(r->m_pakketAantal);
            const std::size_t a = v->m_positie;
            r->m_volgendeInVak[a] = sentinel;
            if (staart[a])
                staart[a]->m_volgendeInVak[a] = r;
            else
                afd.m_vakLijstKop[a] = r;
            staart[a] = r;
        }
    }

    TelGroepen(afd);
    TelNietIngedeelden(afd);

    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        CVak* v = afd.GetVakOpPositie(a);
        v->m_heeftIdentiek = 0;
        for (int l = 1; l <= afd.m_aantalLijnen && l < kMatrixLijnen; ++l)
            if (v->m_nummer < kMatrixVakken && afd.m_identiekMerk[v->m_nummer][l])
                v->m_heeftIdentiek = 1;
        ComputeRoosterbreedte(afd, a);
    }
    // Without subjects the loop above never runs, so widths from an earlier pass would otherwise
    // reach the cost calculation.
    if (afd.m_aantalVakken == 0) {
        afd.m_nettoBreedte.Clear();
        afd.m_brutoBreedte = 0;
        afd.m_roosterbreedteKosten = 0.0;
    }
    ComputeKosten(afd);
    m_statistiek.tijden.sorteren = NuMs() - begin;
}
