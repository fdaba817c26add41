/*
 * Edits a subject's data in controls that the struct itself enables or disables. The struct is
 * filled from the controls in accept, which both OK and the button for non-participants go
 * through; that button first calls its handler on the struct. Cancelling writes nothing back.
 */
#include "dialogs/VakGegevensDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "model/VakDialogen.h"

CVakGegevensDlg::CVakGegevensDlg(CVakGegevensDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    using D = CVakGegevensDlgData;
    setWindowTitle(ToQt(data.m_titel));
    m_uren = new QSpinBox(this);
    m_uren->setRange(static_cast<int>(D::kMinUren), static_cast<int>(D::kMaxUren));
    // Hours outside the limits are shown as the nearest limit, and that shown value is what accept
    // stores.
    m_uren->setValue(static_cast<int>(std::clamp(data.m_uren, D::kMinUren, D::kMaxUren)));
    m_uren->setEnabled(data.IsUrenAan());
    m_naam = new QLineEdit(ToQt(data.m_vaknaam), this);
    m_klassikaal = new QCheckBox(ToQt(D::kKlassikaalLabel), this);
    m_klassikaal->setChecked(data.m_klassikaal);
    m_klassikaal->setEnabled(data.IsKlassikaalAan());
    QLabel* noot = Uitleg(D::kKlassikaalNoot, this);
    m_nietDeelnemend = new QPushButton(ToQt(D::kNietDeelnemendKnop), this);
    m_nietDeelnemend->setEnabled(data.IsNietDeelnemendAan());
    QHBoxLayout* knoppen = OkAnnuleer(*this, m_ok, m_annuleer, ToQt(D::kAnnuleer));
    // Position 0 puts the button at the far left of the row, before OK and cancel.
    knoppen->insertWidget(0, m_nietDeelnemend);
    connect(m_nietDeelnemend, &QPushButton::clicked, this, [this] {
        // The handler runs before accept copies the controls, so it still sees the hours, name and
        // check mark as the data held them before this form's edits.
        m_data.OnNietDeelnemend();
        accept();
    });

    auto* velden = new QGridLayout;
    int rij = 0;
    VeldRij(velden, rij, D::kUrenLabel, m_uren);
    VeldRij(velden, rij, D::kNaamLabel, m_naam);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(velden);
    layout->addWidget(m_klassikaal);
    layout->addWidget(noot);
    layout->addStretch();
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 280, 110));
    // A disabled control can't take the focus, so the name gets it when the hours are fixed.
    if (m_uren->isEnabled()) {
        m_uren->setFocus();
        m_uren->selectAll();
    } else {
        m_naam->setFocus();
    }
}

// Disabled controls are read as well; they give back the value they were shown with.
void CVakGegevensDlg::accept() {
    // A number still being typed counts as typed.
    m_uren->interpretText();
    // The spin box's range is the valid one.
    m_data.m_uren = m_uren->value();
    m_data.m_vaknaam = FromQt(m_naam->text());
    m_data.m_klassikaal = m_klassikaal->isChecked();
    QDialog::accept();
}
