/*
 * Shows one student's data for editing and copies it back in accept. The constructor only reads
 * the struct and nothing is stored while the user types, so a rejected dialog leaves the data as
 * it was. The sex is kept as a code, 0 for m_vrouw and 1 for m_man, with kGeenGeslacht for no
 * choice.
 */
#include "dialogs/LeerlingGegevensDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "model/LeerlingDialogen.h"

CLeerlingGegevensDlg::CLeerlingGegevensDlg(CLeerlingGegevensDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    using D = CLeerlingGegevensDlgData;
    setWindowTitle(ToQt(D::kTitel));
    m_voornaam = new QLineEdit(ToQt(data.m_voornaam), this);
    m_achternaam = new QLineEdit(ToQt(data.m_achternaam), this);
    m_nummer = new QLineEdit(ToQt(data.m_nummer), this);
    // Shown only: the caller does not store it back.
    m_vorigeKlas = new QLineEdit(ToQt(data.m_vorigeKlas), this);
    m_vorigeKlas->setReadOnly(true);
    m_kans = new QSpinBox(this);
    // The range has to come before the value, because setValue clamps to the range in force. With
    // the default range of 0 to 99 a value of 100 would become 99.
    m_kans->setRange(static_cast<int>(D::kMinKans), static_cast<int>(D::kMaxKans));
    m_kans->setValue(static_cast<int>(data.m_kans));
    m_vrouw = new QRadioButton(ToQt(D::kVrouw), this);
    m_man = new QRadioButton(ToQt(D::kMan), this);
    // The group makes the two buttons exclude each other.
    auto* geslacht = new QButtonGroup(this);
    geslacht->addButton(m_vrouw, 0);
    geslacht->addButton(m_man, 1);
    // Another code leaves both buttons unchecked. Once the user has picked one, clicking cannot
    // bring back the empty state.
    m_vrouw->setChecked(data.m_geslacht == 0);
    m_man->setChecked(data.m_geslacht == 1);
    QLabel* nota = Uitleg(D::kNota, this);
    QHBoxLayout* knoppen = OkAnnuleer(*this, m_ok, m_annuleer, ToQt(D::kAnnuleer));

    auto* velden = new QGridLayout;
    int rij = 0;
    VeldRij(velden, rij, D::kVoornaamLabel, m_voornaam);
    VeldRij(velden, rij, D::kAchternaamLabel, m_achternaam);
    VeldRij(velden, rij, D::kNummerLabel, m_nummer);
    VeldRij(velden, rij, D::kVorigeKlasLabel, m_vorigeKlas);
    VeldRij(velden, rij, D::kKansLabel, m_kans);
    auto* radio = new QHBoxLayout;
    radio->addWidget(m_vrouw);
    radio->addWidget(m_man);
    radio->addStretch();
    velden->addLayout(radio, rij, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(velden);
    layout->addWidget(nota);
    layout->addStretch();
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 300, 150));
    m_voornaam->setFocus();
}

void CLeerlingGegevensDlg::accept() {
    // Takes in text still being edited, for which value() could otherwise return the earlier
    // number.
    m_kans->interpretText();
    // The spin box's range is the valid one.
    m_data.m_voornaam = FromQt(m_voornaam->text());
    m_data.m_achternaam = FromQt(m_achternaam->text());
    m_data.m_nummer = FromQt(m_nummer->text());
    m_data.m_kans = m_kans->value();
    m_data.m_geslacht = m_vrouw->isChecked() ? 0
                        : m_man->isChecked() ? 1
                                             : CLeerlingGegevensDlgData::kGeenGeslacht;
    QDialog::accept();
}
