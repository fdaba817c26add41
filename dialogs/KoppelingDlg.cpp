/*
 * Two import forms that show a data object held by reference and write the input back to it.
 * CQvkKoppelingDlg does so once, in accept, so cancelling changes nothing. CTijdwensImportDlg
 * keeps its data up to date while it is open: typing in a number field or switching a tab runs
 * LeesVelden, because the data itself decides whether an import is possible. ShowControls then
 * fits the visible panels to the chosen tabs, and OnZoek stores the path of the chosen file.
 */
#include "dialogs/KoppelingDlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "exchange/QvkKoppeling.h"
#include "exchange/TijdwensImport.h"

namespace {

// Builds a list in which any number of rows can be on, from names and a parallel row of flags.
// Flags that are missing count as off: three names with flags {1, 0} give only the first row
// selected.
QListWidget* MeerLijst(const std::vector<std::string>& namen,
                       const std::vector<std::uint8_t>& gekozen, QWidget* parent) {
    auto* lijst = new QListWidget(parent);
    // Set before the rows are selected: in the default single selection each setSelected(true)
    // would clear the row before it.
    lijst->setSelectionMode(QAbstractItemView::MultiSelection);
    for (std::size_t i = 0; i < namen.size(); ++i) {
        lijst->addItem(ToQt(namen[i]));
        lijst->item(static_cast<int>(i))->setSelected(i < gekozen.size() && gekozen[i] != 0);
    }
    return lijst;
}

// The counterpart of MeerLijst: gekozen gets exactly one flag, 0 or 1, per row, whatever its size
// was before.
void LeesLijst(const QListWidget* lijst, std::vector<std::uint8_t>& gekozen) {
    gekozen.assign(static_cast<std::size_t>(lijst->count()), 0);
    for (int i = 0; i < lijst->count(); ++i)
        gekozen[static_cast<std::size_t>(i)] = lijst->item(i)->isSelected() ? 1 : 0;
}

// The file test that UpdateStartButton hands to IsImportPossible. An empty path, a folder or a
// missing file gives false.
bool Leesbaar(const std::string& pad) {
    const QFileInfo info(ToQt(pad));
    return !pad.empty() && info.isFile() && info.isReadable();
}

// Reads the number at the start of the text and ignores what follows: " -12ab" gives -12, while
// "abc" and an empty field give 0.
int Getal(const QLineEdit* edit) {
    // As the C runtime reads a number: what leads, 0 without digits.
    const std::string tekst = FromQt(edit->text()).substr(0, 259);
    std::size_t i = 0;
    while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) ++i;
    bool min = false;
    // Takes one sign at most and steps past it. In "--5" the second sign stops the digit loop at
    // once, so the result is 0.
    if (i < tekst.size() && (tekst[i] == '-' || tekst[i] == '+')) min = tekst[i++] == '-';
    int waarde = 0;
    // The bound is tested before a digit is added, so the value stops at six digits and can't
    // overflow: "1234567" gives 123456, and the largest result is 999999.
    for (; i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9' && waarde < 100000; ++i)
        waarde = waarde * 10 + (tekst[i] - '0');
    return min ? -waarde : waarde;
}

// Index 0 is Monday, while the frames per day count from 1, hence the f - 1 where the rows are
// labelled.
constexpr const char* kDagNamen[] = {"Ma", "Di", "Wo", "Do", "Vr", "Za", "Zo"};

}  // namespace

