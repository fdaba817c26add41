// "Schema Opties", "Instellingen", the display font and "Random": settings
// copied into their dialog and, on OK, written back to their owners in a
// fixed order, with the refusals that keep the department consistent.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "document/Druv98Doc.h"
#include "document/EigStore.h"
#include "document/OptieDialogen.h"
#include "document/StamklasTabel.h"
#include "engine/Kosten.h"
#include "engine/RestCSOP.h"
#include "exchange/VindVak.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"

namespace {

// Both keys live in the own store and are read with the same last arguments, -1 and '/', that
// OnSchemaOptions writes them with. Change one side and the other no longer asks for the same
// entry.
constexpr char kStandaardGewichtSleutel[] = "DEFAULTMAXBLAUWGEWICHT";
constexpr std::int32_t kStandaardGewicht = 1000;
constexpr char kScratchSleutel[] = "SCRATCHSAVE";

// Dialog numbers are 64 bits wide, their owners hold 32. The cast checks no range: 4294967297
// would come out as 1. Hence it is applied only once IsGeldig has passed the struct.
std::int32_t I32(std::int64_t v) {
    return static_cast<std::int32_t>(v);
}

// The subjects the home classes may follow: those every student takes,
// leaving out class-wide subjects and the home-class subject.
void VulKoppelVakken(const CAfdeling& afd, CSchemaOptiesDlgData& dlg) {
    // Subjects count from 1, so the last index is m_aantalVakken itself.
    for (int i = 1; i <= afd.m_aantalVakken; ++i) {
        const CVak* v = afd.m_vakken[static_cast<std::size_t>(i)];
        if (v == afd.m_stamVak || v->IsKlassikaal()) continue;
        // The student counts are indexed by the subject's number, not by its place i in the list.
        // With 120 students a subject taken by 119 is left out; with no students a count of 0
        // matches.
        if (afd.m_vakLeerlingen[static_cast<std::size_t>(v->m_nummer)] != afd.GetAantalLeerlingen())
            continue;
        // The cap is tested after the filters, so that skipped subjects take no room in the list.
        if (dlg.m_vakNamen.size() >= CSchemaOptiesDlgData::kMaxVakNamen) break;
        dlg.m_vakNamen.push_back(v->m_naam);
        // The position is the size after the push and thus counts from 1: the third name gives 3.
        // That leaves 0 free to mean that no subject is chosen.
        if (v->m_nummer == afd.m_stamklasKoppelVak)
            dlg.m_vakPositie = static_cast<int>(dlg.m_vakNamen.size());
    }
    if (dlg.m_vakPositie > 0)
        dlg.m_vakNaam = dlg.m_vakNamen[static_cast<std::size_t>(dlg.m_vakPositie - 1)];
}

}  // namespace

// Shared by the options dialog and Maximaal Klassikaal, so both start from the same weight.
// Without a store it is 1000.
std::int32_t CDruv98Doc::StandaardKlassikaalGewicht() const {
    return m_omgeving.eigStore ? m_omgeving.eigStore->GetInt(kStandaardGewichtSleutel,
                                                             kStandaardGewicht, -1, '/')
                               : kStandaardGewicht;
}

