// What a click in the cluster-scheme view changes: groups placed and
// removed, links made and removed, the current period and the line marks.

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "engine/Kosten.h"
#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "model/TijdwensDatabase.h"
#include "model/Vak.h"
#include "platform/UserInterface.h"

namespace {

constexpr const char* kStamDisjunct =
    "U kunt de stamklassen niet disjunct maken met een andere groep \nomdat U ook een "
    "klassencluster wilt maken of u wilt de stamklassen koppelen \naan de clusterindeling van een "
    "ander vak.";
constexpr const char* kStamIdentiek =
    "U kunt de stamklassen niet identiek maken aan een andere \ngroep omdat U ook een "
    "klassencluster wilt maken of u wilt \nde stamklassen koppelen aan de clusterindeling van een "
    "ander vak.";

// Both numbers count from 1, so 0 is refused too. The handlers below index the mark matrices with
// a clicked pair, and this test keeps that pair within the department's own subjects and lines.
bool InSchema(const CAfdeling& afd, int vak, int lijn) {
    return vak >= 1 && vak <= afd.m_aantalVakken && lijn >= 1 && lijn <= afd.m_aantalLijnen;
}

}  // namespace

// The click toggles: a group on the line is lifted, an empty place gets one. Home classes,
// class-wide subjects and places with a matrix mark are left as they are, since this handler may
// not move them.
void CDruv98Doc::WisselSchemaGroep(int vak, int lijn) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    if (!InSchema(afd, vak, lijn)) return;
    CVak* v = afd.VindVakNummer(vak);
    if (!v || v == afd.m_stamVak || v->IsKlassikaal() || afd.HeeftMatrixMerk(vak, lijn)) return;
    // Taken before the sort is invalidated below, because it decides the repaint at the end: a
    // department that was already unsorted gets the hint for this line and subject, a sorted one a
    // full update.
    const bool wasOngesorteerd = !afd.IsGesorteerd();
    afd.SyncVakLijn(vak, lijn);
    if (v->IsPlacedAt(lijn))
        v->Unplace(lijn);
    else
        v->Place(lijn);
    afd.InitVakNormen(v);
    afd.ResetIndelingen();
    afd.InvalidateSort();
    ClearRestclusterFlags();
    ResetDocLokOK();
    SetModifiedFlag();
    if (wasOngesorteerd)
        UpdateAllViewsHint(lijn, v);
    else
        UpdateAllViews();
}

void CDruv98Doc::KiesKoppelGroep(int vak, int lijn, bool identiek) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    if (!InSchema(afd, vak, lijn)) return;
    CVak* v = afd.VindVakNummer(vak);
    if (!v || !v->IsPlacedAt(lijn)) return;
    // The home classes are refused on either click as soon as one of these two settings claims
    // them.
    if (v == afd.m_stamVak && (afd.m_klassenclusterMaken || afd.m_stamklasKoppelVak != 0)) {
        TheUserInterface().ShowMessage(identiek ? kStamIdentiek : kStamDisjunct);
        return;
    }
    CKoppelTabel& tabel = identiek ? *afd.m_identiekKoppelingen : afd.m_doorsnedeKoppelingen;
    CClusterSchema::MerkMatrix& merk = identiek ? afd.m_identiekMerk : afd.m_doorsnedeMerk;
    // This must be a copy: the table's field is emptied before the first group's mark is set and
    // its line is synchronised, and a reference would then give subject 0.
    const CKoppel eerste = tabel.m_nieuwEerste;
    if (eerste.vak == 0) {
        tabel.m_nieuwEerste =
            CKoppel{nullptr, static_cast<std::int16_t>(vak), static_cast<std::int16_t>(lijn)};
        tabel.m_nieuwTweede = CKoppel{};
        merk[static_cast<std::size_t>(vak)][static_cast<std::size_t>(lijn)] = 1;
        afd.SyncVakLijn(vak, lijn);
        if (identiek) afd.SluitKoppelingen(v, lijn);
        UpdateAllViews();
        return;
    }
    if (eerste.Is(vak, lijn)) {
        // Cancelled: the first group keeps its mark only while it is linked.
        bool gekoppeld = false;
        // The group may stand on either side of an existing link, so both sides are compared
        // before its mark is dropped.
        for (int k = 1; k <= tabel.GetAantal(); ++k)
            gekoppeld |= tabel.GetEerste(k).Is(vak, lijn) || tabel.GetTweede(k).Is(vak, lijn);
        tabel.m_nieuwEerste = CKoppel{};
        if (!gekoppeld) merk[static_cast<std::size_t>(vak)][static_cast<std::size_t>(lijn)] = 0;
        afd.SyncVakLijn(vak, lijn);
        if (identiek) afd.ClearMarks();
        UpdateAllViews();
        return;
    }
    const CVak* eersteVak = afd.VindVakNummer(eerste.vak);
    if (eerste.vak == vak || !eersteVak) return;
    // Two groups on one line can be linked only if their subjects share no hours. Groups on
    // different lines, say 2 and 4, skip this test.
    if (eerste.lijn == lijn && !eersteVak->m_uren.IsDisjoint(v->m_uren)) return;
    // The table itself can still refuse the pair. It is asked before the marks are set, so that no
    // group is marked for a link that was not made.
    if (!tabel.AddKoppel(eerste.vak, eerste.lijn, vak, lijn)) return;
    tabel.m_nieuwEerste = CKoppel{};
    tabel.m_nieuwTweede = CKoppel{};
    merk[static_cast<std::size_t>(vak)][static_cast<std::size_t>(lijn)] = 1;
    merk[static_cast<std::size_t>(eerste.vak)][static_cast<std::size_t>(eerste.lijn)] = 1;
    afd.SyncVakLijn(vak, lijn);
    afd.SyncVakLijn(eerste.vak, eerste.lijn);
    if (identiek) afd.ClearMarks();
    if (!m_parallelStap3) {
        // The first link of this stay: every assignment is made again.
        m_parallelStap3 = 1;
        afd.ResetIndelingen();
        afd.InvalidateSort();
        ClearRestclusterFlags();
    }
    SetModifiedFlag();
    UpdateAllViews();
}

