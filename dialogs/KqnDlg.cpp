/*
 * Builds three dialogs from their data structs and carries the user's choices back into them.
 * Selections travel as one byte per list row, so flag i must belong to row i on both sides. The
 * first two dialogs store their fields in accept and then call OnOK, while the third stores its
 * selections when the swap button is pressed and redraws from the struct. The first one also
 * writes to its struct during editing, so that struct can have changed even when the dialog ends
 * with Cancel.
 */
#include "dialogs/KqnDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "exchange/KqnDialogen.h"

namespace {

// The mode sets how rows are picked: with ExtendedSelection a plain click replaces the selection
// and Ctrl or Shift extends it, with MultiSelection each click toggles one row.
QListWidget* MaakLijst(QWidget* parent, QAbstractItemView::SelectionMode modus) {
    auto* lijst = new QListWidget(parent);
    lijst->setSelectionMode(modus);
    return lijst;
}

// Gives 1 for a selected row and 0 for the others, in row order: rows 0 and 2 selected out of
// three gives 1, 0, 1. An empty list gives an empty vector.
std::vector<std::uint8_t> Vlaggen(const QListWidget* lijst) {
    std::vector<std::uint8_t> vlaggen;
    for (int i = 0; i < lijst->count(); ++i) vlaggen.push_back(lijst->item(i)->isSelected());
    return vlaggen;
}

// Rows past the end of the flags are deselected, so a short or empty vector is allowed: three rows
// with flags 0, 1 leave only row 1 selected.
void ZetVlaggen(QListWidget* lijst, const std::vector<std::uint8_t>& vlaggen) {
    // Without the blocker each setSelected could emit itemSelectionChanged, and the handler in
    // CAfdelingKeuzeDlg would then overwrite the very vector being read here with a half-applied
    // selection.
    const QSignalBlocker blocker(lijst);
    for (int i = 0; i < lijst->count(); ++i)
        lijst->item(i)->setSelected(static_cast<std::size_t>(i) < vlaggen.size() &&
                                    vlaggen[static_cast<std::size_t>(i)]);
}

// The connections name QDialog::accept, but the call is virtual, so a dialog's own accept runs.
// The OK button is handed back through ok and stays the property of the button box.
QDialogButtonBox* OkCancel(QDialog* dialoog, QPushButton*& ok) {
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Horizontal, dialoog);
    ok = knoppen->button(QDialogButtonBox::Ok);
    QObject::connect(knoppen, &QDialogButtonBox::accepted, dialoog, &QDialog::accept);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, dialoog, &QDialog::reject);
    return knoppen;
}

}  // namespace

// Fills the widgets before connecting them, so the first fill does not set off the handlers.
CAfdelingKeuzeDlg::CAfdelingKeuzeDlg(CAfdelingKeuzeDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CAfdelingKeuzeDlgData::kTitel));
    m_naam = new QLineEdit(ToQt(m_data.m_afdelingNaam), this);
    m_lijst = MaakLijst(this, QAbstractItemView::ExtendedSelection);
    VulLijst(m_lijst, m_data.m_klassen);
    ZetVlaggen(m_lijst, m_data.m_geselecteerd);
    m_markeren = new QCheckBox(ToQt(CAfdelingKeuzeDlgData::kMarkeren), this);
    m_markeren->setChecked(m_data.m_markeren);
    QDialogButtonBox* knoppen = OkCancel(this, m_ok);
    knoppen->setOrientation(Qt::Vertical);

    // The name goes to the struct first and the flags are read back afterwards, so the list shows
    // the selection that OnChangeAfdelingNaam leaves behind.
    connect(m_naam, &QLineEdit::textEdited, this, [this](const QString& tekst) {
        m_data.OnChangeAfdelingNaam(FromQt(tekst));
        ZetVlaggen(m_lijst, m_data.m_geselecteerd);
    });
    // ZetVlaggen blocks the list's signals, so this runs for changes made elsewhere, such as a
    // click, and keeps the struct's flags equal to the screen.
    connect(m_lijst, &QListWidget::itemSelectionChanged, this,
            [this] { m_data.m_geselecteerd = Vlaggen(m_lijst); });

    auto* naamRij = new QHBoxLayout;
    naamRij->addWidget(Uitleg(CAfdelingKeuzeDlgData::kNaamLabel, this));
    naamRij->addWidget(m_naam, 1);
    auto* boven = new QHBoxLayout;
    boven->addLayout(naamRij, 1);
    boven->addWidget(knoppen);
    auto* uitleg = new QVBoxLayout;
    uitleg->addWidget(Uitleg(CAfdelingKeuzeDlgData::kUitleg, this));
    uitleg->addWidget(Uitleg(CAfdelingKeuzeDlgData::kTip, this));
    uitleg->addStretch();
    auto* midden = new QHBoxLayout;
    midden->addWidget(m_lijst, 1);
    midden->addLayout(uitleg, 1);
    auto* groep = new QGroupBox(ToQt(CAfdelingKeuzeDlgData::kGroep), this);
    auto* groepLayout = new QVBoxLayout(groep);
    groepLayout->addWidget(m_markeren);
    groepLayout->addWidget(Uitleg(CAfdelingKeuzeDlgData::kMarkerenUitleg, groep));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boven);
    layout->addLayout(midden, 1);
    layout->addWidget(groep);
    resize(DialogUnitsToPixels(*this, 286, 258));
}

