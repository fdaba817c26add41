#pragma once
// The scheme view printed through Qt Print Support: the print preview, and
// a PDF file. The page setup is Qt's; the pages are the view's own layout
// (SchemaPrint.h), drawn through QtCanvas.

#include <QString>

class CDruv98View;
class QPrinter;
class QWidget;

namespace SchemaPrinter {

// The print choice, then the preview with Qt's print and page setup.
void Voorbeeld(CDruv98View& view, QWidget* parent);
// The pages of the view's current choice onto printer; their number, 0
// when the printer could not be opened.
int Print(CDruv98View& view, QPrinter& printer);
// The pages as a PDF file (A4, portrait); their number.
int NaarPdf(CDruv98View& view, const QString& pad);

}  // namespace SchemaPrinter
