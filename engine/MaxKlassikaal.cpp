// The Maximaal Klassikaal engine's data: the candidate groups with their
// weights, the checks before a run, the quality and the moves that make and
// remove the class-wide links.

#include "engine/MaxKlassikaal.h"

#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/KoppelTabel.h"
#include "model/NaamLijst.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"

namespace {

constexpr char kStamklasNietOpLijn[] =
    "Maximaal Klassikaal kan niet starten: stamklas %% staat niet op clusterlijn %%.\n"
    "De stamklassen moeten op de clusterlijnen 1 t/m %% staan.";

}  // namespace

std::string MaxKlassikaalNietMogelijk(const CAfdeling& afdeling) {
    if (afdeling.m_klassenclusterMaken || afdeling.m_stamklasKoppelVak != 0)
        return Cat::MaxKlassikaalNietMogelijk;
    return {};
}

CMaxKlassikaal::CMaxKlassikaal(CAfdeling& afdeling, CNaamLijst& groepGewichten,
                               CNaamLijst& vakGewichten, std::int32_t defaultGewicht,
                               MaxKlassikaalDocument* document)
    : m_afd(afdeling),
      m_groepGewichten(groepGewichten),
      m_vakGewichten(vakGewichten),
      m_defaultGewicht(defaultGewicht),
      m_document(document) {
    auto voegToe = [this](CVak* v) {
        CMkVak vak;
        vak.m_vak = v;
        std::int32_t w = 0;
        if (m_vakGewichten.Lookup(v->GetNaam(), w)) vak.m_lijstGewicht = w;
        for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l)) {
            CMkGroep groep{v, l, m_defaultGewicht};
            if (m_groepGewichten.Lookup(GroepNaam(groep), w))
                groep.m_gewicht = w;
            else if (vak.m_lijstGewicht)
                groep.m_gewicht = *vak.m_lijstGewicht;
            vak.m_groepen.push_back(groep);
        }
        m_vakken.push_back(std::move(vak));
    };
    // The home-class record leads wherever a sort has put the subject: the
    // quality and the moves skip it by that place.
    CVak* stam = m_afd.m_stamVak;
    if (stam && !stam->IsKlassikaal()) voegToe(stam);
    for (int a = 1; a <= m_afd.m_aantalVakken; ++a) {
        CVak* v = m_afd.GetVakOpPositie(a);
        if (v != stam && !v->IsKlassikaal()) voegToe(v);
    }
}

CMaxKlassikaal::~CMaxKlassikaal() {
    BewaarGewichten();
}

void CMaxKlassikaal::BewaarGewichten() {
    m_groepGewichten.RemoveAll();
    m_vakGewichten.RemoveAll();
    for (const CMkVak& vak : m_vakken)
        for (const CMkGroep& groep : vak.m_groepen)
            m_groepGewichten.Insert(GroepNaam(groep), groep.m_gewicht);
    for (const CMkVak& vak : m_vakken) {
        if (vak.m_groepen.empty()) {
            // Nothing to average: the subject keeps the weight it had.
            if (vak.m_lijstGewicht)
                m_vakGewichten.Insert(vak.m_vak->GetNaam(), *vak.m_lijstGewicht);
            continue;
        }
        std::int64_t som = 0;
        for (const CMkGroep& groep : vak.m_groepen) som += groep.m_gewicht;
        m_vakGewichten.Insert(
            vak.m_vak->GetNaam(),
            static_cast<std::int32_t>(som / static_cast<std::int64_t>(vak.m_groepen.size())));
    }
}

std::string CMaxKlassikaal::GroepNaam(const CMkGroep& groep) {
    return groep.m_vak->GetNaam() + DigitToChar(groep.m_lijn);
}

int CMaxKlassikaal::GetStamLijn(const CMkGroep& groep) const {
    return m_afd.m_identiekKoppelingen->GetGekoppeldeStamLijn(groep.m_vak->m_nummer, groep.m_lijn);
}

std::string CMaxKlassikaal::Check() const {
    const CVak* stam = m_afd.m_stamVak;
    if (m_vakken.empty() || !stam || m_vakken.front().m_vak != stam) return Cat::VdcNietCorrect;
    const int klassen = m_afd.GetAantalStamklassen();
    for (int t = 1; t <= klassen; ++t) {
        if (!stam->IsPlacedAt(t))
            return FillPlaceholders(kStamklasNietOpLijn,
                                    std::string(1, static_cast<char>('A' + t - 1)), IntToString(t),
                                    IntToString(klassen));
    }
    return {};
}