void CDruv98Doc::VerwijderHuidigeKoppeling(bool identiek) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    CKoppelTabel& tabel = identiek ? *afd.m_identiekKoppelingen : afd.m_doorsnedeKoppelingen;
    const int k = tabel.GetHuidig();
    if (k < 1 || k > tabel.GetAantal()) return;
    tabel.RemoveKoppel(k);
    // A half-made choice is dropped along with the link, so the next click starts a new pair.
    tabel.m_nieuwEerste = CKoppel{};
    if (identiek) afd.ClearMarks();
    SetModifiedFlag();
    UpdateAllViews();
}

// This moves the selection and nothing else: it neither stops a run nor marks the document as
// modified.
void CDruv98Doc::ZetHuidigeKoppeling(bool identiek, int k) {
    CAfdeling& afd = *m_afdeling;
    CKoppelTabel& tabel = identiek ? *afd.m_identiekKoppelingen : afd.m_doorsnedeKoppelingen;
    if (k < 1 || k > tabel.GetAantal()) return;
    tabel.SetHuidig(k);
    UpdateAllViews();
}

void CDruv98Doc::ZetHuidigePeriode(int periode) {
    StopRun();
    m_afdeling->SetCurrentPeriode(periode);
    UpdateAllViews();
}

void CDruv98Doc::WisselLijnMarkering(int lijn) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    if (lijn < 1 || lijn > afd.m_aantalLijnen) return;
    afd.SetLijnGemarkeerd(lijn, !afd.IsLijnGemarkeerd(lijn));
    UpdateAllViews();
}

void CDruv98Doc::ZetStandaardWaarden() {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    for (int i = 1; i <= afd.m_aantalVakken; ++i) {
        const CVak* v = afd.VindVakNummer(i);
        if (!v) continue;
        if (m_maximaModus)
            afd.InitVakMaxima(v);
        else
            afd.InitVakNormen(v);
    }
    // The cost is recounted once, after the last subject has its new values.
    ComputeKosten(afd);
    UpdateAllViews();
    SetModifiedFlag();
}

// Zero widens the choice: vak 0 takes all subjects, lijn 0 all groups of one subject, and two
// nonzero numbers one group. LegVast toggles, so groups that were already fixed to their present
// holder come loose again.
void CDruv98Doc::LegDocLokVast(bool docenten, int vak, int lijn) {
    StopRun();
    CAfdeling& afd = *m_afdeling;
    DocLokCSOP& solver = docenten ? *m_docenten : *m_lokalen;
    SetModifiedFlag();
    bool vast = false;
    if (vak == 0) {
        // The |= calls LegVakVast for each subject. With a short-circuiting || the loop would stop
        // fixing groups after the first success.
        for (int v = 1; v <= afd.m_aantalVakken; ++v) vast |= solver.LegVakVast(v);
    } else if (lijn == 0) {
        vast = solver.LegVakVast(vak);
    } else {
        vast = solver.LegVast(vak, lijn);
    }
    if (vast) UpdateAllViews();
}

void CDruv98Doc::OnTijdwensenAanUit() {
    CTijdwensDatabase* db = m_omgeving.tijdwensDatabase;
    if (!db || db->GetState() == CTijdwensDatabase::kGeen) return;
    db->SetActive(db->GetState() != CTijdwensDatabase::kActief);
    if (m_views) m_views->UpdateAllViews();
}

const char* CDruv98Doc::TijdwensTekst(int state) {
    switch (state) {
        case CTijdwensDatabase::kActief:
            return "Tijdwensen zijn aanwezig en aktief";
        case CTijdwensDatabase::kGeen:
            return "Tijdwensen zijn niet aanwezig";
        default:
            return "Tijdwensen zijn aanwezig, maar niet aktief";
    }
}

CDruv98Doc::CMenuStaat CDruv98Doc::OnUpdateTijdwensenAanUit() const {
    const CTijdwensDatabase* db = m_omgeving.tijdwensDatabase;
    const int state = db ? db->GetState() : CTijdwensDatabase::kGeen;
    CMenuStaat m;
    m.tekst = TijdwensTekst(state);
    // Without time wishes, or without a database, the entry keeps its text and the default check
    // mark and state. Otherwise it can be used only while no run is under way.
    if (state == CTijdwensDatabase::kGeen) return m;
    m.aangevinkt = state == CTijdwensDatabase::kActief;
    m.actief = GetRunController().GetRunSoort() == RunSoort::Geen;
    return m;
}
