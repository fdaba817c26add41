/*
 * Runs three dialogs: one starts a search and lists the outcome, one edits weights per subject,
 * and one edits five numeric settings. In the first two each action goes straight to a handler of
 * the data struct, and the widgets are then redrawn from that struct where its contents may have
 * changed. The settings dialog works on a copy instead and commits it as a whole in accept.
 */
#include "dialogs/MaxKlassikaalDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "engine/MaxKlassikaalDialogen.h"

CMaxKlassikaalDlg::CMaxKlassikaalDlg(CMaxKlassikaalDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CMaxKlassikaalDlgData::kTitel));
    m_lijst = MaakLijst(this);
    auto knop = [this](const char* tekst) { return new QPushButton(ToQt(tekst), this); };
    m_maak = knop(CMaxKlassikaalDlgData::kMaakKnop);
    m_maakTurbo = knop(CMaxKlassikaalDlgData::kMaakTurboKnop);
    m_gewichten = knop(CMaxKlassikaalDlgData::kGewichtenKnop);
    m_verwijder = knop(CMaxKlassikaalDlgData::kVerwijderKnop);
    m_instellingen = knop(CMaxKlassikaalDlgData::kInstellingenKnop);
    m_sluiten = knop(CMaxKlassikaalDlgData::kSluitenKnop);
    m_sluiten->setDefault(true);

    connect(m_maak, &QPushButton::clicked, this, [this] { Maak(false); });
    connect(m_maakTurbo, &QPushButton::clicked, this, [this] { Maak(true); });
    connect(m_gewichten, &QPushButton::clicked, this, [this] { m_data.OnGewichten(); });
    connect(m_instellingen, &QPushButton::clicked, this, [this] { m_data.OnInstellingen(); });
    // The widget does not follow m_lijst by itself, so it is reloaded once the handler has changed
    // the data.
    connect(m_verwijder, &QPushButton::clicked, this, [this] {
        m_data.OnVerwijderAlle();
        ToonLijst();
    });
    connect(m_sluiten, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QVBoxLayout;
    for (QPushButton* b : {m_maak, m_maakTurbo, m_gewichten, m_verwijder, m_instellingen})
        knoppen->addWidget(b);
    knoppen->addStretch();
    knoppen->addWidget(m_sluiten);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_lijst, 1);
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 300, 180));
    ToonLijst();
}

// QDialog's accept and reject both end in this virtual method, so one check covers them. Returning
// without calling the base keeps the dialog open.
void CMaxKlassikaalDlg::done(int result) {
    // Close box, Escape and "Sluiten" alike: the search must end first.
    if (!m_data.MagSluiten()) return;
    QDialog::done(result);
}

// OnMaak returns only when the search is over, so the list is redrawn from its final state. The
// turbo flag is passed on untouched.
void CMaxKlassikaalDlg::Maak(bool turbo) {
    // The search keeps the GUI thread; its polls pass only Escape on.
    const QList<QPushButton*> knoppen = findChildren<QPushButton*>();
    // "Sluiten" is disabled along with the rest. Afterwards the same buttons are all enabled,
    // whatever their state was before.
    for (QPushButton* b : knoppen) b->setEnabled(false);
    m_data.OnMaak(turbo);
    for (QPushButton* b : knoppen) b->setEnabled(true);
    ToonLijst();
}

void CMaxKlassikaalDlg::ToonLijst() {
    VulLijst(m_lijst, m_data.m_lijst);
}

// Row i stands for the same subject in all three lists, and m_selectie in the struct says which
// one is being edited. The lists are filled and the selection shown before the signals are
// connected, so opening the dialog does not call OnKiesVak.
CMaxKlassikaalGewichtDlg::CMaxKlassikaalGewichtDlg(CMaxKlassikaalGewichtDlgData& data,
                                                   QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CMaxKlassikaalGewichtDlgData::kTitel));
    m_vakken = MaakLijst(this);
    m_groepen = MaakLijst(this);
    m_gewichten = MaakLijst(this);
    m_instructie = new QLabel(this);
    // By default a QLabel guesses the format and could take text that looks like HTML for markup.
    m_instructie->setTextFormat(Qt::PlainText);
    m_instructie->setWordWrap(true);
    m_invoer = new QLineEdit(this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);

    VulLijst(m_vakken, m_data.m_vakken);
    VulLijst(m_groepen, m_data.m_groepen);
    VulLijst(m_gewichten, m_data.m_gewichten);
    ToonSelectie();

    // The row is passed on without a test, so OnKiesVak must also cope with a negative row when
    // nothing is selected.
    connect(m_vakken, &QListWidget::itemSelectionChanged, this,
            [this] { KiesVak(GeselecteerdeRij(m_vakken)); });
    // A row picked in the other two lists picks that subject, so that all
    // three show the one the edit works on.
    for (QListWidget* lijst : {m_groepen, m_gewichten}) {
        // The list pointer is captured by value because the loop variable is gone by the time the
        // signal arrives.
        connect(lijst, &QListWidget::itemSelectionChanged, this, [this, lijst] {
            const int i = GeselecteerdeRij(lijst);
            if (i >= 0) {
                SelecteerRij(m_vakken, i);
                KiesVak(i);
            } else {
                // Clearing the selection in one of these lists does not drop the subject: the
                // struct's own selection is put back in all three.
                ToonSelectie();
            }
        });
    }
    // textEdited: only the planner's typing changes the weights.
    connect(m_invoer, &QLineEdit::textEdited, this, &CMaxKlassikaalGewichtDlg::Wijzig);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* lijsten = new QHBoxLayout;
    lijsten->addWidget(m_vakken, 1);
    lijsten->addWidget(m_groepen, 2);
    lijsten->addWidget(m_gewichten, 2);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lijsten, 1);
    layout->addWidget(m_instructie);
    layout->addWidget(m_invoer);
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 320, 220));
    m_invoer->setFocus();
}