double CMaxKlassikaal::Kwaliteit() const {
    double kwaliteit = m_afd.m_kosten;
    for (std::size_t r = 1; r < m_vakken.size(); ++r)
        for (const CMkGroep& groep : m_vakken[r].m_groepen)
            if (GetStamLijn(groep) == 0) kwaliteit += groep.m_gewicht;
    return kwaliteit;
}

const CMkGroep& CMaxKlassikaal::Groep(const CMkZet& zet) const {
    return m_vakken.at(static_cast<std::size_t>(zet.m_vak))
        .m_groepen.at(static_cast<std::size_t>(zet.m_groep));
}

bool CMaxKlassikaal::ApplyZet(const CMkZet& zet) {
    const CVak* stam = m_afd.m_stamVak;
    if (!stam) return false;
    const CMkGroep& groep = Groep(zet);
    const int vak = groep.m_vak->m_nummer;
    const int stamLijn = zet.m_stamklas + 1;
    CKoppelTabel& tabel = *m_afd.m_identiekKoppelingen;
    if (tabel.FindKoppel(stam->m_nummer, stamLijn, vak, groep.m_lijn) >= 0) return false;
    if (!tabel.IsGeldigKoppel(stam->m_nummer, stamLijn, vak, groep.m_lijn)) return false;
    // A full table refuses the trial quietly (the table itself would tell the
    // planner at every try); the planner hears it once per run.
    if (tabel.GetAantal() >= CKoppelTabel::kMaxKoppelingen) {
        if (!m_tabelVolGemeld) {
            m_tabelVolGemeld = true;
            NotifyTekst(
                FillPlaceholders(Cat::MaxKoppelingen, IntToString(CKoppelTabel::kMaxKoppelingen)));
        }
        return false;
    }
    m_afd.ResetIndelingen();
    m_afd.InvalidateSort();
    if (m_document) m_document->KlassikaalGewijzigd();
    if (!tabel.AddKoppel(stam->m_nummer, stamLijn, vak, groep.m_lijn)) return false;
    // The table marks both groups; the subjects' own marks follow the matrices.
    m_afd.SyncVakLijn(vak, groep.m_lijn);
    m_afd.SyncVakLijn(stam->m_nummer, stamLijn);
    return true;
}

bool CMaxKlassikaal::UndoZet(const CMkZet& zet) {
    const CVak* stam = m_afd.m_stamVak;
    if (!stam) return false;
    const CMkGroep& groep = Groep(zet);
    const int vak = groep.m_vak->m_nummer;
    const int stamLijn = zet.m_stamklas + 1;
    CKoppelTabel& tabel = *m_afd.m_identiekKoppelingen;
    const int k = tabel.FindKoppel(stam->m_nummer, stamLijn, vak, groep.m_lijn);
    if (k < 0) return false;
    m_afd.ResetIndelingen();
    m_afd.InvalidateSort();
    if (m_document) m_document->KlassikaalGewijzigd();
    // The table marks again whatever keeps another link (the home class
    // usually does), so the marks are left to it.
    tabel.RemoveKoppel(k);
    m_afd.SyncVakLijn(vak, groep.m_lijn);
    m_afd.SyncVakLijn(stam->m_nummer, stamLijn);
    return true;
}

void CMaxKlassikaal::VerwijderAlle() {
    for (std::size_t r = 0; r < m_vakken.size(); ++r) {
        for (std::size_t g = 0; g < m_vakken[r].m_groepen.size(); ++g) {
            // A group may be linked to more than one home class.
            for (int t = GetStamLijn(m_vakken[r].m_groepen[g]); t != 0;
                 t = GetStamLijn(m_vakken[r].m_groepen[g])) {
                const CMkZet zet{static_cast<int>(r), static_cast<int>(g), t - 1};
                if (!UndoZet(zet)) break;
            }
        }
    }
}

void CMaxKlassikaal::SetTurbo(bool turbo) {
    m_afd.m_gebruikTurbo = turbo;
}
