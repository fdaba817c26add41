/*
 * Print does the work for the other two functions: it lays out the view's pages for the printer's
 * paint area in device pixels and draws them in order. Voorbeeld runs it at each paint request of
 * the preview, NaarPdf once for a file.
 */
#include "app/SchemaPrinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/QtCanvas.h"
#include "views/Druv98View.h"
#include "views/SchemaPrint.h"

namespace SchemaPrinter {

int Print(CDruv98View& view, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    const QRect vlak = printer.pageLayout().paintRectPixels(printer.resolution());
    const CPrintIndeling job = MaakPrintIndeling(view, {vlak.width(), vlak.height()});
    int paginas = 0;
    for (const CPrintPagina& pagina : job.paginas) {
        // begin has already opened the first page, so three pages take two newPage calls. On
        // failure the pages drawn so far are counted.
        if (paginas > 0 && !printer.newPage()) break;
        QtCanvas dc(painter, true);
        PrintPagina(view, dc, pagina);
        ++paginas;
    }
    painter.end();
    return paginas;
}

void Voorbeeld(CDruv98View& view, QWidget* parent) {
    // Done once, before the dialog, since paintRequested can come several times.
    BereidPrintVoor(view);
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog voorbeeld(&printer, parent);
    QObject::connect(&voorbeeld, &QPrintPreviewDialog::paintRequested, &voorbeeld,
                     [&view](QPrinter* p) { Print(view, *p); });
    voorbeeld.exec();
}

int NaarPdf(CDruv98View& view, const QString& pad) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pad);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    return Print(view, printer);
}

}  // namespace SchemaPrinter
