#pragma once
// The run status panel: the figures of the running computation drawn into
// the header cells and the group cells of the scheme grid.
//
//     TekenRunStatus(dc, paneel, run.GetStatus(), run.GetSeconden());
//
// It paints one copy of the snapshot, taken under the controller's lock, and
// reads nothing that the run changes; every paint is whole.

#include <string>

#include "engine/RunController.h"
#include "platform/Canvas.h"

class CGrid;

// What the status panel takes from the view.
struct CRunPaneel {
    const CGrid* grid = nullptr;  // the department's scheme grid, for its geometry
    Font font;                    // the document's display font
    int statistiekModus = -1;     // -1 counts, 0..2 weights with that many decimals
    std::string afdelingNaam;
    bool tijdwensenActief = false;  // the time-wish database's state is 2
};

// Paints the run status panel of one snapshot: the figures in the header
// cells of the scheme grid and every group in its cell. seconden: since the
// run started.
void TekenRunStatus(Canvas& dc, const CRunPaneel& paneel, const CRunStatus& status, int seconden);
