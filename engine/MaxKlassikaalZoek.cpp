// The Maximaal Klassikaal search: cycles of a recursive search over sets of
// class-wide links, each move evaluated by a full assignment of the students.

#include <algorithm>

#include "engine/MaxKlassikaal.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

struct CMaxKlassikaal::Lopend {
    Lopend(CAfdeling& afd, const CRunContext& c)
        : ctx(c), indeler(afd, c), slotIndeler(afd, c.ZonderStop()) {}

    const CRunContext& ctx;
    CIndeler indeler;
    CIndeler slotIndeler;
};

double CMaxKlassikaal::RandomTerm() {
    // Drawn in the first cycle too, where it weighs nothing, so that the
    // generator moves the same way in every cycle.
    const int r = m_run->ctx.GetRandom().Next() % 1000;
    return r * 0.001 * m_ronde * m_randomizer;
}

bool CMaxKlassikaal::IsGestopt() {
    if (m_gestopt) return true;
    if (m_run->ctx.IsGestopt() || TheUserInterface().IsEscapePressed()) m_gestopt = true;
    return m_gestopt;
}

bool CMaxKlassikaal::IsTijdOver() {
    if (m_timeOut) return true;
    const std::int64_t nu = m_run->ctx.GetClock().Seconds();
    // The cycles' time scale: how long the run took to its first improvement.
    const std::int64_t t = m_eersteVerbetering - m_runStart + 1;
    bool verder;
    if (m_verbeteringenRonde == 0)
        verder = m_ronde == 0 || m_verbeteringenRun == 0 ||
                 nu - m_rondeStart <= t * m_timeOutZonderOplossing;
    else
        verder = nu - m_laatsteVerbetering <= t * m_timeOutMetOplossing;
    if (!verder) m_timeOut = true;
    return m_timeOut;
}

bool CMaxKlassikaal::Indelen(CIndeler& indeler) {
    indeler.SortPakketten();
    if (!indeler.Indelen()) return false;
    indeler.VerdeelStamklassen();
    return true;
}

void CMaxKlassikaal::MeldVerbetering() {
    NotifyTekst(FillPlaceholders(Cat::VerbeteringInRonde, IntToString(m_verbeteringenRonde),
                                 IntToString(m_ronde + 1), DoubleToString(m_besteKwaliteit, -1, 0),
                                 IntToString(m_verbeteringenRun)));
    std::string lijst;
    for (const CMkZet& zet : m_besteLijst) {
        const CMkGroep& groep = Groep(zet);
        lijst += groep.m_vak->GetNaam();
        lijst += ' ';
        lijst += DigitToChar(groep.m_lijn);
        lijst += " (";
        lijst += static_cast<char>('A' + zet.m_stamklas);
        lijst += ") ";
    }
    NotifyTekst(lijst);
}

void CMaxKlassikaal::Zoek(std::vector<CMkZet>& kandidaten) {
    if (kandidaten.empty()) return;
    if (IsGestopt() || IsTijdOver()) return;
    const double grens = Kwaliteit() * m_grondigheid;
    const int n = static_cast<int>(kandidaten.size());

    // A cut-off evaluation leaves costs unset: nothing is taken from it.
    bool geevalueerd = true;
    for (int i = 0; i < n && geevalueerd; ++i) {
        if (IsGestopt() || IsTijdOver()) {
            geevalueerd = false;
            break;
        }
        NotifyPercentage(100 * i / n);
        CMkZet& zet = kandidaten[static_cast<std::size_t>(i)];
        zet.m_kosten = kGeenOplossing;
        if (!ApplyZet(zet)) continue;
        const bool ingedeeld = Indelen(m_run->indeler);
        if (ingedeeld && m_afd.m_aantalNietIngedeeld <= m_afd.m_maxNietIndeelbaar)
            zet.m_kosten = Kwaliteit();
        UndoZet(zet);
        if (!ingedeeld) {
            m_gestopt = true;
            geevalueerd = false;
        }
    }
    if (geevalueerd) Neem(kandidaten, grens);

    // After a stop the run puts the best links in and assigns once; an
    // assignment per level on the way out would only delay that.
    if (m_gestopt) return;
    if (!Indelen(m_run->indeler)) m_gestopt = true;
}

