/*
 * Builds two forms that record the planner's choice in their data struct while they are open. The
 * export form stores the number of the clicked radio button. The overview passes each selected row
 * to its handler and shows the details that this leaves in the data, and its two action buttons
 * record what to do before accepting. In both, the caller needs the dialog result as well, since
 * Cancel does not undo what was recorded.
 */
#include "dialogs/RapportenDlg.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "document/Rapporten.h"
#include "document/SchemaOverzicht.h"

CExportLeerlingDlg::CExportLeerlingDlg(CExportLeerlingDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CExportLeerlingDlgData::kTitel));
    m_keuzes = new QButtonGroup(this);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < CExportLeerlingDlgData::kAantal; ++i) {
        auto* knop = new QRadioButton(ToQt(CExportLeerlingDlgData::kLabels[i]), this);
        // A stored choice outside 0 to kAantal - 1 matches no button, and the form then opens with
        // none checked.
        knop->setChecked(i == m_data.m_keuze);
        // The index serves as the button's id, so the id that idClicked reports can go into
        // m_keuze as it is.
        m_keuzes->addButton(knop, i);
        layout->addWidget(knop);
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    auto* annuleer = new QPushButton(QStringLiteral("Cancel"), this);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    knoppen->addWidget(annuleer);
    layout->addLayout(knoppen);
    // idClicked follows a click and not setChecked, so a check set from code does not reach
    // m_keuze this way.
    connect(m_keuzes, &QButtonGroup::idClicked, this, [this](int id) { m_data.m_keuze = id; });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuleer, &QPushButton::clicked, this, &QDialog::reject);
}

CSchemaOverzichtDlg::CSchemaOverzichtDlg(CSchemaOverzichtDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CSchemaOverzichtDlgData::kTitel));
    m_tabel = MaakLijst(this);
    // The columns are aligned with blanks.
    m_tabel->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_details = MaakLijst(this);
    VulLijst(m_tabel, m_data.m_regels);
    m_vervang = new QPushButton(ToQt(CSchemaOverzichtDlgData::kVervang), this);
    m_vervang->setDefault(true);
    m_naast = new QPushButton(ToQt(CSchemaOverzichtDlgData::kNaast), this);
    m_annuleer = new QPushButton(ToQt(CSchemaOverzichtDlgData::kAnnuleren), this);

    connect(m_tabel, &QListWidget::itemSelectionChanged, this, [this] {
        // The handler must run first: the second list is then filled from the m_details it leaves
        // behind.
        m_data.OnSelChange(GeselecteerdeRij(m_tabel));
        VulLijst(m_details, m_data.m_details);
    });
    connect(m_vervang, &QPushButton::clicked, this, [this] {
        // Stored before accept(), so that the action is known to whatever runs when the dialog
        // closes.
        m_data.m_actie = CSchemaOverzichtDlgData::Actie::Vervang;
        accept();
    });
    connect(m_naast, &QPushButton::clicked, this, [this] {
        m_data.m_actie = CSchemaOverzichtDlgData::Actie::Naast;
        accept();
    });
    connect(m_annuleer, &QPushButton::clicked, this, &QDialog::reject);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(ToQt(CSchemaOverzichtDlgData::kDetailsKop), this));
    rechts->addWidget(m_details, 1);
    auto* lijsten = new QHBoxLayout;
    // Stretch 3 against 1 gives the table about three quarters of the width.
    lijsten->addWidget(m_tabel, 3);
    lijsten->addLayout(rechts, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(m_vervang);
    knoppen->addWidget(m_naast);
    knoppen->addStretch();
    knoppen->addWidget(m_annuleer);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lijsten, 1);
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 738, 358));
}
