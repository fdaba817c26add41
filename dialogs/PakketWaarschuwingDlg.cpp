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
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    m_ok = new QPushButton(ToQt(D::kOk), this);
    m_annuleer = new QPushButton(ToQt(D::kAnnuleer), this);
    // The safe answer is the default: no package change.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_annuleer, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    knoppen->addWidget(m_annuleer);
    layout->addStretch();
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, D::kBreedte, D::kHoogte));
}