void CMaxKlassikaal::Neem(std::vector<CMkZet>& kandidaten, double grens) {
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const CMkZet& a, const CMkZet& b) { return a.Sleutel() < b.Sleutel(); });
    const int n = static_cast<int>(kandidaten.size());
    for (int i = 0; i < n; ++i) {
        if (IsGestopt() || IsTijdOver()) break;
        const CMkZet zet = kandidaten[static_cast<std::size_t>(i)];
        if (!(zet.m_kosten < grens)) continue;
        if (!ApplyZet(zet)) continue;
        if (!Indelen(m_run->indeler)) {
            UndoZet(zet);
            m_gestopt = true;
            break;
        }
        m_huidigeLijst.push_back({zet.m_vak, zet.m_groep, zet.m_stamklas, 0.0, 0.0});

        if (zet.m_kosten < m_besteKwaliteit) {
            m_besteLijst = m_huidigeLijst;
            m_besteKwaliteit = zet.m_kosten;
            const std::int64_t nu = m_run->ctx.GetClock().Seconds();
            if (m_verbeteringenRun == 0) m_eersteVerbetering = nu;
            m_laatsteVerbetering = nu;
            ++m_verbeteringenRun;
            ++m_verbeteringenRonde;
            MeldVerbetering();
        }

        std::vector<CMkZet> volgende;
        for (int j = i + 1; j < n; ++j) {
            const CMkZet& later = kandidaten[static_cast<std::size_t>(j)];
            if (later.m_kosten < grens &&
                (later.m_vak != zet.m_vak || later.m_groep != zet.m_groep))
                volgende.push_back(
                    {later.m_vak, later.m_groep, later.m_stamklas, 0.0, RandomTerm()});
        }
        Zoek(volgende);

        UndoZet(zet);
        m_huidigeLijst.pop_back();
    }
}

void CMaxKlassikaal::Run(const CRunContext& ctx) {
    Lopend lopend(m_afd, ctx);
    struct Binding {
        CMaxKlassikaal& mk;
        ~Binding() { mk.m_run = nullptr; }
    } binding{*this};
    m_run = &lopend;
    const Clock& clock = ctx.GetClock();
    lopend.indeler.ZetTellingenBewaren(m_tellingenBewaren);

    m_besteLijst.clear();
    m_huidigeLijst.clear();
    m_gestopt = false;
    m_timeOut = false;
    m_tabelVolGemeld = false;
    // The quality to beat is that of the links as they stand; the planner may
    // have removed links since the last assignment.
    Indelen(lopend.slotIndeler);
    m_besteKwaliteit = Kwaliteit();
    m_verbeteringenRun = 0;
    m_verbeteringenRonde = 0;
    m_runStart = clock.Seconds();
    m_eersteVerbetering = m_laatsteVerbetering = m_runStart;
    NotifyTekst(Cat::MaxKlassikaalOnderzoekt);
    NotifyTekst(Cat::EscOmTeOnderbreken);

    const int klassen = m_afd.GetAantalStamklassen();
    for (m_ronde = 0; !IsGestopt();) {
        m_rondeStart = clock.Seconds();
        std::vector<CMkZet> kandidaten;
        for (std::size_t r = 1; r < m_vakken.size(); ++r) {
            const std::vector<CMkGroep>& groepen = m_vakken[r].m_groepen;
            for (std::size_t g = 0; g < groepen.size(); ++g) {
                if (GetStamLijn(groepen[g]) != 0 || groepen[g].m_gewicht <= 0) continue;
                for (int s = 0; s < klassen; ++s)
                    kandidaten.push_back(
                        {static_cast<int>(r), static_cast<int>(g), s, 0.0, RandomTerm()});
            }
        }
        m_huidigeLijst.clear();
        m_verbeteringenRonde = 0;
        m_timeOut = false;
        // The candidates depend only on the links and weights, which a run
        // leaves as they were: no candidate now means none in any cycle.
        if (kandidaten.empty()) break;
        Zoek(kandidaten);
        ++m_ronde;
        if (m_timeOut)
            NotifyTekst(Cat::TimeOverNieuweRonde);
        else if (m_gestopt)
            NotifyTekst(Cat::EscapeOnderbroken);
        else
            NotifyTekst(Cat::ZoekruimteDoorzocht);
    }

    for (const CMkZet& zet : m_besteLijst) ApplyZet(zet);
    m_afd.InvalidateSort();
    lopend.slotIndeler.SortPakketten();
    if (m_document) {
        m_document->AssignAllLeerlingen();
    } else {
        lopend.slotIndeler.Indelen();
        lopend.slotIndeler.VerdeelStamklassen();
    }
}
