/*
 * Turns a drag over the student grid into pin or release calls on m_afdeling. StartSelectie has to
 * come first, because ExtendSelectie moves only the current corner and measures from the anchor
 * left there. Both end in ApplySelectie, which walks the rectangle and passes its cells to
 * ApplyCel.
 */
#include "model/LeerlingGrid.h"

#include <algorithm>

void CLeerlingGrid::StartSelectie(Canvas* dc, int column, int row) {
    m_anchorColumn = m_previousColumn = column;
    m_anchorRow = m_previousRow = row;
    if (!m_keepCorner) {
        m_currentColumn = column;
        m_currentRow = row;
    }
    ApplySelectie(dc);
}

void CLeerlingGrid::ExtendSelectie(Canvas* dc, int column, int row, bool& changed) {
    changed = column != m_currentColumn || row != m_currentRow;
    if (!changed) return;
    m_previousColumn = m_currentColumn;
    m_previousRow = m_currentRow;
    m_currentColumn = column;
    m_currentRow = row;
    ApplySelectie(dc);
}

void CLeerlingGrid::ApplySelectie(Canvas*) {
    if (m_afdeling == nullptr) return;
    const int leerlingen = m_afdeling->SelectieAantalLeerlingen();
    const int vakken = m_afdeling->SelectieAantalVakken();
    const int column1 = std::min(m_anchorColumn, m_currentColumn);
    const int column2 = std::min(std::max(m_anchorColumn, m_currentColumn), vakken);
    // Only the upper column is limited, since columns of 0 and lower address the whole student;
    // rows are limited at both ends.
    const int row1 = std::max(std::min(m_anchorRow, m_currentRow), 0);
    const int row2 = std::min(std::max(m_anchorRow, m_currentRow), leerlingen);
    for (int c = column1; c <= column2; ++c) {
        for (int r = row1; r <= row2; ++r) {
            // Dragging from row 0 to row 2 handles students 1 and 2 twice, which repeats the same
            // pin or release.
            if (r == 0) {
                for (int l = 1; l <= leerlingen; ++l) ApplyCel(c, l);
            } else {
                ApplyCel(c, r);
            }
        }
    }
}

void CLeerlingGrid::ApplyCel(int column, int leerling) {
    if (column >= 1)
        m_afdeling->SelectieZetVak(leerling, column, m_lockMode);
    else
        m_afdeling->SelectieZetLeerling(leerling, m_lockMode);
}