CQvkKoppelingDlg::CQvkKoppelingDlg(CQvkKoppelingDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(QStringLiteral("QVK koppeling"));
    auto* links = new QVBoxLayout;
    m_alle = new QRadioButton(QStringLiteral("Vorn leest alle vakken in"), this);
    auto* uitleg = new QLabel(QStringLiteral("Het meenemen van 0-uurs vakken is aan te raden "
                                             "wanneer u gebruik maakt van splits- en/of "
                                             "stapelvakken."),
                              this);
    uitleg->setWordWrap(true);
    m_metUren = new QRadioButton(QStringLiteral("Vorn zal bij het inlezen alleen vakken meenemen "
                                                "met een urenaantal groter dan 0"),
                                 this);
    (data.m_modus == 1 ? m_metUren : m_alle)->setChecked(true);
    // The same columns fill this list and m_lijst1049 further on, each with its own flags, so a
    // column can be on in one and off in the other.
    m_lijst1048 = MeerLijst(data.m_kolommen, data.m_kolom1048, this);
    m_maximum = new QSpinBox(this);
    // The range goes before the value: a spin box clamps what it is given, and its default maximum
    // is 99. A stored value outside the range is shown clamped, and OK then stores the clamped
    // one.
    m_maximum->setRange(CQvkKoppelingDlgData::kMinMaximum, CQvkKoppelingDlgData::kMaxMaximum);
    m_maximum->setValue(data.m_maximum);
    links->addWidget(m_alle);
    links->addWidget(uitleg);
    links->addWidget(m_metUren);
    links->addWidget(m_lijst1048);
    links->addWidget(new QLabel(QStringLiteral("Maximaal aantal leerlingen per groep "), this));
    links->addWidget(new QLabel(QStringLiteral("(ter bepaling aantal lesgroepen):"), this));
    links->addWidget(m_maximum);

    auto* rechts = new QVBoxLayout;
    m_afdeling = new QLineEdit(ToQt(data.m_afdelingNaam), this);
    auto* naam = new QFormLayout;
    naam->addRow(QStringLiteral("Naam afdeling (bijvoorbeeld t.b.v. stamklasconversie):"),
                 m_afdeling);
    rechts->addLayout(naam);
    auto* groep = new QGroupBox(QStringLiteral("Contacturen bepaling"), this);
    auto* g = new QVBoxLayout(groep);
    auto* tekst = new QLabel(QStringLiteral("Vorn gebruikt de hieronder (eventueel) geselecteerde "
                                            "perioden om het (wekelijks) aantal contacturen te "
                                            "bepalen:"),
                             groep);
    tekst->setWordWrap(true);
    g->addWidget(tekst);
    m_lijst1049 = MeerLijst(data.m_kolommen, data.m_kolom1049, groep);
    g->addWidget(m_lijst1049);
    g->addWidget(new QLabel(QStringLiteral("Vermenigvuldig het getal in de kolom met deze factor "
                                           "voor het aantal uren:"),
                            groep));
    // The factor stays text both ways; this form neither parses nor checks it.
    m_factor = new QLineEdit(ToQt(data.m_factor), groep);
    g->addWidget(m_factor);
    auto* nota = new QLabel(QStringLiteral("NOTA BENE: dit kan alleen 1 blijven als u kolommen "
                                           "hebt met contacturen!"),
                            groep);
    nota->setWordWrap(true);
    g->addWidget(nota);
    rechts->addWidget(groep);

    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so OK runs the override below, which fills the data before the form
    // closes.
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* kolommen = new QHBoxLayout;
    kolommen->addLayout(links);
    kolommen->addLayout(rechts);
    auto* alles = new QVBoxLayout(this);
    alles->addLayout(kolommen);
    alles->addWidget(knoppen);
}

// Copies all input to the data in one go. Since nothing else in this form writes to the data,
// Cancel leaves it untouched.
void CQvkKoppelingDlg::accept() {
    m_data.m_modus = m_metUren->isChecked() ? 1 : 0;
    m_data.m_maximum = m_maximum->value();
    m_data.m_afdelingNaam = FromQt(m_afdeling->text());
    m_data.m_factor = FromQt(m_factor->text());
    LeesLijst(m_lijst1048, m_data.m_kolom1048);
    LeesLijst(m_lijst1049, m_data.m_kolom1049);
    QDialog::accept();
}

