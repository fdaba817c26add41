/*
 * Shows the subjects in a list and keeps m_selectie in the data equal to the selected row. The
 * choose button's handler therefore needs no argument, as it finds the choice in the struct.
 * Closing has nothing to save.
 */
#include "dialogs/MentorDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "document/MentorDialogen.h"

CMentorDlg::CMentorDlg(CMentorDlgData& data, QWidget* parent) : QDialog(parent), m_data(data) {
    using D = CMentorDlgData;
    setWindowTitle(ToQt(D::kTitel));
    m_vakken = MaakLijst(this);
    VulLijst(m_vakken, m_data.m_vakken);
    // The stored row is selected before the signal below is connected, so this first selection is
    // not written back into the data.
    SelecteerRij(m_vakken, m_data.m_selectie);
    m_kies = new QPushButton(ToQt(D::kKiesKnop), this);
    m_sluiten = new QPushButton(ToQt(D::kSluitenKnop), this);
    // As the default button, Enter closes the dialog.
    m_sluiten->setDefault(true);

    connect(m_vakken, &QListWidget::itemSelectionChanged, this,
            [this] { m_data.m_selectie = GeselecteerdeRij(m_vakken); });
    connect(m_kies, &QPushButton::clicked, this, [this] { m_data.OnKiesMentorvak(); });
    connect(m_sluiten, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QVBoxLayout;
    knoppen->addWidget(m_sluiten);
    knoppen->addWidget(m_kies);
    knoppen->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_vakken, 1);
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, D::kBreedte, D::kHoogte));
}
