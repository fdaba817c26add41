/*
 * Handlers behind three dialogs that share one engine: one runs the search and lists the resulting
 * links, one edits the weights per group, one edits the search factors. Weights are written into
 * the engine's records on every edit, while the factors are held in a copy that is written back
 * only after the dialog is accepted. The displayed texts are copies of engine data, so a handler
 * that changes links or weights rebuilds the texts it affects. Positions in the weight lists equal
 * record positions in the engine, which is how a selection finds its groups.
 */
#include "engine/MaxKlassikaalDialogen.h"

#include "engine/MaxKlassikaal.h"
#include "model/Afdeling.h"
#include "model/SortArray.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "model/VoortgangVenster.h"

void CMaxKlassikaalDlgData::OnOpen() {
    m_bezig = false;
    VulLijst();
}

void CMaxKlassikaalDlgData::VulLijst() {
    m_lijst.clear();
    const std::vector<CMkVak>& vakken = m_engine->GetVakken();
    // Record 0 is the home-class subject itself, so it has no links to list.
    for (std::size_t r = 1; r < vakken.size(); ++r) {
        for (const CMkGroep& groep : vakken[r].m_groepen) {
            const int t = m_engine->GetStamLijn(groep);
            if (t == 0) continue;
            m_lijst.push_back(std::string("stamklas ") + static_cast<char>('A' + t - 1) +
                              " == " + CMaxKlassikaal::GroepNaam(groep));
        }
    }
}

void CMaxKlassikaalDlgData::OnMaak(bool turbo) {
    // Set before the search because MagSluiten reads it to refuse closing while Run is busy.
    m_bezig = true;
    m_engine->SetTurbo(turbo);
    {
        // The inner block destroys the progress window before the list is refilled.
        CVoortgangVenster venster(*m_engine);
        m_engine->Run(m_ctx);
    }
    VulLijst();
    m_bezig = false;
}

void CMaxKlassikaalDlgData::OnGewichten() {
    CMaxKlassikaalGewichtDlgData gewichten(*m_engine);
    gewichten.OnOpen();
    TheUserInterface().RunDialog(gewichten);
}

void CMaxKlassikaalDlgData::OnInstellingen() {
    CMaxKlassikaalInstellingDlgData instellingen;
    instellingen.Laad(*m_engine);
    // A cancelled dialog leaves the engine as it was, since the edits live only in the local copy.
    if (TheUserInterface().RunDialog(instellingen)) instellingen.PasToe(*m_engine);
}

void CMaxKlassikaalDlgData::OnVerwijderAlle() {
    m_engine->VerwijderAlle();
    VulLijst();
}

std::string CMaxKlassikaalGewichtDlgData::GewichtenTekst(int r) const {
    std::string tekst;
    const std::vector<CMkGroep>& groepen =
        m_engine->GetVakken().at(static_cast<std::size_t>(r)).m_groepen;
    for (std::size_t g = 0; g < groepen.size(); ++g) {
        if (g > 0) tekst += ", ";
        tekst += IntToString(groepen[g].m_gewicht);
    }
    return tekst;
}

void CMaxKlassikaalGewichtDlgData::OnOpen() {
    m_vakken.clear();
    m_groepen.clear();
    m_gewichten.clear();
    const std::vector<CMkVak>& vakken = m_engine->GetVakken();
    // Unlike VulLijst this starts at record 0, which keeps list index and record index equal.
    for (std::size_t r = 0; r < vakken.size(); ++r) {
        m_vakken.push_back(vakken[r].m_vak->GetNaam());
        std::string groepen;
        for (const CMkGroep& groep : vakken[r].m_groepen)
            groepen += CMaxKlassikaal::GroepNaam(groep) + ' ';
        m_groepen.push_back(groepen);
        m_gewichten.push_back(GewichtenTekst(static_cast<int>(r)));
    }
    // With no records OnKiesVak returns early, and -1 then makes OnWijzigGewichten ignore typed
    // text.
    m_selectie = -1;
    OnKiesVak(0);
}