// BeginCommando refuses in package-change mode and otherwise stops a run, so no worker uses the
// department while it is copied out and written back. The dialog edits a copy; its fields reach
// the department, the calculation options and the rest-cluster solver only after OK. The
// write-back order matters: the class cluster is settled before the home-class coupling, which
// depends on it.
void CDruv98Doc::OnSchemaOptions() {
    if (!BeginCommando(32775)) return;
    CAfdeling& afd = *m_afdeling;
    UserInterface& ui = TheUserInterface();
    CEigStore* store = m_omgeving.eigStore;

    CSchemaOptiesDlgData dlg;
    // Only a class-cluster line that both exists and is fixed rules the option out; a line that is
    // not fixed still permits it.
    dlg.m_klassenclusterToegestaan =
        !(afd.m_klassenclusterLijn != 0 && afd.m_klassenclusterLijnVast);
    VulKoppelVakken(afd, dlg);
    dlg.m_faktorMaximum = afd.m_faktorMaximum;
    dlg.m_maxNietIndeelbaar = afd.m_maxNietIndeelbaar;
    dlg.m_faktorNettoBruto = afd.m_faktorNettoBruto;
    dlg.m_faktorOptimum = afd.m_faktorOptimum;
    dlg.m_strafNietIngedeeld = afd.m_strafNietIngedeeld;
    dlg.m_nietIndeelbaarAanpassen = afd.m_nietIndeelbaarAanpassen;
    dlg.m_zoektijdAangeslagen = afd.m_zoektijdAangeslagen;
    dlg.m_zoektijd = afd.m_zoektijd;
    dlg.m_klassenclusterMaken = afd.m_klassenclusterMaken;
    dlg.m_aantalStamklassen = afd.GetAantalStamklassen();
    dlg.m_strafLeegloopKlassencluster = afd.m_strafLeegloopKlassencluster;
    dlg.m_strafGeenKlassencluster = afd.m_strafGeenKlassencluster;
    dlg.m_faktorKlassencluster = afd.m_faktorKlassencluster;
    dlg.m_randomStart = m_rekenOpties.randomStart != 0;
    // The thoroughness belongs to the rest-cluster solver, not to the department, and goes back
    // there through SetGrondigheid.
    dlg.m_grondigheidRest = m_restCsop->GetGrondigheid();
    dlg.m_metDocenten = m_rekenOpties.metDocenten != 0;
    dlg.m_metLokalen = m_rekenOpties.metLokalen != 0;
    // The three width settings travel as text: ToString here, Parse on the way back.
    dlg.m_faktorBreedte = afd.m_faktorBreedte.ToString();
    dlg.m_maxBreedte = afd.m_maxBreedte.ToString();
    dlg.m_faktorOverschrijdingBreedte = afd.m_faktorOverschrijdingBreedte.ToString();
    dlg.m_turboGrondigheid = afd.m_turboGrondigheid;
    dlg.m_turboWachttijd = afd.m_turboWachttijd;
    dlg.m_gebruikTurbo = afd.m_gebruikTurbo;
    dlg.m_slechterIsGeen = m_rekenOpties.slechterIsGeen != 0;
    dlg.m_strafGemarkeerdeLeegloop = afd.m_strafGemarkeerdeLeegloop;
    dlg.m_standaardGewicht = StandaardKlassikaalGewicht();
    // Read again at each opening, so the dialog shows what the store holds now. The member keeps
    // this value after a Cancel too; without a store it keeps what it had.
    if (store) m_scratchSave = store->GetInt(kScratchSleutel, 0, -1, '/');
    dlg.m_scratchSave = m_scratchSave;

    // A struct the form would not let through counts as cancelled.
    if (ui.RunDialog(dlg) && dlg.IsGeldig()) {
        m_rekenOpties.slechterIsGeen = dlg.m_slechterIsGeen;
        afd.m_gebruikTurbo = dlg.m_gebruikTurbo;
        afd.m_turboWachttijd = I32(dlg.m_turboWachttijd);
        afd.m_turboGrondigheid = I32(dlg.m_turboGrondigheid);
        afd.m_faktorMaximum = I32(dlg.m_faktorMaximum);
        afd.m_faktorOptimum = I32(dlg.m_faktorOptimum);
        afd.m_maxNietIndeelbaar = I32(dlg.m_maxNietIndeelbaar);
        afd.m_strafNietIngedeeld = I32(dlg.m_strafNietIngedeeld);
        afd.m_zoektijdAangeslagen = I32(dlg.m_zoektijdAangeslagen);
        afd.m_zoektijd = I32(dlg.m_zoektijd);
        afd.m_nietIndeelbaarAanpassen = dlg.m_nietIndeelbaarAanpassen;

        // The class cluster: each refusal has its own message, and both may
        // come in turn.
        if (dlg.m_klassenclusterMaken) {
            if (HeeftStamklasParallel()) {
                ui.ShowMessage(Cat::KlassenclusterDoorsnedeEisen, MessageButtons::Ok,
                               MessageIcon::Information);
                afd.m_klassenclusterMaken = false;
            } else {
                afd.m_klassenclusterMaken = true;
            }
            // Tested whatever the parallel test above decided, and able only to switch the cluster
            // off. With both obstacles present the user sees two messages and the setting ends as
            // false.
            if (afd.HeeftStamklasvak()) {
                ui.ShowMessage(Cat::KlassenclusterKlasLocks, MessageButtons::Ok,
                               MessageIcon::Information);
                afd.m_klassenclusterMaken = false;
            }
        } else {
            afd.m_klassenclusterMaken = false;
        }

        const int oudeKlassen = afd.GetAantalStamklassen();
        afd.SetAantalStamklassen(I32(dlg.m_aantalStamklassen));
        // The count is read back from the department, not taken from the dialog, so the follow-up
        // depends on what was really stored. An unchanged count leaves the norms and the teacher
        // and room state alone.
        if (afd.GetAantalStamklassen() != oudeKlassen) {
            if (afd.m_stamVak) afd.InitVakNormen(afd.m_stamVak);
            ResetDocLokOK();
        }

        afd.m_strafGeenKlassencluster = I32(dlg.m_strafGeenKlassencluster);
        afd.m_strafLeegloopKlassencluster = I32(dlg.m_strafLeegloopKlassencluster);
        afd.m_faktorKlassencluster = I32(dlg.m_faktorKlassencluster);
        afd.m_strafGemarkeerdeLeegloop = I32(dlg.m_strafGemarkeerdeLeegloop);
        m_rekenOpties.randomStart = dlg.m_randomStart;
        m_rekenOpties.metDocenten = dlg.m_metDocenten;
        m_rekenOpties.metLokalen = dlg.m_metLokalen;
        m_restCsop->SetGrondigheid(I32(dlg.m_grondigheidRest));

        // Cleared first: no choice, a name that is not found and each refusal below all end
        // without a coupling.
        afd.m_stamklasKoppelVak = 0;
        // Looked up by name, because the list skips subjects: position 2 in the dialog may well be
        // the fifth subject of the department.
        const CVak* koppel = dlg.m_vakPositie > 0 ? VindVakNaam(afd, dlg.m_vakNaam) : nullptr;
        if (koppel) {
            const std::string& naam = koppel->m_naam;
            auto meld = [&ui, &naam](const char* tekst) {
                ui.ShowMessage(FillPlaceholders(tekst, naam), MessageButtons::Ok,
                               MessageIcon::Information);
            };
            // The three refusals exclude one another. Each later test needs a coupling that is
            // still set, so one message at most appears. The second test reads
            // m_klassenclusterMaken as decided above, after its own refusals: a cluster refused
            // there does not block the coupling here.
            if (HeeftStamklasParallel())
                meld(Cat::KoppelenDoorsnedeEisen);
            else
                afd.m_stamklasKoppelVak = koppel->m_nummer;
            if (afd.m_stamklasKoppelVak != 0 && afd.m_klassenclusterMaken) {
                afd.m_stamklasKoppelVak = 0;
                meld(Cat::KoppelenKlassencluster);
            }
            if (afd.m_stamklasKoppelVak != 0 && afd.HeeftStamklasvak()) {
                meld(Cat::KoppelenKlasLocks);
                afd.m_stamklasKoppelVak = 0;
            }
        }

        afd.InvalidateSort();
        SortPakketten(false);

        afd.m_faktorBreedte.Parse(dlg.m_faktorBreedte);
        afd.m_maxBreedte.Parse(dlg.m_maxBreedte);
        afd.m_faktorOverschrijdingBreedte.Parse(dlg.m_faktorOverschrijdingBreedte);
        afd.m_faktorNettoBruto = I32(dlg.m_faktorNettoBruto);

        if (store) {
            // Only the store keeps the default weight; the scratch setting also goes into the
            // member below, which OnMakeSchema reads.
            store->SetInt(kStandaardGewichtSleutel, I32(dlg.m_standaardGewicht), -1, '/');
            store->SetInt(kScratchSleutel, I32(dlg.m_scratchSave), -1, '/');
        }
        m_scratchSave = I32(dlg.m_scratchSave);
    }

    // OK or Cancel alike: recalculated, and marked modified even after a
    // Cancel, as the planner has always seen it. The costs come between the
    // recalculation and the views, so the end is spelled out here.
    UpdateAfdeling(true);
    // EindCommando is not called for this command, so a change to its row in the command table
    // does not alter what happens here.
    for (int a = 1; a <= afd.m_aantalVakken; ++a) ComputeRoosterbreedte(afd, a);
    ComputeKosten(afd);
    SetModifiedFlag();
    UpdateAllViews();
}

