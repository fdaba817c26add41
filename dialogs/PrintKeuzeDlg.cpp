/*
 * Shows two check boxes that write straight into the caller's struct at each toggle. OK therefore
 * has nothing to copy, and closing the window in another way keeps the choice too.
 */
#include "dialogs/PrintKeuzeDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "views/SchemaPrint.h"

CPrintKeuzeDlg::CPrintKeuzeDlg(CPrintKeuzeDlgData& data, QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQt(CPrintKeuzeDlgData::kTitel));
    m_schema = new QCheckBox(ToQt(CPrintKeuzeDlgData::kSchemaLabel), this);
    m_leerlingen = new QCheckBox(ToQt(CPrintKeuzeDlgData::kLeerlingenLabel), this);
    // Set before the signals are connected, so showing the stored values does not write them back.
    m_schema->setChecked(data.m_printSchema);
    m_leerlingen->setChecked(data.m_printLeerlingen);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);

    // The lambdas keep a reference to the caller's struct and not a copy, so it must outlive the
    // dialog.
    connect(m_schema, &QCheckBox::toggled, this, [&data](bool aan) { data.m_printSchema = aan; });
    connect(m_leerlingen, &QCheckBox::toggled, this,
            [&data](bool aan) { data.m_printLeerlingen = aan; });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_schema);
    layout->addWidget(m_leerlingen);
    layout->addStretch();
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 186, 95));
}
