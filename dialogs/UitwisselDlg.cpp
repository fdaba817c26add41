/*
 * Builds the two settings forms for the exchange file on a shared base that supplies the file row,
 * the class choice and the time-slice page. A derived constructor calls the three Maak functions,
 * which create the controls that LeesBasis later reads, so they must run before any reading back.
 * Selections and period edits go into the data struct at once; the other controls are read
 * together by Lees when the form closes by OK or Cancel. Redraws run with the tables' signals
 * blocked, so filling a table does not change the selection kept in the data. Wissel closes a form
 * with a flag that asks for the other one.
 */
#include "dialogs/UitwisselDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "exchange/UitwisselInstellingen.h"

namespace {

QLabel* Tekst(const char* tekst, QWidget* parent) {
    auto* label = new QLabel(ToQt(tekst), parent);
    label->setWordWrap(true);
    return label;
}

// Each pair is a column's heading and its width in pixels; the table starts without rows. Cells
// can't be edited in place and one whole row is selected at a time, which is what lets
// GeselecteerdeTabelRij answer with a single row number.
QTableWidget* MaakTabel(QWidget* parent, const std::vector<std::pair<const char*, int>>& kolommen) {
    auto* tabel = new QTableWidget(0, static_cast<int>(kolommen.size()), parent);
    QStringList koppen;
    for (const auto& k : kolommen) koppen << ToQt(k.first);
    tabel->setHorizontalHeaderLabels(koppen);
    for (int i = 0; i < static_cast<int>(kolommen.size()); ++i)
        tabel->setColumnWidth(i, kolommen[static_cast<std::size_t>(i)].second);
    tabel->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabel->setSelectionMode(QAbstractItemView::SingleSelection);
    tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabel->setShowGrid(true);
    tabel->verticalHeader()->hide();
    return tabel;
}

// The row must already exist, so the row count is set before this is called. The table takes
// ownership of each item and deletes the one it replaces.
void ZetRij(QTableWidget* tabel, int rij, const std::vector<std::string>& cellen) {
    for (int k = 0; k < static_cast<int>(cellen.size()); ++k)
        tabel->setItem(rij, k, new QTableWidgetItem(ToQt(cellen[static_cast<std::size_t>(k)])));
}

void VulPerioden(QTableWidget* tabel, const std::vector<CUitwisselPeriode>& perioden) {
    // A change in the number of rows can change the selection, and the handler for that would
    // overwrite the selected row in the data. The caller puts the selection back afterwards.
    const QSignalBlocker blocker(tabel);
    tabel->setRowCount(static_cast<int>(perioden.size()));
    for (int i = 0; i < static_cast<int>(perioden.size()); ++i) {
        const CUitwisselPeriode& p = perioden[static_cast<std::size_t>(i)];
        ZetRij(tabel, i, {p.naam, p.van, p.tot, p.moeder});
    }
}

int GeselecteerdeTabelRij(const QTableWidget* tabel) {
    const QList<QTableWidgetSelectionRange> r = tabel->selectedRanges();
    // Only one row can be selected, so the first range is that row. No selection gives -1, which
    // the data uses for "none" as well.
    return r.isEmpty() ? -1 : r.first().topRow();
}

// Shows a selection that the data already holds. The signals are blocked because clearSelection
// alone would otherwise report -1 and wipe out the stored row. A row outside the table, such as
// -1, leaves nothing selected.
void SelecteerTabelRij(QTableWidget* tabel, int rij) {
    const QSignalBlocker blocker(tabel);
    tabel->clearSelection();
    if (rij >= 0 && rij < tabel->rowCount()) tabel->selectRow(rij);
}

// The id of each button is the value stored in the settings, so checkedId gives back that value
// without a translation. If gekozen matches none of the ids, no button is checked and checkedId
// returns -1. The parent owns the group and the buttons.
QButtonGroup* Radios(QWidget* parent, QLayout* layout,
                     const std::vector<std::pair<int, const char*>>& knoppen, int gekozen) {
    auto* groep = new QButtonGroup(parent);
    for (const auto& [id, tekst] : knoppen) {
        auto* knop = new QRadioButton(ToQt(tekst), parent);
        knop->setChecked(id == gekozen);
        groep->addButton(knop, id);
        layout->addWidget(knop);
    }
    return groep;
}

}  // namespace