// Works in stages: copy to the dialog, replace an empty department if its structure changes, store
// the plain settings, then change cluster lines and periods with their own refusals. A refusal in
// the last stage does not undo what was stored before it.
void CDruv98Doc::OnEditInstellingen() {
    if (!BeginCommando(32795)) return;
    UserInterface& ui = TheUserInterface();
    CStamklasTabel* tabel = m_omgeving.stamklasTabel;

    CInstellingenDlgData dlg;
    {
        // The reference lives in this block only: the department may be replaced further on, and a
        // reference kept from here would then dangle.
        const CAfdeling& afd = *m_afdeling;
        dlg.m_doc = this;
        dlg.m_fontNaam = m_font ? m_font->m_naam : std::string();
        dlg.m_aantalClusters = afd.GetAantalClusterlijnen();
        dlg.m_standaardMaximum = afd.m_standaardMaximum;
        dlg.m_celBreedte = afd.m_cellWidth;
        dlg.m_celHoogte = afd.m_cellHeight;
        dlg.m_bovenmarge = afd.m_topMargin;
        dlg.m_linkermarge = afd.m_leftMargin;
        dlg.m_ondermarge = m_weergave.printOndermarge;
        dlg.m_parallelAfstand = m_weergave.parallelAfstand;
        dlg.m_metAchternaam = afd.m_toonAchternaam != 0;
        dlg.m_metGeslacht = afd.m_toonGeslacht != 0;
        dlg.m_metNummer = afd.m_toonNummer != 0;
        dlg.m_metVoornaam = afd.m_toonVoornaam != 0;
        dlg.m_maxPerioden = afd.m_periodeCapaciteit;
        dlg.m_aantalPerioden = afd.GetAantalPerioden();
        dlg.m_groepenPerBlok = m_weergave.groepenPerBlok;
        dlg.m_maxAfdelingen = tabel ? tabel->GetMax() : CStamklasTabel::kStandaardMax;
        dlg.m_metKans = afd.m_toonKans != 0;
        dlg.m_metVorigeKlas = afd.m_toonVorigeKlas != 0;
        // A file may hold 61 lines, the store any maximum above 15.
        dlg.LaatToe(1024, dlg.m_aantalClusters);
        dlg.LaatToe(1075, dlg.m_maxAfdelingen);
    }
    // Leaves without EindCommando, so a Cancel marks nothing as modified.
    if (!ui.RunDialog(dlg) || !dlg.IsGeldig()) return;

    const int lijnen = I32(dlg.m_aantalClusters);
    const int capaciteit = I32(dlg.m_maxPerioden);
    const int perioden = I32(dlg.m_aantalPerioden);
    // Compared with the department as it stands, before any replacement. The period count is not
    // part of this: it can change without a new department.
    const bool structuur = lijnen != m_afdeling->GetAantalClusterlijnen() ||
                           capaciteit != m_afdeling->m_periodeCapaciteit;
    // An empty department is made anew before anything else is stored, so
    // that the values of this same OK land in the new one.
    const bool opnieuw =
        structuur && m_afdeling->GetAantalLeerlingen() == 0 && m_afdeling->m_aantalVakken <= 1;
    // Example for the count below: capacity 4, 6 periods asked, 5 present gives min(5, 4) = 4. The
    // 6 is then refused further down with a message.
    if (opnieuw) {
        // Too many periods are refused below; the new department keeps the
        // count it can hold.
        const int nieuwPerioden = perioden <= capaciteit
                                      ? perioden
                                      : std::min<int>(m_afdeling->GetAantalPerioden(), capaciteit);
        // Read before the replacement and set again after it, so the setting survives the change
        // of department.
        const int grondigheid = m_restCsop->GetGrondigheid();
        // Only the empty department goes: the teachers and rooms entered stay.
        VervangAfdeling(std::make_unique<CAfdeling>(lijnen, capaciteit, nieuwPerioden), true);
        m_restCsop->SetGrondigheid(grondigheid);
        // The views let go of the old department's grids at once.
        UpdateAllViews();
    }
    // Taken only now, so that it refers to the new department if there is one.
    CAfdeling& afd = *m_afdeling;

    afd.m_standaardMaximum = I32(dlg.m_standaardMaximum);
    // The scheme and the student grid are separate CGrid objects with their own measures; both get
    // the same ones.
    for (CGrid* grid : {static_cast<CGrid*>(&afd), static_cast<CGrid*>(&afd.GetLeerlingGrid())}) {
        grid->m_cellWidth = static_cast<std::uint16_t>(dlg.m_celBreedte);
        grid->m_cellHeight = static_cast<std::uint16_t>(dlg.m_celHoogte);
        grid->m_leftMargin = static_cast<std::uint16_t>(dlg.m_linkermarge);
        grid->m_topMargin = static_cast<std::uint16_t>(dlg.m_bovenmarge);
    }
    m_weergave.printOndermarge = I32(dlg.m_ondermarge);
    m_weergave.parallelAfstand = I32(dlg.m_parallelAfstand);
    // The maximum never decreases here.
    if (tabel && dlg.m_maxAfdelingen > tabel->GetMax()) tabel->SetMax(I32(dlg.m_maxAfdelingen));
    m_weergave.groepenPerBlok = I32(dlg.m_groepenPerBlok);
    afd.m_toonGeslacht = dlg.m_metGeslacht;
    afd.m_toonNummer = dlg.m_metNummer;
    afd.m_toonAchternaam = dlg.m_metAchternaam;
    afd.m_toonVoornaam = dlg.m_metVoornaam;
    afd.m_toonVorigeKlas = dlg.m_metVorigeKlas;
    afd.m_toonKans = dlg.m_metKans;

    if (structuur && !opnieuw) {
        // From 10 lines to 8 is refused, to 12 is carried out. With equal lines only the capacity
        // differed; that is not stored, but the recalculation still runs.
        if (lijnen < afd.GetAantalClusterlijnen()) {
            ui.ShowMessage(kAantalClustersTekst, MessageButtons::Ok, MessageIcon::Information,
                           kAantalClustersTitel);
        } else {
            // A changed maximum of periods needs an empty department.
            if (lijnen != afd.GetAantalClusterlijnen()) afd.SetAantalClusterlijnen(lijnen);
            UpdateAfdeling(true);
            UpdateAllViews();
        }
    }

    // Read after a possible replacement. A new department that already has the requested count
    // gives perioden == oud, and no question follows.
    const int oud = afd.GetAantalPerioden();
    // Tested against the capacity in force, not the one typed, since a department with content
    // keeps its old capacity.
    if (perioden > afd.m_periodeCapaciteit) {
        ui.ShowMessage(FillPlaceholders(Cat::MaxPerioden, IntToString(afd.m_periodeCapaciteit)),
                       MessageButtons::Ok, MessageIcon::Information);
    } else if (perioden != oud && SetAantalPerioden(perioden) && perioden > oud) {
        // From 3 to 5 periods the placeholders get 3, 5, 4, 5 and 3.
        const std::string vraag =
            FillPlaceholders(Cat::PeriodenVergroot, IntToString(oud), IntToString(perioden),
                             IntToString(oud + 1), IntToString(perioden), IntToString(oud));
        if (ui.ShowMessage(vraag, MessageButtons::YesNo, MessageIcon::Question) ==
            MessageAnswer::Yes) {
            // Periods count from 1 in the question, from 0 in the sets.
            for (int i = 1; i <= afd.m_aantalVakken; ++i) {
                CVak* v = afd.m_vakken[static_cast<std::size_t>(i)];
                // The last old period is the model for the new ones. From 3 to 5 periods, the
                // hours at index 2 are copied to indexes 3 and 4.
                const int uren = v->GetUren(oud - 1);
                for (int t = oud; t < perioden; ++t) afd.SetVakPeriodeWaarde(v, uren, t);
            }
            afd.InvalidateSort();
            ClearRestclusterFlags();
            UpdateAfdeling(true);
        }
    }

    // This row does not recalculate, which is why the branches above call UpdateAfdeling
    // themselves.
    EindCommando(32795);
}

// Returns true only when a font was taken; a Cancel leaves font, views and modified flag
// untouched.
bool CDruv98Doc::KiesLettertype() {
    CLettertypeDlgData dlg;
    // Without a font of its own the document leaves the dialog at its initial values.
    if (m_font) dlg.m_font = *m_font;
    if (!TheUserInterface().RunDialog(dlg)) return false;
    m_font = dlg.m_font;
    UpdateAllViews();
    SetModifiedFlag();
    return true;
}

void CDruv98Doc::OnSelectFont() {
    if (!BeginCommando(32796)) return;
    // Marks and repaints itself after OK: the settings' font button needs
    // the same.
    KiesLettertype();
}

// Flips the same option that Schema Opties shows as m_randomStart. Its row neither marks the
// document modified nor repaints.
void CDruv98Doc::OnRandom() {
    if (!BeginCommando(32813)) return;
    m_rekenOpties.randomStart = m_rekenOpties.randomStart ? 0 : 1;
    EindCommando(32813);
}
