// One plain pass of the scheme search: the optimum search over all subjects,
// every complete placement assigned, the best kept. The scheme maker adds the
// teachers, the scratch saves and the change of search mode around the same
// steps; this pass serves benchmarks and tests.

#include "engine/Indeler.h"
#include "engine/Kosten.h"
#include "model/Afdeling.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

constexpr double kGeenKosten = 1e200;

}  // namespace

const ZoekStatistiek& CIndeler::ZoekSchema() {
    CAfdeling& afd = m_afd;
    m_zoekStatistiek = ZoekStatistiek{};
    const double begin = NuMs();

    afd.m_besteKosten = kGeenKosten;
    afd.InvalidateSort();
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        CVak* v = afd.GetVakOpPositie(a);
        v->SavePlacement();
        // The first step of the enumeration then restores the saved placement.
        v->m_combinatieActief = 0;
    }
    afd.ResetIndelingen();
    SortPakketten();
    ComputeVakKosten(afd);
    BewaarVakken();
    afd.m_startTijd = static_cast<std::int32_t>(m_ctx.GetClock().Seconds());

    const int aantal = afd.m_aantalVakken;
    bool found = false;
    bool stopped = false;
    bool timedOut = false;
    for (int a = 1; a <= aantal; ++a) {
        ZoekOptimum(a, found, stopped, timedOut);
        if (!found || stopped || timedOut) break;
    }
    while (found && !stopped && !timedOut) {
        ++m_zoekStatistiek.volledig;
        if (!Indelen()) {
            stopped = true;
            break;
        }
        if (afd.m_aantalNietIngedeeld !=
            afd.m_nietIngedeeldPerVak[static_cast<std::size_t>(aantal)])
            ++m_zoekStatistiek.afwijkingen;
        if (afd.m_kosten < afd.m_besteKosten) {
            afd.m_besteKosten = afd.m_kosten;
            BewaarVakken();
            afd.m_startTijd = static_cast<std::int32_t>(m_ctx.GetClock().Seconds());
            ++m_zoekStatistiek.verbeteringen;
            m_zoekStatistiek.tijdTotBeste = NuMs() - begin;
            if (m_zoekStatistiek.verbeteringen == 1)
                m_zoekStatistiek.tijdTotEerste = m_zoekStatistiek.tijdTotBeste;
        }
        ZoekOptimum(aantal, found, stopped, timedOut);
    }
    m_zoekStatistiek.gestopt = stopped;
    m_zoekStatistiek.tijdOverschreden = timedOut;
    m_zoekStatistiek.uitgezocht = !stopped && !timedOut;
    m_zoekStatistiek.besteKosten = afd.m_besteKosten;

    // The best placement, assigned afresh. It runs to its end even after a
    // stop: the department must not be left half assigned.
    HerstelVakken();
    afd.InvalidateSort();
    afd.ResetIndelingen();
    CIndeler slot(afd, m_ctx.ZonderStop());
    slot.SortPakketten();
    slot.Indelen();
    slot.VerdeelStamklassen();
    slot.SortPakketten();
    m_statistiek = slot.GetStatistiek();
    m_zoekStatistiek.totaal = NuMs() - begin;
    return m_zoekStatistiek;
}