CUitwisselDlgDelen::CUitwisselDlgDelen(CUitwisselDlgBasis& data, QWidget* parent)
    : QDialog(parent), m_basis(data) {
    // Only the tab widget exists after this constructor. The other controls stay null until the
    // derived constructor calls the Maak functions.
    m_tabs = new QTabWidget(this);
}

QWidget* CUitwisselDlgDelen::MaakBestandRij() {
    auto* vak = new QWidget(this);
    auto* rij = new QGridLayout(vak);
    m_underscore = new QCheckBox(ToQt("Gebruik underscore tussen vak- en clusteraanduiding"), vak);
    m_underscore->setChecked(m_basis.underscore);
    m_bestand = new QLineEdit(ToQt(m_basis.bestand), vak);
    auto* bewaar = new QPushButton(ToQt("Bewaar als"), vak);
    connect(bewaar, &QPushButton::clicked, this, [this] {
        const std::string huidig = FromQt(m_bestand->text());
        // "<onbekend>" stands for a file not chosen yet, so the file dialog then opens without a
        // proposed name; any other text is proposed as it is.
        QFileDialog dlg(this, QString(), ToQt(huidig == "<onbekend>" ? "" : huidig),
                        ToQt("Vorn2/Zarvo bestanden(*.txt)"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // Added when the typed name has no extension: "rooster" becomes "rooster.TXT".
        dlg.setDefaultSuffix("TXT");
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            m_bestand->setText(dlg.selectedFiles().first());
    });
    rij->addWidget(m_underscore, 0, 0, 1, 3);
    rij->addWidget(Tekst("Vorn - kq-Zarvo uitwisselbestand", vak), 1, 0);
    rij->addWidget(m_bestand, 1, 1);
    rij->addWidget(bewaar, 1, 2);
    return vak;
}

// The radio buttons sit in a widget of their own, so each form can place the group in a different
// cell of its first page.
QWidget* CUitwisselDlgDelen::MaakKlasKeuze(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    m_klassen = Radios(box, layout,
                       {{kKlasAfdeling, "Afdeling als klas"},
                        {kKlasBijDeelname, "Stamklassen, alleen toekennen bij deelname"},
                        {kKlasAlle, "Stamklassen, alle toekennen"}},
                       m_basis.klasNaamgeving);
    return box;
}

// The forms add this page second, at index 1, and LeesBasis relies on that position when it sets
// the mode.
QWidget* CUitwisselDlgDelen::MaakTijdvakPagina() {
    auto* pagina = new QWidget(m_tabs);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(
        Tekst("Geef hieronder de startdata aan van het TWEEDE t/m het laatste "
              "tijdvak. De startdatum van het eerste tijdvak, en de einddatum van "
              "het laatste tijdvak haalt Vorn uit uw KQN-bestand!",
              pagina));
    layout->addWidget(
        Tekst("De data worden gescheiden door slashes (/). Gebruik 20060208 voor 8 "
              "februari 2006.",
              pagina));
    m_scheiding = new QLineEdit(ToQt(m_basis.tijdvakScheiding), pagina);
    layout->addWidget(m_scheiding);
    m_tijdvakken = Radios(pagina, layout,
                          {{kTijdvakActief, "Alleen aktief tijdvak wegschrijven"},
                           {kTijdvakAlle, "Alle tijdvakken wegschrijven"},
                           {kTijdvakLos, "Losse lessen wegschrijven"}},
                          m_basis.tijdvakMethode);
    layout->addStretch(1);
    return pagina;
}

// Copies the shared controls into the data. It needs all three Maak functions to have run, since
// it reads their controls without a null check.
void CUitwisselDlgDelen::LeesBasis() {
    m_basis.underscore = m_underscore->isChecked();
    m_basis.bestand = FromQt(m_bestand->text());
    m_basis.tijdvakScheiding = FromQt(m_scheiding->text());
    // With no button checked the id is -1; the stored value is then kept, and a value unknown to
    // the form survives being opened and closed. The same holds for the next line.
    if (m_klassen->checkedId() >= 0) m_basis.klasNaamgeving = m_klassen->checkedId();
    if (m_tijdvakken->checkedId() >= 0) m_basis.tijdvakMethode = m_tijdvakken->checkedId();
    // The open tab is itself a setting: 0 for periods, 1 for time slices. Any other index, such as
    // -1 for no tab, counts as 0.
    m_basis.mode = m_tabs->currentIndex() == 1 ? 1 : 0;
}

// Closes the form as accepted, with wissel telling the caller that the other form is wanted. The
// qualified call goes straight to QDialog and passes by the accept of the derived form, so only
// the shared controls are read here.
void CUitwisselDlgDelen::Wissel() {
    LeesBasis();
    m_basis.wissel = true;
    QDialog::accept();
}

CUitwisselDlg2007::CUitwisselDlg2007(CUitwisselDlg2007Data& data, QWidget* parent)
    : CUitwisselDlgDelen(data, parent), m_data(data) {
    setWindowTitle(ToQt("Aanmaken Vorn - kq-Zarvo uitwisselbestand methode 2007+"));
    QWidget* bestand = MaakBestandRij();

    auto* pagina = new QWidget(m_tabs);
    auto* grid = new QGridLayout(pagina);
    m_perioden =
        MaakTabel(pagina, {{"Periode", 80}, {"Vanaf", 65}, {"Tot/met", 65}, {"Moeder", 80}});
    grid->addWidget(MaakKlasKeuze(pagina), 0, 0, 1, 2);
    grid->addWidget(m_perioden, 1, 0, 1, 2);
    // The order name, from, to, parent is repeated in the edit handler below and in ToonSelectie;
    // the three must stay the same, as only the index links a field to its member.
    const char* labels[4] = {"Naam", "Vanaf         (JJJJMMDD)", "Tot/Met     (JJJJMMDD)",
                             "Moeder"};
    for (int i = 0; i < 4; ++i) {
        m_velden[i] = new QLineEdit(pagina);
        grid->addWidget(Tekst(labels[i], pagina), 2 + i, 0);
        grid->addWidget(m_velden[i], 2 + i, 1);
        // Every change goes into the selected period at once.
        connect(m_velden[i], &QLineEdit::textEdited, this, [this, i](const QString& tekst) {
            // textEdited fires for typing and not for setText, so ToonSelectie can fill the fields
            // without coming back here. Without a selected period the typed text goes nowhere.
            const int rij = m_data.geselecteerdeRij;
            if (rij < 0 || rij >= static_cast<int>(m_data.perioden.size())) return;
            CUitwisselPeriode& p = m_data.perioden[static_cast<std::size_t>(rij)];
            // The index picks the member: i = 2 writes p.tot.
            std::string* velden[4] = {&p.naam, &p.van, &p.tot, &p.moeder};
            *velden[i] = FromQt(tekst);
            // Redraws the table only. The field being typed in is not set again, so its cursor
            // stays where it is.
            ToonPerioden();
        });
    }
    m_alleenGeselecteerd = new QCheckBox(ToQt("Alleen geselecteerde periode wegschrijven"), pagina);
    m_geenKlasLetter =
        new QCheckBox(ToQt("Geen stamklasletter wegschrijven voor klassikale vakken"), pagina);
    m_bdPerUur = new QCheckBox(ToQt("Gelijktijdigheden per uur wegschrijven"), pagina);
    m_alleenGeselecteerd->setChecked(m_data.alleenGeselecteerd);
    m_geenKlasLetter->setChecked(m_data.geenKlasLetter);
    m_bdPerUur->setChecked(m_data.bdPerUur);
    grid->addWidget(m_alleenGeselecteerd, 6, 0, 1, 2);
    grid->addWidget(m_geenKlasLetter, 7, 0, 1, 2);
    grid->addWidget(m_bdPerUur, 8, 0, 1, 2);
    m_tabs->addTab(pagina, ToQt("Perioden"));
    m_tabs->addTab(MaakTijdvakPagina(), ToQt("Tijdvakken"));
    // Needs both tabs in place; an index that does not exist yet would be ignored.
    m_tabs->setCurrentIndex(m_data.mode);
    connect(m_perioden, &QTableWidget::itemSelectionChanged, this, [this] {
        // The row is stored first, because ToonSelectie reads it from the data and not from the
        // table.
        m_data.geselecteerdeRij = GeselecteerdeTabelRij(m_perioden);
        ToonSelectie();
    });

    m_naar2006 = new QPushButton(ToQt("Ga naar methode 2006 en ouder"), this);
    connect(m_naar2006, &QPushButton::clicked, this, [this] { Wissel(); });
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoppen->addButton(m_naar2006, QDialogButtonBox::ActionRole);
    // After addButton, which shows it.
    m_naar2006->setVisible(m_data.toonNaar2006);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Cancel keeps the settings too: the command saves them on Cancel.
    connect(knoppen, &QDialogButtonBox::rejected, this, [this] {
        Lees();
        QDialog::reject();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bestand);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(knoppen);
    ToonPerioden();
    SelecteerTabelRij(m_perioden, m_data.geselecteerdeRij);
    // The selection above was made with signals blocked, so its handler did not fill the fields
    // and that is done by hand.
    ToonSelectie();
}

// Refills the table from the data and selects the stored row again. Neither step emits a selection
// change.
void CUitwisselDlg2007::ToonPerioden() {
    VulPerioden(m_perioden, m_data.perioden);
    SelecteerTabelRij(m_perioden, m_data.geselecteerdeRij);
}

void CUitwisselDlg2007::ToonSelectie() {
    const int rij = m_data.geselecteerdeRij;
    const bool ok = rij >= 0 && rij < static_cast<int>(m_data.perioden.size());
    // Stands in when no valid row is selected, so that all four fields are emptied. It has to
    // outlive the pointers taken from it below.
    const CUitwisselPeriode leeg;
    const CUitwisselPeriode& p = ok ? m_data.perioden[static_cast<std::size_t>(rij)] : leeg;
    const std::string* velden[4] = {&p.naam, &p.van, &p.tot, &p.moeder};
    for (int i = 0; i < 4; ++i) m_velden[i]->setText(ToQt(*velden[i]));
}

// The periods are absent here because each keystroke has already put them into the data.
void CUitwisselDlg2007::Lees() {
    LeesBasis();
    m_data.alleenGeselecteerd = m_alleenGeselecteerd->isChecked();
    m_data.geenKlasLetter = m_geenKlasLetter->isChecked();
    m_data.bdPerUur = m_bdPerUur->isChecked();
}

// The OK button arrives here through the virtual QDialog::accept. Reading comes first, so the data
// is complete when exec returns.
void CUitwisselDlg2007::accept() {
    Lees();
    QDialog::accept();
}

CUitwisselDlg2006::CUitwisselDlg2006(CUitwisselDlg2006Data& data, QWidget* parent)
    : CUitwisselDlgDelen(data, parent), m_data(data) {
    setWindowTitle(ToQt("Aanmaken Vorn - kq-Zarvo uitwisselbestand  methode t/m 2006"));
    QWidget* bestand = MaakBestandRij();

    auto* sjabloon = new QWidget(this);
    auto* grid = new QGridLayout(sjabloon);
    m_templatePad = new QLineEdit(ToQt(m_data.templatePad), sjabloon);
    auto* blader = new QPushButton(ToQt("Blader"), sjabloon);
    grid->addWidget(Tekst("kq-Zarvo KQN template", sjabloon), 0, 0);
    grid->addWidget(m_templatePad, 0, 1);
    grid->addWidget(blader, 0, 2);
    auto* info = new QGroupBox(ToQt("Informatie over de KQN template"), sjabloon);
    auto* infoLayout = new QVBoxLayout(info);
    m_informatie = new QPlainTextEdit(info);
    m_informatie->setReadOnly(true);
    infoLayout->addWidget(m_informatie);
    grid->addWidget(info, 1, 0, 1, 3);
    m_lesnummer = new QLineEdit(sjabloon);
    m_cNummer = new QLineEdit(sjabloon);
    grid->addWidget(Tekst("Nummeren vanaf lesnummer", sjabloon), 2, 0);
    grid->addWidget(m_lesnummer, 2, 1);
    grid->addWidget(Tekst("Nummer vanaf C-lijn nummer", sjabloon), 3, 0);
    grid->addWidget(m_cNummer, 3, 1);
    connect(blader, &QPushButton::clicked, this, [this] {
        const QString pad = QFileDialog::getOpenFileName(this, QString(), m_templatePad->text(),
                                                         ToQt("Zarvo bestanden(*.kqn)"));
        // An empty path means the file dialog was cancelled; the template in use then stays.
        if (pad.isEmpty()) return;
        m_templatePad->setText(pad);
        // LoadKqnTemplate takes no argument, so the path is put into the data before the call.
        // ToonTemplate then shows what the data holds after loading.
        m_data.templatePad = FromQt(pad);
        m_data.LoadKqnTemplate();
        ToonTemplate();
    });

    auto* pagina = new QWidget(m_tabs);
    auto* pl = new QGridLayout(pagina);
    m_template =
        MaakTabel(pagina, {{"Periode", 80}, {"Vanaf", 65}, {"Tot/met", 65}, {"Moeder", 80}});
    m_eigen = MaakTabel(pagina, {{"Vorn2 Periode", 145}, {"Zarvo Periode", 145}});
    m_koppel = new QPushButton(ToQt("Koppel / ontkoppel"), pagina);
    pl->addWidget(m_template, 0, 0);
    pl->addWidget(MaakKlasKeuze(pagina), 0, 1);
    pl->addWidget(m_eigen, 1, 0);
    pl->addWidget(m_koppel, 1, 1, Qt::AlignTop);
    m_tabs->addTab(pagina, ToQt("Perioden"));
    m_tabs->addTab(MaakTijdvakPagina(), ToQt("Tijdvakken"));
    m_tabs->setCurrentIndex(m_data.mode);
    // Both selections are kept in the data as they change, so the button below can call Koppel
    // without passing any rows.
    connect(m_template, &QTableWidget::itemSelectionChanged, this,
            [this] { m_data.geselecteerdTemplate = GeselecteerdeTabelRij(m_template); });
    connect(m_eigen, &QTableWidget::itemSelectionChanged, this,
            [this] { m_data.geselecteerdEigen = GeselecteerdeTabelRij(m_eigen); });
    connect(m_koppel, &QPushButton::clicked, this, [this] {
        m_data.Koppel();
        // Only the table of links is redrawn; the template's own periods stay as they are on
        // screen.
        ToonKoppeling();
    });

    auto* naar2007 = new QPushButton(ToQt("Ga naar methode 2007+"), this);
    connect(naar2007, &QPushButton::clicked, this, [this] {
        // Wissel reads the shared controls only and skips accept, so the template path and the two
        // start numbers must be read first.
        Lees();
        Wissel();
    });
    auto* knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoppen->addButton(naar2007, QDialogButtonBox::ActionRole);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, [this] {
        Lees();
        QDialog::reject();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bestand);
    layout->addWidget(sjabloon);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(knoppen);
    // Shows the template data as it stands when the form opens; nothing is loaded from disk here.
    // It also fills the two number fields, which were created empty.
    ToonTemplate();
}

// Puts everything that depends on the template on screen, including the links, because these are
// drawn from the same data. Text in the two number fields is replaced by the values in the data.
void CUitwisselDlg2006::ToonTemplate() {
    m_informatie->setPlainText(ToQt(m_data.informatie));
    m_lesnummer->setText(ToQt(m_data.lesnummerVanaf));
    m_cNummer->setText(ToQt(m_data.cNummerVanaf));
    VulPerioden(m_template, m_data.kqn.m_perioden);
    SelecteerTabelRij(m_template, m_data.geselecteerdTemplate);
    ToonKoppeling();
}

// Called on its own after a link changes and by ToonTemplate for a full redraw. The blocked
// signals keep the stored selection intact until it is applied again at the end.
void CUitwisselDlg2006::ToonKoppeling() {
    const QSignalBlocker blocker(m_eigen);
    m_eigen->setRowCount(m_data.aantalEigenPerioden);
    for (int i = 0; i < m_data.aantalEigenPerioden; ++i) {
        const std::string rij = m_data.EigenRij(i);
        // A row comes as one string, split at its first tab: "A\tB" fills both columns. Without a
        // tab, substr up to npos takes the whole string and the second column stays empty.
        const std::size_t tab = rij.find('\t');
        ZetRij(m_eigen, i,
               {rij.substr(0, tab), tab == std::string::npos ? "" : rij.substr(tab + 1)});
    }
    SelecteerTabelRij(m_eigen, m_data.geselecteerdEigen);
}

// Runs for OK, for Cancel and before a switch to the other form, so typed values are kept in all
// three cases.
void CUitwisselDlg2006::Lees() {
    LeesBasis();
    m_data.templatePad = FromQt(m_templatePad->text());
    m_data.lesnummerVanaf = FromQt(m_lesnummer->text());
    m_data.cNummerVanaf = FromQt(m_cNummer->text());
}

void CUitwisselDlg2006::accept() {
    Lees();
    QDialog::accept();
}