void CMaxKlassikaalGewichtDlgData::OnKiesVak(int i) {
    if (i < 0 || i >= static_cast<int>(m_vakken.size())) return;
    m_selectie = i;
    const CMkVak& vak = m_engine->GetVakken()[static_cast<std::size_t>(i)];
    std::string groepen;
    for (const CMkGroep& groep : vak.m_groepen) groepen += CMaxKlassikaal::GroepNaam(groep) + ' ';
    // The é is a single-byte escape; the second one ends at the n because that is no hex digit.
    m_instructie = "Voer voor het vak " + vak.m_vak->GetNaam() +
                   "\nhieronder de gewichtsfactoren in voor de groepen\n " + groepen +
                   "\n(voer \xE9\xE9n waarde in, of meerdere gescheiden door een komma.";
    m_invoer = GewichtenTekst(i);
}

void CMaxKlassikaalGewichtDlgData::OnWijzigGewichten(const std::string& tekst) {
    m_invoer = tekst;
    if (m_selectie < 0 || m_selectie >= static_cast<int>(m_vakken.size())) return;
    CSortArray<std::string> waarden;
    SplitString(tekst, waarden, ',');
    std::vector<CMkGroep>& groepen =
        m_engine->GetVakken()[static_cast<std::size_t>(m_selectie)].m_groepen;
    const int n = waarden.GetCount();
    // For three groups, "10,20" gives 10, 20 and 20. A weight of 0 or less is accepted here, and
    // Run then leaves that group out of its candidates.
    for (int k = 0; k < static_cast<int>(groepen.size()); ++k) {
        std::int32_t w = 1;
        if (n > k)
            w = StringToInt(waarden[k]);
        else if (n > 0)
            w = StringToInt(waarden[n - 1]);
        groepen[static_cast<std::size_t>(k)].m_gewicht = w;
    }
    m_gewichten[static_cast<std::size_t>(m_selectie)] = GewichtenTekst(m_selectie);
}

void CMaxKlassikaalInstellingDlgData::Laad(const CMaxKlassikaal& engine) {
    m_grondigheid = engine.m_grondigheid;
    m_randomizer = engine.m_randomizer;
    m_timeOutMetOplossing = engine.m_timeOutMetOplossing;
    m_timeOutZonderOplossing = engine.m_timeOutZonderOplossing;
    m_turboGrondigheid = engine.GetAfdeling().m_turboGrondigheid;
}

bool CMaxKlassikaalInstellingDlgData::IsGeldig() const {
    auto binnen = [](std::int32_t v, std::int32_t lo, std::int32_t hi) {
        return v >= lo && v <= hi;
    };
    // Both bounds are inclusive. A time-out factor of 0 is valid: the cycle may then end as soon
    // as the clock passes the second of its last improvement.
    return binnen(m_grondigheid, kMinGrondigheid, kMaxGrondigheid) &&
           binnen(m_randomizer, kMinRandomizer, kMaxRandomizer) &&
           binnen(m_timeOutMetOplossing, kMinTimeOut, kMaxTimeOut) &&
           binnen(m_timeOutZonderOplossing, kMinTimeOut, kMaxTimeOut) &&
           binnen(m_turboGrondigheid, kMinTurbo, kMaxTurbo);
}

bool CMaxKlassikaalInstellingDlgData::PasToe(CMaxKlassikaal& engine) const {
    // Tested before the first assignment, so the factors are taken over all together or not at
    // all.
    if (!IsGeldig()) return false;
    engine.m_grondigheid = m_grondigheid;
    engine.m_randomizer = m_randomizer;
    engine.m_timeOutMetOplossing = m_timeOutMetOplossing;
    engine.m_timeOutZonderOplossing = m_timeOutZonderOplossing;
    CAfdeling& afd = engine.GetAfdeling();
    // The sort is invalidated only when the percentage really changes.
    if (afd.m_turboGrondigheid != m_turboGrondigheid) {
        afd.m_turboGrondigheid = m_turboGrondigheid;
        afd.InvalidateSort();
    }
    return true;
}
