// Menu "Bewerken", the further commands: diagonal clustering, a new subject,
// the M/V subjects, the absolute maximum and the overview on the clipboard;
// and two commands without a menu entry.

#include <string>

#include "document/Druv98Doc.h"
#include "document/VdcBestand.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/AfdelingRecord.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramPaths.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kDiagonaalGekoppeld[] =
    "Diagonaal clusteren is niet mogelijk met parallellen en/of identieken.";
constexpr char kDiagonaalTeVeel[] = "Het totaal aantal groepen van de clustervakken is te hoog.";
// Diagonal clustering puts every group on a line of its own.
constexpr int kDiagonaalMaxGroepen = 60;

constexpr char kMVVraag[] =
    "Het aanmaken van M/V vakken kan niet ongedaan worden gemaakt.\n\n\nZie handleiding voor "
    "toelichting.\n\nEr wordt een reserve bestand aangemaakt:\n%%\nWilt u doorgaan?";
constexpr char kMVGeenRuimte[] =
    "M/V vakken toevoegen is niet mogelijk: de afdeling heeft geen ruimte voor nog twee vakken.";
constexpr char kMVTeVeelKoppelingen[] =
    "M/V vakken toevoegen is niet mogelijk: er zijn %% koppelingen nodig, meer dan de %% die "
    "toegestaan zijn.";
constexpr char kMVGeenReserve[] =
    "Het reserve bestand\n%%\nkan niet worden aangemaakt (%%).\nDe M/V vakken zijn niet "
    "toegevoegd.";

// Slots 1..count but the home classes and the class-wide subjects.
bool IsClustervak(const CAfdeling& afd, const CVak* v) {
    // Null gives false, so an empty position can be passed in directly.
    return v && v != afd.m_stamVak && !v->IsKlassikaal();
}

}  // namespace

