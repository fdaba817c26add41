#pragma once
// Teachers and rooms between the generator's lists and a placement solver,
// and an independent check of a placement.

#include <string>

#include "bench/Generator.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCluster.h"

class CAfdeling;

// The holders into the solver, their slots taking the groups given when
// metGroepen (a placement to start from), else none; then the fixed codes.
// False, with a message, when the solver's bounds refuse a holder or a slot.
bool VoegHoudersToe(DocLokCSOP& sop, const BenchHouders& houders, bool metGroepen,
                    std::string& fout);
// The solver's holders with the groups of its current state, and its fixed
// codes.
BenchHouders HoudersVan(const DocLokCSOP& sop, const CAfdeling& afd);

// An independent check of a placement against the department and a
// rest-cluster plan: every group of every subject but the home classes has
// exactly one holder, no holder takes two groups of one line (class-wide
// groups meet nothing) nor two groups that the plan puts on one quarp in a
// period, and every fixed code holds its group.
struct DocLokControle {
    int groepen = 0;       // groups that need a holder
    int gehouden = 0;      // of those, held exactly once
    int zonderHouder = 0;  // held by no slot
    int dubbel = 0;        // held by more than one slot
    int lijnBotsingen = 0;
    int quarpBotsingen = 0;
    int vasteFouten = 0;
    int legeSlots = 0;  // slots without a group
    int Overtredingen() const { return dubbel + lijnBotsingen + quarpBotsingen + vasteFouten; }
};

DocLokControle ControleerDocLok(const CAfdeling& afd, const BenchHouders& houders,
                                const RestPlan& plan);