CTijdwensImportDlg::CTijdwensImportDlg(CTijdwensImportDlgData& data, UserInterface& ui,
                                       QWidget* parent)
    : QDialog(parent), m_data(data), m_ui(ui) {
    setWindowTitle(QStringLiteral("Importeren Tijdwensen"));
    m_hoofd = new QTabWidget(this);

    auto* import = new QWidget(m_hoofd);
    auto* i = new QVBoxLayout(import);
    m_bron = new QTabBar(import);
    m_bron->addTab(QStringLiteral("Import Tijdwensen Elementen"));
    m_bron->addTab(QStringLiteral("Import Zarvo KQN"));
    // The tab bars get their start index before their signals are connected, so no handler runs
    // while later widgets don't exist yet.
    m_bron->setCurrentIndex(data.m_bron);
    i->addWidget(m_bron);
    i->addWidget(new QLabel(
        QStringLiteral("Kies op welk niveau rekening gehouden dient te worden met de tijdwensen"),
        import));
    const char* niveaus[] = {"Dagniveau", "Dagdeel niveau", "Uur niveau"};
    auto* niveauRij = new QHBoxLayout;
    // Button n stands for level kDagNiveau + n. The three share a parent and so exclude each
    // other. When the data holds another level, none is checked and LeesVelden leaves that level
    // alone.
    for (int n = 0; n < 3; ++n) {
        m_niveau[static_cast<std::size_t>(n)] =
            new QRadioButton(QString::fromUtf8(niveaus[n]), import);
        m_niveau[static_cast<std::size_t>(n)]->setChecked(data.m_niveau ==
                                                          CTijdwensDatabase::kDagNiveau + n);
        niveauRij->addWidget(m_niveau[static_cast<std::size_t>(n)]);
    }
    i->addLayout(niveauRij);
    auto* padRij = new QHBoxLayout;
    m_pad = new QLineEdit(import);
    m_pad->setReadOnly(true);
    m_zoek = new QPushButton(import);
    padRij->addWidget(m_pad);
    padRij->addWidget(m_zoek);
    i->addLayout(padRij);

    m_dagen = new QWidget(import);
    auto* d = new QVBoxLayout(m_dagen);
    m_dagSoort = new QTabBar(m_dagen);
    m_dagSoort->addTab(QStringLiteral("Iedere dag gelijk"));
    m_dagSoort->addTab(QStringLiteral("Dagen verschillend"));
    m_dagSoort->setCurrentIndex(data.m_dagSoort);
    d->addWidget(m_dagSoort);
    const char* koppen[] = {"Start ochtend", "Einde ochtend", "Start middag", "Einde middag"};
    // Lays out the time fields of frames eerste to laatste, one row each below the headings, and
    // keeps them in m_frames under the frame number. For the days 1 to 7, frame 3 lands in row 3
    // with label kDagNamen[2], "Wo". With dagNamen on, eerste must be at least 1, or the index
    // drops below zero.
    const auto maakRaster = [&](QWidget* paneel, int eerste, int laatste, bool dagNamen) {
        auto* raster = new QGridLayout(paneel);
        for (int k = 0; k < 4; ++k)
            raster->addWidget(new QLabel(QString::fromUtf8(koppen[k]), paneel), 0, k + 1);
        for (int f = eerste; f <= laatste; ++f) {
            const int rij = f - eerste + 1;
            if (dagNamen)
                raster->addWidget(new QLabel(QString::fromUtf8(kDagNamen[f - 1]), paneel), rij, 0);
            for (int k = 0; k < 4; ++k) {
                auto* edit = new QLineEdit(
                    QString::number(
                        data.m_frames[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)]),
                    paneel);
                m_frames[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)] = edit;
                raster->addWidget(edit, rij, k + 1);
                // Connected after the text was set in the constructor, so the first signal comes
                // from a later edit, when m_start and the other fields that UpdateStartButton uses
                // exist.
                connect(edit, &QLineEdit::textChanged, this, [this] { UpdateStartButton(); });
            }
        }
        return raster;
    };
    m_gelijk = new QWidget(m_dagen);
    // Frame 0 holds the times that apply to every day. It takes row 1 under the headings, which
    // leaves row 2 for the number of days.
    QGridLayout* gelijk = maakRaster(m_gelijk, 0, 0, false);
    gelijk->addWidget(new QLabel(QStringLiteral("Aantal dagen"), m_gelijk), 2, 0);
    m_aantalDagen = new QLineEdit(QString::number(data.m_aantalDagen), m_gelijk);
    gelijk->addWidget(m_aantalDagen, 2, 1);
    connect(m_aantalDagen, &QLineEdit::textChanged, this, [this] { UpdateStartButton(); });
    m_verschillend = new QWidget(m_dagen);
    maakRaster(m_verschillend, 1, 7, true);
    d->addWidget(m_gelijk);
    d->addWidget(m_verschillend);
    i->addWidget(m_dagen);
    m_start = new QPushButton(QStringLiteral("Start &Import"), import);
    i->addWidget(m_start);
    m_hoofd->addTab(import, QStringLiteral("Importeren"));

    auto* overzicht = new QWidget(m_hoofd);
    auto* o = new QVBoxLayout(overzicht);
    // One row per entry of the overview and eight columns: the teacher and the seven days. Each
    // entry and m_kolomBreedte must therefore hold at least eight values.
    m_overzicht = new QTableWidget(static_cast<int>(data.m_overzicht.size()), 8, overzicht);
    QStringList kolommen{QStringLiteral("Docent")};
    for (const char* dag : kDagNamen) kolommen << QString::fromUtf8(dag);
    m_overzicht->setHorizontalHeaderLabels(kolommen);
    m_overzicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_overzicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_overzicht->setSelectionMode(QAbstractItemView::SingleSelection);
    m_overzicht->setShowGrid(true);
    for (int k = 0; k < 8; ++k)
        m_overzicht->setColumnWidth(k, data.m_kolomBreedte[static_cast<std::size_t>(k)]);
    for (std::size_t r = 0; r < data.m_overzicht.size(); ++r)
        for (int k = 0; k < 8; ++k)
            m_overzicht->setItem(
                static_cast<int>(r), k,
                new QTableWidgetItem(ToQt(data.m_overzicht[r][static_cast<std::size_t>(k)])));
    o->addWidget(m_overzicht);
    m_kladblok = new QPushButton(QStringLiteral("&Naar kladblok"), overzicht);
    o->addWidget(m_kladblok);
    m_hoofd->addTab(overzicht, QStringLiteral("Overzicht Docenten"));

    auto* sluit = new QPushButton(QStringLiteral("&Sluit"), this);
    // As the default button, Enter in a text field closes the form and doesn't start the import.
    sluit->setDefault(true);
    auto* alles = new QVBoxLayout(this);
    alles->addWidget(m_hoofd);
    alles->addWidget(sluit);

    connect(sluit, &QPushButton::clicked, this, &QDialog::reject);
    // Of the buttons here this is the one that ends the form with OK; m_start is enabled only
    // while the data allows an import. The fields are read once more because clicking a level
    // button triggers no update of its own.
    connect(m_start, &QPushButton::clicked, this, [this] {
        LeesVelden();
        QDialog::accept();
    });
    connect(m_kladblok, &QPushButton::clicked, this, [this] {
        // The button is enabled by the overview and not by this text, so the text may be empty;
        // the clipboard then keeps what it had.
        if (!m_data.m_kladblok.empty()) m_ui.SetClipboardText(m_data.m_kladblok);
    });
    connect(m_zoek, &QPushButton::clicked, this, [this] { OnZoek(); });
    // Either tab bar changes which fields count, so the panels are fitted to the choice and the
    // start button is judged again.
    for (QTabBar* tab : {m_bron, m_dagSoort})
        connect(tab, &QTabBar::currentChanged, this, [this] {
            LeesVelden();
            ShowControls();
            UpdateStartButton();
        });
    connect(m_hoofd, &QTabWidget::currentChanged, this, [this] { UpdateStartButton(); });
    // Sets the first state by hand, since the start values were given before the signals were
    // connected.
    ShowControls();
    UpdateStartButton();
}

