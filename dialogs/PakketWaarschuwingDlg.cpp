/*
 * Stacks three fixed notes over two buttons. The data parameter has no name because only the
 * struct's constant texts are used; the answer is the dialog result alone.
 */
#include "dialogs/PakketWaarschuwingDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "document/PakketDialogen.h"

CPakketWaarschuwingDlg::CPakketWaarschuwingDlg(CPakketWaarschuwingDlgData&, QWidget* parent)
    : QDialog(parent) {
    using D = CPakketWaarschuwingDlgData;
    setWindowTitle(ToQt(D::kTitel));
    auto* layout = new QVBoxLayout(this);
    for (const char* noot : {D::kNoot1, D::kNoot2, D::kNoot3}) {
        auto* label = new QLabel(ToQt(noot), this);
        // Without wrapping, a long note would force the dialog to the width of its text.
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // The safe answer is the default: no package change.
    QHBoxLayout* knoppen = OkAnnuleer(*this, m_ok, m_annuleer, ToQt(D::kAnnuleer), ToQt(D::kOk));
    // Spare height goes here, which keeps the buttons at the bottom.
    layout->addStretch();
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, D::kBreedte, D::kHoogte));
}