// OnOK takes no arguments, so the fields have to be in the struct before the call. When it returns
// false the dialog stays open with the input intact.
void CAfdelingKeuzeDlg::accept() {
    m_data.m_afdelingNaam = FromQt(m_naam->text());
    m_data.m_markeren = m_markeren->isChecked();
    m_data.m_geselecteerd = Vlaggen(m_lijst);
    if (!m_data.OnOK()) return;
    QDialog::accept();
}

// No handler follows the list here; its selection reaches the struct only in accept.
CKlassikaleVakkenDlg::CKlassikaleVakkenDlg(CKlassikaleVakkenDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CKlassikaleVakkenDlgData::kTitel));
    m_lijst = MaakLijst(this, QAbstractItemView::ExtendedSelection);
    VulLijst(m_lijst, m_data.m_vakken);
    ZetVlaggen(m_lijst, m_data.m_geselecteerd);
    auto* uitleg = new QVBoxLayout;
    uitleg->addWidget(Uitleg(CKlassikaleVakkenDlgData::kUitleg, this));
    uitleg->addWidget(Uitleg(CKlassikaleVakkenDlgData::kSelectie, this));
    uitleg->addStretch();
    auto* midden = new QHBoxLayout;
    midden->addWidget(m_lijst, 1);
    midden->addLayout(uitleg, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(midden, 1);
    layout->addWidget(OkCancel(this, m_ok));
    resize(DialogUnitsToPixels(*this, 240, 151));
}

// OnOK cannot hold this dialog open, unlike the one for the department: the base accept follows in
// any case.
void CKlassikaleVakkenDlg::accept() {
    m_data.m_geselecteerd = Vlaggen(m_lijst);
    m_data.OnOK();
    QDialog::accept();
}

CKlassikaalMarkeringDlg::CKlassikaalMarkeringDlg(CKlassikaalMarkering& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CKlassikaalMarkering::kTitel));
    m_met = MaakLijst(this, QAbstractItemView::MultiSelection);
    m_zonder = MaakLijst(this, QAbstractItemView::MultiSelection);
    m_wissel = new QPushButton(ToQt(CKlassikaalMarkering::kWisselKnop), this);
    QPushButton* cancel = nullptr;
    m_ok = new QPushButton(tr("OK"), this);
    cancel = new QPushButton(tr("Cancel"), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Both selections must be stored before the handler runs, because it has only the struct to
    // work from. Vul then reloads both lists, so that the next press reads flags for the rows as
    // they now stand.
    connect(m_wissel, &QPushButton::clicked, this, [this] {
        m_data.m_metGeselecteerd = Vlaggen(m_met);
        m_data.m_zonderGeselecteerd = Vlaggen(m_zonder);
        m_data.OnWisselGeselecteerden();
        Vul();
    });

    auto* lijsten = new QGridLayout;
    lijsten->addWidget(Uitleg(CKlassikaalMarkering::kMetKop, this), 0, 0);
    lijsten->addWidget(Uitleg(CKlassikaalMarkering::kZonderKop, this), 0, 1);
    lijsten->addWidget(m_met, 1, 0);
    lijsten->addWidget(m_zonder, 1, 1);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(m_ok);
    knoppen->addStretch();
    knoppen->addWidget(m_wissel);
    knoppen->addStretch();
    knoppen->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lijsten, 1);
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 341, 274));
    Vul();
}

// Call this after each change to m_met or m_zonder, since the widgets do not follow the struct by
// themselves. It does not put any selection flags back.
void CKlassikaalMarkeringDlg::Vul() {
    VulLijst(m_met, m_data.m_met);
    VulLijst(m_zonder, m_data.m_zonder);
}