// Copies all input but the two paths, which OnZoek stores itself. Both day panels are read, also
// the hidden one, so switching between them loses no times. Text without a leading number becomes
// 0 in the data, while the field keeps showing what was typed.
void CTijdwensImportDlg::LeesVelden() {
    m_data.m_bron = m_bron->currentIndex();
    m_data.m_dagSoort = m_dagSoort->currentIndex();
    for (int n = 0; n < 3; ++n)
        if (m_niveau[static_cast<std::size_t>(n)]->isChecked())
            m_data.m_niveau = CTijdwensDatabase::kDagNiveau + n;
    m_data.m_aantalDagen = Getal(m_aantalDagen);
    for (std::size_t f = 0; f < 8; ++f)
        for (std::size_t k = 0; k < 4; ++k) m_data.m_frames[f][k] = Getal(m_frames[f][k]);
}

// Tab 1 of m_bron is the KQN import, which has its own path and no day times. Hiding m_dagen hides
// both panels inside it; their own visibility is still set, so the right one appears when m_dagen
// comes back.
void CTijdwensImportDlg::ShowControls() {
    const bool kqn = m_bron->currentIndex() == 1;
    m_pad->setText(ToQt(kqn ? m_data.m_kqnPad : m_data.m_kquPad));
    m_zoek->setText(kqn ? QStringLiteral("Zoek KQN") : QStringLiteral("Zoek Tijdwensen"));
    m_dagen->setVisible(!kqn);
    m_gelijk->setVisible(m_dagSoort->currentIndex() == 0);
    m_verschillend->setVisible(m_dagSoort->currentIndex() == 1);
}

// The fields are read first because IsImportPossible judges the data and not the widgets.
void CTijdwensImportDlg::UpdateStartButton() {
    LeesVelden();
    m_start->setEnabled(m_data.IsImportPossible(&Leesbaar));
    m_kladblok->setEnabled(!m_data.m_overzicht.empty());
}

void CTijdwensImportDlg::OnZoek() {
    const bool kqn = m_bron->currentIndex() == 1;
    // A reference to the path of the current source, so that each source keeps its own file when
    // the tab changes.
    std::string& doel = kqn ? m_data.m_kqnPad : m_data.m_kquPad;
    const QString pad =
        QFileDialog::getOpenFileName(this, QString(), ToQt(doel),
                                     kqn ? QStringLiteral("Zarvo bestanden(*.kqn)")
                                         : QStringLiteral("Tijdwens Elementen bestanden(*.txt)"));
    // The file dialog returns an empty text when cancelled; the earlier path then stays.
    if (pad.isEmpty()) return;
    doel = FromQt(pad);
    m_pad->setText(pad);
    // Called here because m_pad, unlike the number fields, has no textChanged connection.
    UpdateStartButton();
}
