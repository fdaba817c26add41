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
    m_uren->setValue(static_cast<int>(std::clamp(data.m_uren, D::kMinUren, D::kMaxUren)));
    m_uren->setEnabled(data.IsUrenAan());
    m_naam = new QLineEdit(ToQt(data.m_vaknaam), this);
    m_klassikaal = new QCheckBox(ToQt(D::kKlassikaalLabel), this);
    m_klassikaal->setChecked(data.m_klassikaal);
    m_klassikaal->setEnabled(data.IsKlassikaalAan());
    auto* noot = new QLabel(ToQt(D::kKlassikaalNoot), this);
    noot->setTextFormat(Qt::PlainText);
    noot->setWordWrap(true);
    m_nietDeelnemend = new QPushButton(ToQt(D::kNietDeelnemendKnop), this);
    m_nietDeelnemend->setEnabled(data.IsNietDeelnemendAan());
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_annuleer = new QPushButton(ToQt(D::kAnnuleer), this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_annuleer, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_nietDeelnemend, &QPushButton::clicked, this, [this] {
        m_data.OnNietDeelnemend();
        accept();
    });

    auto* velden = new QGridLayout;
    auto* urenLabel = new QLabel(ToQt(D::kUrenLabel), this);
    urenLabel->setBuddy(m_uren);
    auto* naamLabel = new QLabel(ToQt(D::kNaamLabel), this);
    naamLabel->setBuddy(m_naam);
    velden->addWidget(urenLabel, 0, 0);
    velden->addWidget(m_uren, 0, 1);
    velden->addWidget(naamLabel, 1, 0);
    velden->addWidget(m_naam, 1, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(m_nietDeelnemend);
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    knoppen->addWidget(m_annuleer);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(velden);
    layout->addWidget(m_klassikaal);
    layout->addWidget(noot);
    layout->addStretch();
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 280, 110));
    if (m_uren->isEnabled()) {
        m_uren->setFocus();
        m_uren->selectAll();
    } else {
        m_naam->setFocus();
    }
}

void CVakGegevensDlg::accept() {
    // A number still being typed counts as typed.
    m_uren->interpretText();
    CVakGegevensDlgData waarden = m_data;
    waarden.m_uren = m_uren->value();
    waarden.m_vaknaam = FromQt(m_naam->text());
    waarden.m_klassikaal = m_klassikaal->isChecked();
    if (!waarden.IsGeldig()) return;
    m_data.m_uren = waarden.m_uren;
    m_data.m_vaknaam = waarden.m_vaknaam;
    m_data.m_klassikaal = waarden.m_klassikaal;
    QDialog::accept();
}
