#pragma once
// The student grid: one data column per subject number, one data row per
// student number. Its rectangle selection pins or releases placements; both
// are idempotent, so unlike the scheme grid's toggling there is no undo pass
// while dragging.

#include "model/Grid.h"
#include "model/Leerling.h"

// What the student grid's selection acts on: the department's students and
// subjects by number. The department implements it; the names are its own so
// that they do not collide with the department's other accessors.
class CLeerlingSelectieDoel {
  public:
    virtual ~CLeerlingSelectieDoel() = default;

    virtual int SelectieAantalLeerlingen() const = 0;
    virtual int SelectieAantalVakken() const = 0;
    // Student 1..count, subject number 1..count: pin (vast) or release the
    // student's placement in that subject. PinVak below is the usual body.
    virtual void SelectieZetVak(int leerling, int vak, bool vast) = 0;
    // The whole student: FixAll or ReleaseAll.
    virtual void SelectieZetLeerling(int leerling, bool vast) = 0;
};

class CLeerlingGrid : public CGrid {
  public:
    CLeerlingGrid() = default;
    CLeerlingGrid(int columns, int rows, int headerColumns, int headerRows)
        : CGrid(columns, rows, headerColumns, headerRows) {}

    // These hide CGrid's: the anchor may leave the current corner in place,
    // and extending applies only the new rectangle.
    void StartSelectie(Canvas* dc, int column, int row);
    void ExtendSelectie(Canvas* dc, int column, int row, bool& changed);
    // Every cell between the anchor and the current corner: rows 1..students
    // act on that student, row 0 on every student; columns 1..subjects on
    // that subject, columns <= 0 on the whole student. Other cells are left
    // alone.
    void ApplySelectie(Canvas* dc) override;

    // Pins only what is not pinned, releases only what is.
    static void PinVak(CLeerling& leerling, CVak* vak, bool vast) {
        if (leerling.IsVast(vak) != vast) leerling.ToggleVast(vak);
    }
    static void PinLeerling(CLeerling& leerling, bool vast) {
        if (vast)
            leerling.FixAll();
        else
            leerling.ReleaseAll();
    }

    // Not owned; the department sets it.
    CLeerlingSelectieDoel* m_afdeling = nullptr;
    // The student lock mode: true pins, false releases.
    bool m_lockMode = true;
    // StartSelectie leaves the current corner where it is.
    bool m_keepCorner = false;

  private:
    void ApplyCel(int column, int leerling);
};
