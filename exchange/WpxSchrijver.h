#pragma once
// The WPX link file of the planning program: the home classes, every
// subject with its groups, codes and sizes, every student's groups, the
// quarp plan of the rest clusters and the two link tables, tab-separated.
// Only written.

#include <functional>
#include <string>

class ByteSink;
class CAfdeling;
struct RestPlan;

struct CWpxBron {
    const CAfdeling& afdeling;
    // The document's title in upper case without its extension.
    std::string afdelingNaam;
    // The code of the teacher (room) of (subject number, group), "?" when
    // the placement is not valid or nobody holds the group.
    std::function<std::string(int vakNummer, int groep)> docentCode;
    std::function<std::string(int vakNummer, int groep)> lokaalCode;
    // The rest-cluster plan as the solver last published it; none writes an
    // empty quarp section.
    const RestPlan* plan = nullptr;
};

// False when the sink failed.
bool SchrijfWpx(const CWpxBron& bron, ByteSink& sink);
