#pragma once
// Placing the teachers or the rooms of a document and reporting the outcome.
// When the first placement fails under the current rest-cluster plan, the
// placement is repeated on fresh plans, each rest-cluster plan computed
// around the new placement, and the successful attempt with the narrowest
// net timetable is kept. Runs on the user-interface thread, with Escape
// polled; the context's stop ends it too.
//
//     PlaatsDocLok(doc, true, true, CRunContext(random, SystemClock::Instance()));

#include <memory>

class CRunContext;
class CSOPState;
class DocLokCSOP;

// What the placement needs of its document.
class DocLokDocument {
  public:
    virtual ~DocLokDocument() = default;

    // The "docenten" solver when docenten, else the "lokalen" one.
    virtual DocLokCSOP& GetDocLok(bool docenten) = 0;
    // Milliseconds for the quick assignment.
    virtual int GetWachttijd() const = 0;
    virtual bool IsDocOK() const = 0;
    virtual void SetDocOK(bool ok) = 0;
    virtual bool IsLokOK() const = 0;
    virtual void SetLokOK(bool ok) = 0;

    // Sorts and assigns the department when needed.
    virtual void UpdateAfdeling(bool turbo) = 0;
    // The number of distinct quarps the rest-cluster plan uses.
    virtual int GetNettoRoosterbreedte() = 0;
    virtual void ClearRestclusterFlags() = 0;
    // Rebuilds the rest-cluster plan when it is not computed: every hour on
    // a quarp of its own with identity, else the plan around the current
    // placements.
    virtual void UpdateRestclusters(bool identity) = 0;
    // A copy of the rest-cluster solver's best state.
    virtual std::unique_ptr<CSOPState> BewaarRestclusterPlan() = 0;
    // Puts a copy back into the rest-cluster solver's current, best and work
    // states. Called after the placements the plan belongs to are back, so
    // that the rest-cluster problem can be made to match them.
    virtual void HerstelRestclusterPlan(const CSOPState& plan) = 0;
};

// Places the teachers (docenten) or the rooms. With show the closing notice
// may be shown. True when the placement kept in the end succeeded.
bool PlaatsDocLok(DocLokDocument& doc, bool docenten, bool show, const CRunContext& ctx);
