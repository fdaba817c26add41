#include "engine/PlaatsDocLok.h"

#include <limits>
#include <optional>
#include <string>

#include "engine/DocLokCSOP.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"

namespace {

// After this many repetitions in a row without a narrower timetable the
// repetitions end.
constexpr int kMaxPogingenZonderWinst = 5;

// Escape counts for the solver while the placement runs on this thread.
class EscapeScope {
  public:
    explicit EscapeScope(DocLokCSOP* solver) : m_solver(solver) {
        if (!m_solver) return;
        m_oud = m_solver->GetEscapePollen();
        m_solver->SetEscapePollen(true);
    }
    ~EscapeScope() {
        if (m_solver) m_solver->SetEscapePollen(m_oud);
    }
    EscapeScope(const EscapeScope&) = delete;
    EscapeScope& operator=(const EscapeScope&) = delete;

  private:
    DocLokCSOP* m_solver;
    bool m_oud = false;
};

void SetGeldig(DocLokDocument& doc, bool docenten, bool ok) {
    if (docenten) {
        doc.SetDocOK(ok);
    } else {
        doc.SetLokOK(ok);
    }
}

}  // namespace

bool PlaatsDocLok(DocLokDocument& doc, bool docenten, bool show, const CRunContext& ctx) {
    doc.UpdateAfdeling(true);
    const int w0 = doc.GetNettoRoosterbreedte();

    DocLokCSOP& solver = doc.GetDocLok(docenten);
    DocLokCSOP* ander = nullptr;
    if (docenten) {
        solver.SetSnelLimiet(doc.GetWachttijd());
        if (doc.IsLokOK()) ander = &doc.GetDocLok(false);
    } else if (doc.IsDocOK()) {
        ander = &doc.GetDocLok(true);
        ander->SetSnelLimiet(doc.GetWachttijd());
    }
    EscapeScope escape(&solver);
    EscapeScope escapeAnder(ander);

    UserInterface& ui = TheUserInterface();
    ui.ShowPleaseWait(FillPlaceholders(Cat::EvenGeduldToewijzen, solver.GetNaam()));

    std::string melding;
    bool ok = solver.Plaats(ctx, false, melding);
    std::string pogingen;
    if (!ok) {
        pogingen = std::string("\n") + Cat::EerstePoging + "\n" + melding;

        // The successful attempt with the narrowest timetable so far. A
        // failed attempt is never kept: it would replace a valid placement
        // by an incomplete one.
        std::unique_ptr<CSOPState> plan;
        std::optional<DocLokPlaatsing> bewaard;
        std::optional<DocLokPlaatsing> bewaardAnder;
        bool anderOkBewaard = false;
        int besteBreedte = std::numeric_limits<int>::max();
        int zonderWinst = 0;
        bool eerste = true;
        do {
            // A fresh plan in which no quarp binds the placement.
            doc.ClearRestclusterFlags();
            doc.SetDocOK(false);
            doc.SetLokOK(false);
            doc.UpdateRestclusters(true);

            ok = solver.Plaats(ctx, false, melding);
            if (eerste) {
                pogingen += std::string("\n") + Cat::TweedePoging + "\n" + melding;
                eerste = false;
            }
            // The other kind was valid before; it is valid again only when it
            // could be placed again.
            bool anderOk = false;
            if (ander) {
                std::string anderMelding;
                anderOk = ander->Plaats(ctx, false, anderMelding);
            }

            doc.ClearRestclusterFlags();
            SetGeldig(doc, docenten, ok);
            if (ander) SetGeldig(doc, !docenten, anderOk);
            doc.UpdateRestclusters(false);
            const int breedte = doc.GetNettoRoosterbreedte();
            if (ok && breedte < besteBreedte) {
                plan = doc.BewaarRestclusterPlan();
                bewaard = solver.BewaarPlaatsing();
                if (ander) bewaardAnder = ander->BewaarPlaatsing();
                anderOkBewaard = anderOk;
                besteBreedte = breedte;
                zonderWinst = 0;
            }
            ++zonderWinst;
        } while (ok && zonderWinst <= kMaxPogingenZonderWinst);

        if (bewaard) {
            // The holders come back with the groups, so the kept placement
            // holds whatever order the later attempts left the holders in.
            solver.HerstelPlaatsing(*bewaard);
            solver.SchrijfResultaat();
            if (ander && bewaardAnder) {
                ander->HerstelPlaatsing(*bewaardAnder);
                ander->SchrijfResultaat();
            }
            SetGeldig(doc, docenten, true);
            if (ander) SetGeldig(doc, !docenten, anderOkBewaard);
            if (plan) doc.HerstelRestclusterPlan(*plan);
            ok = true;
        }
    }

    if (show) solver.HideProgress();
    ui.HidePleaseWait();

    if (show && solver.GetToonMeldingen()) {
        std::string rapport;
        if (!ok) {
            rapport = FillPlaceholders(Cat::PlaatsingNietMogelijk, solver.GetNaam());
        } else {
            const int breedte = doc.GetNettoRoosterbreedte();
            if (breedte > w0)
                rapport = FillPlaceholders(Cat::RoosterbreedteVergroot, solver.GetNaam(),
                                           IntToString(w0), IntToString(breedte)) +
                          "\n" + Cat::RapportageBerekening + "\n";
        }
        const std::string tekst = rapport + pogingen;
        if (!tekst.empty() && ui.ShowNotice(LfToCrLf(tekst), Cat::NaPlaatsing + solver.GetNaam()) ==
                                  MessageAnswer::Cancel)
            solver.SetToonMeldingen(false);
    }
    return ok;
}