void CDruv98Doc::OnDiagonaalClusteren() {
    if (!BeginCommando(32872)) return;
    CAfdeling& afd = *m_afdeling;
    UserInterface& ui = TheUserInterface();
    const int lijnen = afd.m_aantalLijnen;
    int n = 0;
    bool gekoppeld = false;
    for (int i = 1; i <= afd.m_aantalVakken; ++i) {
        const CVak* v = afd.GetVakOpPositie(i);
        if (!IsClustervak(afd, v)) continue;
        // The loop runs over positions, but the mark matrices are indexed by subject number, and
        // the two can differ.
        const int nr = v->GetNummer();
        for (int k = 1; k <= lijnen; ++k) {
            if (!v->IsPlacedAt(k)) continue;
            ++n;
            // A mark alone does not block the command; one of the two link matrices must confirm
            // that it comes from a link.
            if (v->HasMark(k) && (afd.m_doorsnedeMerk[nr][k] || afd.m_identiekMerk[nr][k]))
                gekoppeld = true;
        }
    }
    if (gekoppeld) {
        ui.ShowMessage(kDiagonaalGekoppeld, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (n > kDiagonaalMaxGroepen) {
        ui.ShowMessage(kDiagonaalTeVeel, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (n < 2) return;
    // Lines are added but not taken away: 8 groups on 6 lines give 8 lines, while 4 groups on 6
    // lines leave all 6.
    if (n > lijnen) afd.SetAantalClusterlijnen(n);

    int p = 1;
    for (int i = 1; i <= afd.m_aantalVakken; ++i) {
        CVak* v = afd.GetVakOpPositie(i);
        if (!IsClustervak(afd, v)) continue;
        const int nr = v->GetNummer();
        int groepen = 0;
        for (int k = 1; k <= afd.m_aantalLijnen; ++k) {
            if (v->IsPlacedAt(k)) {
                v->Unplace(k);
                ++groepen;
            }
            // Lines beyond the groups are closed to every cluster subject.
            afd.m_vastMerk[nr][k] = k > n ? 1 : 0;
            afd.SyncVakLijn(nr, k);
        }
        // The groups are put back after the whole row has been emptied. Placed inside the loop, a
        // group could land on a line still to be visited, where it would be lifted and counted
        // again. The counter p runs on over the subjects, which keeps the lines distinct.
        for (; groepen > 0; --groepen) v->Place(p++);
    }
    afd.ResetIndelingen();
    afd.InvalidateSort();
    ClearRestclusterFlags();
    ResetDocLokOK();
    EindCommando(32872);
}

// To be called after subjects were added. The teacher and room solvers take one variable per
// subject, so their setup has to be made again for the new count.
void CDruv98Doc::NaNieuweVakken() {
    m_afdeling->InvalidateSort();
    ClearRestclusterFlags();
    ResetDocLokOK();
    m_restCsop->Setup();
    m_docenten->Setup();
    m_lokalen->Setup();
}

void CDruv98Doc::OnAddVak() {
    if (!BeginCommando(32873)) return;
    CAfdeling& afd = *m_afdeling;
    // Refused at the maximum, with the department's message, before any
    // placement is lost.
    if (!afd.AddVak()) return;
    afd.ResetIndelingen();
    NaNieuweVakken();
    EindCommando(32873);
}

// The backup lands beside the document: "school.VDC" gives "schoolMVSAVE.VDC", and "school.abc"
// gives the same name. The suffix keeps it from overwriting the document itself.
std::string CDruv98Doc::GetMVBackupNaam() const {
    const std::string& pad = m_pad;
    if (pad.size() > 4 && HeeftExtensie(pad, ".VDC"))
        return pad.substr(0, pad.size() - 4) + "MVSAVE" + pad.substr(pad.size() - 4);
    // A former-format file cannot be written as one: the backup is a VDC
    // file beside it. An untitled document has no folder of its own.
    if (!pad.empty()) {
        const std::size_t punt = pad.find_last_of('.');
        const std::size_t slash = pad.find_last_of("/\\");
        // A dot before the last slash belongs to a folder: "map.1/school" has no extension and
        // keeps its full path before the suffix.
        const bool extensie =
            punt != std::string::npos && (slash == std::string::npos || punt > slash);
        return (extensie ? pad.substr(0, punt) : pad) + "MVSAVE.VDC";
    }
    std::string map = ScratchMap();
    if (map.empty()) map = ProgramPaths::Folder();
    return map + "MVSAVE.VDC";
}

void CDruv98Doc::OnMVVakkenToevoegen() {
    if (!BeginCommando(32877)) return;
    CAfdeling& afd = *m_afdeling;
    UserInterface& ui = TheUserInterface();
    if (afd.m_aantalVakken + 2 > CAfdeling::kMaxNieuweVakken) {
        ui.ShowMessage(kMVGeenRuimte, MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    const int s = afd.GetAantalStamklassen();
    CKoppelTabel& tabel = afd.m_doorsnedeKoppelingen;
    // Each of the s home classes is linked to the M and V groups of the s - 1 other classes. With
    // 4 classes that is 2 * 4 * 3 = 24 new links, on top of those already in the table. Counting
    // them beforehand avoids stopping halfway through the linking.
    const int nodig = tabel.GetAantal() + 2 * s * (s - 1);
    if (nodig > CKoppelTabel::kMaxKoppelingen) {
        ui.ShowMessage(FillPlaceholders(kMVTeVeelKoppelingen, IntToString(nodig),
                                        IntToString(CKoppelTabel::kMaxKoppelingen)),
                       MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    const std::string reserve = GetMVBackupNaam();
    // Any answer but Yes ends the command before a file is written.
    if (ui.ShowMessage(FillPlaceholders(kMVVraag, reserve), MessageButtons::YesNo,
                       MessageIcon::Question) != MessageAnswer::Yes)
        return;
    // Nothing changes without the backup the question promised.
    int fout = 0;
    if (!SchrijfDocumentAtomair(reserve, fout)) {
        ui.ShowMessage(FillPlaceholders(kMVGeenReserve, reserve,
                                        fout ? SystemErrorText(fout) : std::string("?")),
                       MessageButtons::Ok, MessageIcon::Error);
        return;
    }

    // These links count as the first of this stay, just as in KiesKoppelGroep, so the old
    // assignments are dropped here if that has not happened yet.
    if (!m_parallelStap3) {
        afd.ResetIndelingen();
        afd.InvalidateSort();
        ClearRestclusterFlags();
        m_parallelStap3 = 1;
    }
    CVak* m = afd.AddVakNaam("M");
    CVak* v = afd.AddVakNaam("V");
    if (!m || !v) return;  // ruled out above
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        CLeerling* ll = afd.GetLeerling(i);
        ll->AddVak(ll->m_geslacht ? m : v);
    }
    // M and V get one group per home class, group i on line i.
    for (int i = 1; i <= s; ++i) {
        m->Place(i);
        v->Place(i);
    }
    CVak* stam = afd.m_stamVak;
    const int sn = stam ? stam->GetNummer() : 0;
    for (int a = 1; a <= s && stam; ++a) {
        for (CVak* vak : {m, v}) {
            const int vn = vak->GetNummer();
            for (int b = 1; b <= s; ++b) {
                // A class is kept apart from the M and V groups of the other classes and not from
                // its own. With 3 classes, class 1 is linked to groups 2 and 3 of both subjects.
                if (b == a) continue;
                tabel.AddKoppel(sn, a, vn, b);
                afd.m_doorsnedeMerk[vn][b] = 1;
                afd.SyncVakLijn(vn, b);
                // ToggleFlag flips, and this line is reached several times for the same class, so
                // the mark is asked for first; a blind second call could undo the first.
                if (!stam->HasMark(a)) stam->ToggleFlag(a);
                afd.m_doorsnedeMerk[sn][a] = 1;
            }
        }
    }
    NaNieuweVakken();
    EindCommando(32877);
}

void CDruv98Doc::OnAbsoluutMaximumGroepen() {
    if (!BeginCommando(32878)) return;
    m_afdeling->m_absoluutMaximum = !m_afdeling->m_absoluutMaximum;
    EindCommando(32878);
}

bool CDruv98Doc::OnUpdateAbsoluutMaximumGroepen() const {
    return m_afdeling->m_absoluutMaximum;
}

void CDruv98Doc::OnPlaatsOpClipboard() {
    if (!BeginCommando(32874)) return;
    // The report takes its group sizes from the last sort. This is the
    // row's recalculation, once: nothing is marked or repainted after it.
    UpdateAfdeling(true);
    std::string rapport;
    MaakRapport(*m_afdeling, rapport);
    TheUserInterface().SetClipboardText(rapport);
}

void CDruv98Doc::OnRefreshRestclusters() {
    if (!BeginCommando(32823)) return;
    // The problem is rebuilt only when no computed one is at hand; the table of equal groups is
    // made again in both cases.
    if (!m_restCsop->IsComputed()) {
        m_restCsop->FreeProblem();
        BouwRestclusterProbleem();
    }
    m_restCsop->BuildEqualGroupTable();
    EindCommando(32823);
}

void CDruv98Doc::OnShowQdvExtension() {
    if (!BeginCommando(1036)) return;
    TheUserInterface().ShowMessage("QDV", MessageButtons::Ok, MessageIcon::Information);
    EindCommando(1036);
}