// The struct has the last word on the selection: ToonSelectie shows m_selectie as the handler left
// it, not the row passed in.
void CMaxKlassikaalGewichtDlg::KiesVak(int i) {
    m_data.OnKiesVak(i);
    ToonSelectie();
}

void CMaxKlassikaalGewichtDlg::ToonSelectie() {
    for (QListWidget* lijst : {m_vakken, m_groepen, m_gewichten})
        SelecteerRij(lijst, m_data.m_selectie);
    m_instructie->setText(ToQt(m_data.m_instructie));
    // Filling the field does not lead back into Wijzig, which listens to textEdited and not to
    // textChanged.
    m_invoer->setText(ToQt(m_data.m_invoer));
}

// Runs on each edit the planner makes. Only the weights row is refreshed; going through
// ToonSelectie would set the text of m_invoer again and move the cursor to the end during typing.
void CMaxKlassikaalGewichtDlg::Wijzig(const QString& tekst) {
    m_data.OnWijzigGewichten(FromQt(tekst));
    const int i = m_data.m_selectie;
    // With five rows, -1 and 5 stop here and 0 to 4 go on. The test is against the list widget, so
    // m_gewichten in the struct must keep at least as many entries as the list has rows.
    if (i < 0 || i >= m_gewichten->count()) return;
    m_gewichten->item(i)->setText(ToQt(m_data.m_gewichten[static_cast<std::size_t>(i)]));
    SelecteerRij(m_gewichten, i);
}

CMaxKlassikaalInstellingDlg::CMaxKlassikaalInstellingDlg(CMaxKlassikaalInstellingDlgData& data,
                                                         QWidget* parent)
    : QDialog(parent), m_data(data) {
    using D = CMaxKlassikaalInstellingDlgData;
    setWindowTitle(ToQt(D::kTitel));
    auto* grid = new QGridLayout;
    int rij = 0;
    // Adds one labelled spin box and returns it for accept to read. A stored value outside the
    // limits shows as the nearest one: 12 with limits 1 and 10 becomes 10, and that is what accept
    // would then store.
    auto veld = [&](const char* label, std::int32_t waarde, std::int32_t lo, std::int32_t hi) {
        auto* spin = new QSpinBox(this);
        spin->setRange(lo, hi);
        spin->setValue(waarde);
        VeldRij(grid, rij, label, spin);
        return spin;
    };
    m_grondigheid =
        veld(D::kGrondigheidLabel, data.m_grondigheid, D::kMinGrondigheid, D::kMaxGrondigheid);
    m_randomizer =
        veld(D::kRandomizerLabel, data.m_randomizer, D::kMinRandomizer, D::kMaxRandomizer);
    m_timeOutMet =
        veld(D::kTimeOutMetLabel, data.m_timeOutMetOplossing, D::kMinTimeOut, D::kMaxTimeOut);
    m_timeOutZonder =
        veld(D::kTimeOutZonderLabel, data.m_timeOutZonderOplossing, D::kMinTimeOut, D::kMaxTimeOut);
    m_turbo = veld(D::kTurboLabel, data.m_turboGrondigheid, D::kMinTurbo, D::kMaxTurbo);
    grid->setColumnStretch(0, 1);

    QHBoxLayout* knoppen = OkAnnuleer(*this, m_ok, m_cancel, ToQt(D::kCancel), ToQt(D::kOk));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(knoppen);
    m_grondigheid->setFocus();
    // With the number selected, the first digit typed replaces it.
    m_grondigheid->selectAll();
}

// Edits a copy so that values refused by IsGeldig never reach m_data; the dialog then stays open.
// Starting from m_data also preserves whatever else the struct holds beside these five fields.
void CMaxKlassikaalInstellingDlg::accept() {
    CMaxKlassikaalInstellingDlgData waarden = m_data;
    auto lees = [](QSpinBox* spin) {
        // A number still being typed counts as typed.
        spin->interpretText();
        return static_cast<std::int32_t>(spin->value());
    };
    waarden.m_grondigheid = lees(m_grondigheid);
    waarden.m_randomizer = lees(m_randomizer);
    waarden.m_timeOutMetOplossing = lees(m_timeOutMet);
    waarden.m_timeOutZonderOplossing = lees(m_timeOutZonder);
    waarden.m_turboGrondigheid = lees(m_turbo);
    if (!waarden.IsGeldig()) return;
    m_data = waarden;
    QDialog::accept();
}
