/*
 * Two forms that open with the values of a data object held by reference and write the choices
 * back when OK is pressed. OkAnnuleer connects OK to QDialog::accept; that method is virtual, so
 * the overrides here run, fill the data and then close the form. Cancel goes to reject and leaves
 * the data as it was. The data has to outlive the form.
 */
#include "dialogs/DbDialogen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"

namespace {

// The button pointers are dropped here: dlg owns the buttons and OkAnnuleer has already connected
// them.
QHBoxLayout* Knoppen(QDialog* dlg) {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    return OkAnnuleer(*dlg, ok, cancel, QStringLiteral("Cancel"));
}

}  // namespace

CDbKlasKeuzeDlg::CDbKlasKeuzeDlg(CDbKlasKeuzeDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CDbKlasKeuzeDlgData::kTitel));
    m_naam = new QLineEdit(ToQt(data.m_afdelingNaam), this);
    m_naam->setMaxLength(static_cast<int>(CDbKlasKeuzeDlgData::kMaxNaam));
    m_klassen = new QListWidget(this);
    m_klassen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (std::size_t i = 0; i < data.m_klassen.size(); ++i) {
        auto* item = new QListWidgetItem(ToQt(data.m_klassen[i]), m_klassen);
        // The item must be in the list before this call, as setSelected does nothing on a loose
        // item. Classes beyond the end of m_gekozen count as not chosen.
        item->setSelected(i < data.m_gekozen.size() && data.m_gekozen[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQt(CDbKlasKeuzeDlgData::kNaamLabel), this));
    layout->addWidget(m_naam);
    layout->addWidget(new QLabel(ToQt(CDbKlasKeuzeDlgData::kKlassenLabel), this));
    layout->addWidget(m_klassen, 1);
    layout->addLayout(Knoppen(this));
    m_naam->setFocus();
}

void CDbKlasKeuzeDlg::accept() {
    m_data.m_afdelingNaam = FromQt(m_naam->text());
    // Sized to the classes first, so that there is one flag per class even when m_gekozen came in
    // shorter or empty.
    m_data.m_gekozen.assign(m_data.m_klassen.size(), false);
    for (int i = 0; i < m_klassen->count() && i < static_cast<int>(m_data.m_klassen.size()); ++i)
        m_data.m_gekozen[static_cast<std::size_t>(i)] = m_klassen->item(i)->isSelected();
    QDialog::accept();
}

CLesnummeringDlg::CLesnummeringDlg(CLesnummeringDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CLesnummeringDlgData::kTitel));
    m_oud = new QRadioButton(ToQt(CLesnummeringDlgData::kOudeStijl), this);
    m_nieuw = new QRadioButton(ToQt(CLesnummeringDlgData::kNieuweStijl), this);
    (data.m_keuze == 1 ? m_nieuw : m_oud)->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_oud);
    layout->addWidget(m_nieuw);
    layout->addLayout(Knoppen(this));
}

void CLesnummeringDlg::accept() {
    // Any value but 1 opens with m_oud checked, so a 5 comes back as 0.
    m_data.m_keuze = m_nieuw->isChecked() ? 1 : 0;
    QDialog::accept();
}
