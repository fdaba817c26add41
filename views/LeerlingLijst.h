#pragma once
// The student list as the student view draws it in its list mode (or, in
// the entry modes, the teachers or rooms with their groups per subject), for
// a range of students: what the scheme view prints on the pages after the
// scheme. Every column is drawn; the rows eerste..laatste are drawn on the
// rows 1.., below the header rows, so that each page starts with its own
// header.

#include "platform/Canvas.h"

class CDruv98Doc;

// The department must be sorted (the print preparation sees to it); no run
// may be active. statistiekModus as the scheme view's.
void TekenLeerlingLijst(Canvas& dc, CDruv98Doc& doc, int statistiekModus, int eerste, int laatste);

// As the student view shows the list: students eerste..laatste on their own
// rows, and the hint of the right button.
void TekenLeerlingScherm(Canvas& dc, CDruv98Doc& doc, int statistiekModus, int eerste, int laatste);

// The right edge of what the list draws: the last period column, in logical
// units.
int LeerlingLijstBreedte(const CDruv98Doc& doc);
