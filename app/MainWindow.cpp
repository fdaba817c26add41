/*
 * Runs the main window: it maps command ids to actions and handlers, shows them in menus and a
 * toolbar, and keeps the open documents with their MDI windows. Maak creates the action for an id,
 * Doe or Doc binds what it does, and UpdateCommands recomputes enabled state and ticks, on a timer
 * and around a command. Voeg adds a document with its first window and Verwijder takes both away.
 * Closing a window passes through eventFilter, which picks between dropping one window and closing
 * the document. Windows refer to their document, so they are deleted before it.
 */
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "app/ChildFrame.h"
#include "app/QtRunMelder.h"
#include "app/SchemaPrinter.h"
#include "dialogs/DialogHulp.h"
#include "document/Applicatie.h"
#include "document/Commandos.h"
#include "document/Druv98Doc.h"
#include "document/RecenteBestanden.h"
#include "document/VdcBestand.h"
#include "model/Afdeling.h"
#include "model/TijdwensDatabase.h"
#include "platform/UserInterface.h"
#include "views/Druv98View.h"

namespace {

// The document's observer over its windows: every change reaches the panes
// of both; the statistics mode and the run timer belong to the document
// window, whose panes the document names explicitly.
class DocumentVensters : public CDocumentViews {
  public:
    // The first document window, whose panes the document names; further
    // windows of "Nieuw venster" only show the same document.
    ChildFrame* frame = nullptr;
    // Null while the planning window is closed; OnRoosterplanning sets and clears it.
    ChildFrame* planning = nullptr;
    std::vector<ChildFrame*> extra;

    // Either of the first two entries may be null, so the callers test each pointer. The result is
    // a copy, so a loop over it does not walk the live extra list.
    std::vector<ChildFrame*> Alle() const {
        std::vector<ChildFrame*> alle{frame, planning};
        alle.insert(alle.end(), extra.begin(), extra.end());
        return alle;
    }
    void UpdateAllViews() override {
        for (ChildFrame* f : Alle())
            if (f) f->Views().UpdateAllViews();
    }
    void UpdateAllViewsHint(int hintRij, const CVak* hintVak) override {
        for (ChildFrame* f : Alle())
            if (f) f->Views().UpdateAllViewsHint(hintRij, hintVak);
    }
    void EindigCelBewerking() override {
        for (ChildFrame* f : Alle())
            if (f) f->Views().EindigCelBewerking();
    }
    void SetStatistiekModus(int modus) override {
        if (frame) frame->Views().SetStatistiekModus(modus);
    }
    void IndividueelGewisseld(bool aan) override {
        if (frame) frame->Views().IndividueelGewisseld(aan);
    }
    void StartRunTimer() override {
        if (frame) frame->Views().StartRunTimer();
    }
    void StopRunTimer() override {
        if (frame) frame->Views().StopRunTimer();
    }
};

}  // namespace

// One open document with its windows. Members are destroyed from the bottom up: the window
// pointers, vensters, doc and last melder. The struct stays at one heap address behind a
// unique_ptr, because the document is given the address of vensters.
struct MainWindow::Document {
    // Outlives the document, whose destructor stops a run that may still
    // tell it something.
    std::unique_ptr<CQtRunMelder> melder;
    std::unique_ptr<CDruv98Doc> doc;
    // Destroyed before doc, so Verwijder detaches it with SetViews(nullptr) first; otherwise the
    // document could still call an observer that is gone.
    DocumentVensters vensters;
    // Null once Qt has begun destroying the window, which may still send
    // activation signals on its way out.
    QPointer<QMdiSubWindow> frame;
    QPointer<QMdiSubWindow> planning;
    // The windows of "Nieuw venster", in the order of vensters.extra.
    std::vector<QPointer<QMdiSubWindow>> extra;

    // The document windows, the first one first.
    std::vector<QPointer<QMdiSubWindow>> Vensters() const {
        // The planning window is left out: its title carries neither a number nor a modified mark.
        std::vector<QPointer<QMdiSubWindow>> alle{frame};
        alle.insert(alle.end(), extra.begin(), extra.end());
        return alle;
    }
};

// The order matters. The menus and the toolbar look up actions that MaakOpdrachten has registered,
// and UpdateCommands writes to the label that MaakStatusbalk creates, so the activation signal and
// the timer are connected only after all of these.
MainWindow::MainWindow(CDruv98App* app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    setWindowTitle(QStringLiteral("Vorn2"));
    resize(1024, 700);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdi"));
    setCentralWidget(m_mdi);
    MaakOpdrachten();
    MaakMenus();
    MaakWerkbalk();
    MaakStatusbalk();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
        KiesMenuBalk();
        UpdateCommands();
    });
    KiesMenuBalk();
    m_updateTimer = new QTimer(this);
    connect(m_updateTimer, &QTimer::timeout, this, &MainWindow::UpdateCommands);
    // Document state can change without a command being chosen, for instance when a run ends, so
    // the commands are refreshed twice a second as well.
    m_updateTimer->start(500);
    UpdateCommands();
}

// The documents are removed here rather than left to the member destructors, because Verwijder
// still needs m_mdi, the menus and the menu bar. Each call erases one entry, which ends the loop.
MainWindow::~MainWindow() {
    // Closing the windows below activates others: nothing is updated now.
    disconnect(m_mdi, nullptr, this, nullptr);
    m_updateTimer->stop();
    while (!m_documenten.empty()) Verwijder(m_documenten.back().get());
}

// Registers the action for an id. Until Doe binds a handler the entry has no uitvoeren, and
// UpdateCommands keeps such an action disabled. The id must be registered before a menu or toolbar
// asks for it.
QAction* MainWindow::Maak(int id, const QString& tekst, const QString& prompt,
                          const QKeySequence& toets) {
    auto* actie = new QAction(tekst, this);
    actie->setObjectName(QStringLiteral("cmd%1").arg(id));
    actie->setData(id);
    if (!toets.isEmpty()) actie->setShortcut(toets);
    // The short text drops the shortcut after the tab and the mnemonic mark: "&Nieuw\tCtrl+N"
    // gives "Nieuw". Without a tab indexOf returns -1, and left(-1) keeps the whole string.
    QString kort = tekst.left(tekst.indexOf('\t'));
    kort.remove('&');
    actie->setIconText(kort.trimmed());
    if (!prompt.isEmpty()) {
        // A prompt holds the status line text, then after a newline the short button text. "Maak
        // schema...\nMaak schema" puts the first half in the status tip and the second in the
        // button and tooltip; without a newline the whole prompt is the status tip and the button
        // text from above stays.
        const qsizetype nl = prompt.indexOf('\n');
        actie->setStatusTip(prompt.left(nl));
        if (nl >= 0) actie->setIconText(prompt.mid(nl + 1));
        if (nl >= 0) actie->setToolTip(prompt.mid(nl + 1));
    }
    Opdracht& o = m_opdrachten[id];
    o.actie = actie;
    // The id is captured and looked up at each trigger, so the handler that Doe binds later is the
    // one that runs.
    connect(actie, &QAction::triggered, this, [this, id] {
        auto it = m_opdrachten.find(id);
        if (it == m_opdrachten.end() || !it->second.uitvoeren) return;
        // The enabled state may be as old as the last timer tick, so it is computed again before
        // the command is allowed to run. The second call below shows what the command changed.
        UpdateCommands();
        if (!it->second.actie->isEnabled()) return;
        it->second.uitvoeren();
        UpdateCommands();
    });
    return actie;
}

// Binds or rebinds the handler of an id. It clears aan, so a predicate for the enabled state must
// be assigned after this call; vink is left as it was. With document false the command is also
// available when no document is open.
void MainWindow::Doe(int id, std::function<void()> uitvoeren, bool document) {
    Opdracht& o = m_opdrachten[id];
    o.uitvoeren = std::move(uitvoeren);
    o.document = document;
    o.aan = nullptr;
}

// Wraps a state query of the document as a predicate. The active document is looked up at each
// call, so one predicate follows the user from window to window, and it answers false when there
// is none.
std::function<bool()> MainWindow::DocStaat(bool (CDruv98Doc::*staat)() const) const {
    return [this, staat] {
        CDruv98Doc* doc = ActiefDocument();
        return doc && (doc->*staat)();
    };
}

// Binds a command to a method of whichever document is active when it runs. It goes through Doe,
// so it also clears an earlier aan.
void MainWindow::Doc(int id, void (CDruv98Doc::*methode)()) {
    Doe(id, [this, methode] {
        if (CDruv98Doc* doc = ActiefDocument()) (doc->*methode)();
    });
}

// Uses find, because operator[] would insert an entry without an action, and UpdateCommands
// dereferences the action of each entry. The loop over the command table in MaakOpdrachten asks
// here first for the same reason and skips ids that have no action.
QAction* MainWindow::Actie(int id) const {
    auto it = m_opdrachten.find(id);
    return it == m_opdrachten.end() ? nullptr : it->second.actie;
}

// Works in two passes: first an action for each id, then the handlers and predicates. A predicate
// set for an id must follow the Doe or Doc of that id, since those clear aan.
void MainWindow::MaakOpdrachten() {
    // Bestand
    Maak(kNieuw, QStringLiteral("&Nieuw\tCtrl+N"), {}, QKeySequence(QStringLiteral("Ctrl+N")));
    Maak(kOpen, QStringLiteral("&Open...\tCtrl+O"), {}, QKeySequence(QStringLiteral("Ctrl+O")));
    Maak(kSorteer, QStringLiteral("Sor&teer"),
         QStringLiteral("Sorteer leerlingen t.b.v. indeler en clustermaker. Werkt ook "
                        "automatisch.\nSorteer"));
    Maak(kSluiten, QStringLiteral("&Sluiten"));
    Maak(kBewaar, QStringLiteral("&Bewaar\tCtrl+S"), {}, QKeySequence(QStringLiteral("Ctrl+S")));
    Maak(kBewaarAls, QStringLiteral("Bewaar &Als..."));
    Maak(kPrint, QStringLiteral("&Afdrukken...\tCtrl+P"), {},
         QKeySequence(QStringLiteral("Ctrl+P")));
    Maak(kExport, QStringLiteral("&Export diverse gegevens"));
    Maak(kRecent, QStringLiteral("&Recente bestanden\tF3"), {}, QKeySequence(Qt::Key_F3));
    m_quitAction = Maak(kEinde, QStringLiteral("&Einde"));
    // On macOS Qt moves an action with this role into the application menu.
    m_quitAction->setMenuRole(QAction::QuitRole);
    // Koppeling
    Maak(32853, QStringLiteral("Vis&tralen koppelingsbestand (WPX) schrijven"), {});
    Maak(kKqn, QStringLiteral("&Zarvo KQN lezen"));
    Maak(32817, QStringLiteral("&QVK bestand lezen"),
         QStringLiteral("Lees vakken en leerlingen uit een QVK bestand\nQVK lezen"));
    Maak(32818, QStringLiteral("Q&VK bestand schrijven"),
         QStringLiteral("Schrijf vakken en leerlingen naar een QVK bestand\nQVK schrijven"));
    Maak(kStamklastabel, QStringLiteral("Stamklasconversietabel"));
    Maak(32869, QStringLiteral("Zarvo-Vorn uitwisselbestand"));
    // Same text as the entry above but an id of its own: 32869 stands in the menu and this one on
    // the toolbar, where its prompt supplies the button text. Both are bound to the same method.
    Maak(32871, QStringLiteral("Zarvo-Vorn uitwisselbestand"),
         QStringLiteral("Aanmaken interface bestand tbv import kq-Zarvo\nAanmaken kq-Zarvo "
                        "interface"));
    // Exchange commands without an entry of their own in the menus: they
    // stand together in one submenu of "&Koppeling".
    for (const auto& [id, tekst, prompt] :
         std::initializer_list<std::tuple<int, const char*, const char*>>{
             {32798, "Lees KQC", "Lees vakken en leerlingen uit bestand in KQC formaat \nLees KQC"},
             {32799, "Schrijf KQC",
              "Schrijf vakken, leerlingen en clusters naar bestand in KQC formaat \nSchrijf KQC"},
             {32844, "KQC's per tijdvak maken",
              "Maak KQC bestanden aan voor elk tijdvak\nKQC's per tijdvak maken"},
             {32804, "DB lezen", "Lees Zarvo gegevens uit database \nDB lezen"},
             {32805, "DB schrijven", "Schrijf Zarvo gegevens naar database \nDB schrijven"},
             {32771, "Lees QXD", "Lees bestand in QXD formaat\nLees QXD"},
             {32783, "Schrijf QXD", "Schrijf bestand in QXD formaat\nSchrijf QXD"},
             {32778, "Lees vakken",
              "Lees een vakkenbestand t.b.v. QXD gebruikers. Formaat per regel bijvoorbeeld NE / "
              "3 betekent vak NE, 3 lesuren\nLees vakken"},
             {32777, "Lees Morv leerlingen",
              "Lees leerling-gegevens in Morv formaat\nLees Morv leerlingen"},
             {32781, "Schrijf Morv leerlingen",
              "Schrijf leerling-gegevens in Morv formaat\nSchrijf Morv leerlingen"},
             {32779, "Lees Morv vakken",
              "Lees bestand met vakken in Morv formaat\nLees Morv vakken"},
             {32780, "Schrijf Morv vakken",
              "Schrijf bestand met vakken in Morv formaat\nSchrijf Morv vakken"},
             {32782, "Schrijf Morv koppelingen",
              "Schrijf koppelingen in Morv formaat\nSchrijf Morv koppelingen"}})
        Maak(id, QString::fromLatin1(tekst), QString::fromLatin1(prompt));
    Maak(kTijdwensenLezen, QStringLiteral("Inlezen tijdwensen"));
    // The toolbar's twin of kTijdwensenLezen, which stands in the menu; the two share a handler
    // and an enabled rule.
    Maak(32870, QStringLiteral("Inlezen tijdwensen"));
    Maak(kTijdwensStatus, QStringLiteral("Tijdwensen zijn niet aanwezig"));
    // Bewerken
    Maak(32791, QStringLiteral("Ma&xima\tCtrl-X"),
         QStringLiteral("Verander maximale groepsgrootte\nBewerk max"),
         QKeySequence(QStringLiteral("Ctrl+X")));
    Maak(32792, QStringLiteral("O&ptima"),
         QStringLiteral("Verander optimale groepsgrootte\nBewerk opt"));
    Maak(32795, QStringLiteral("&Instellingen"),
         QStringLiteral("Wijzig enkele instellingen\nBewerk instellingen"));
    Maak(32802, QStringLiteral("Parallellen"),
         QStringLiteral("Bewerk parallel in te roosteren groepen uit verschillende "
                        "clusters\nParallel"));
    Maak(32806, QStringLiteral("&Lock alle leerlingen"),
         QStringLiteral("Zet bij alle leerlingen alle clusternummers en stamklassen "
                        "vast\nLock allen"));
    Maak(32807, QStringLiteral("&Unlock alle leerlingen"),
         QStringLiteral("Haal bij alle leerlingen alle locks weg\nUnlock allen"));
    Maak(32810, QStringLiteral("Lock &alle ingedeelden"),
         QStringLiteral("Zet bij alle ingedeelde leerlingen alle clusternummers en "
                        "stamklassen vast\nLock ingedeeld"));
    Maak(32808, QStringLiteral("Lock &Modus (voor leerlingen)\t Ctrl-L"),
         QStringLiteral("Blokkeren indelingen van individuele leerlingen\nLock Leerlingen"),
         QKeySequence(QStringLiteral("Ctrl+L")));
    Maak(32822, QStringLiteral("Pakketten wijzigen "),
         QStringLiteral("Pakketten wijzigen aan/uit\nPakketten wijzigen"));
    Maak(kDocenten, QStringLiteral("Docenten invoeren"),
         QStringLiteral("Voer de docenten in of wijzig docent-informatie\nDocenten"));
    Maak(kLokalen, QStringLiteral("Lokalen invoeren"),
         QStringLiteral("Voer de lokalen in of wijzig lokaal-informatie\nLokalen"));
    Maak(32872, QStringLiteral("&Diagonaal clusteren"));
    Maak(32873, QStringLiteral("Toevoegen vak"));
    Maak(32874, QStringLiteral("Plaats op clipboard"));
    Maak(32877, QStringLiteral("M/V vakken &toevoegen"));
    Maak(32878, QStringLiteral("Absoluut maximum groepen"));
    // Weergave
    Maak(kKnoppenbalk, QStringLiteral("&Werkbalk"))->setCheckable(true);
    Maak(kStatusbalk, QStringLiteral("&Statusbalk"))->setCheckable(true);
    Maak(32784, QStringLiteral("&Individuele leerling"),
         QStringLiteral("Individuele leerlingen indelen\nIndividueel indelen"));
    Maak(32796, QStringLiteral("Selecteer &lettertype"), QStringLiteral("Selecteer lettertype"));
    Maak(kStatistisch, QStringLiteral("&Statistische aantallen"),
         QStringLiteral("Geef de statistische aantallen (bij gebruik Kalvenso) als deze knop "
                        "omlaag\nStatistisch"));
    // Indelen, Schema
    Maak(kIndelen, QStringLiteral("&Alle lln"),
         QStringLiteral("Deel alle leerlingen optimaal in\nIndelen"));
    Maak(kMaak, QStringLiteral("&Maak\tCtrl+M"), QStringLiteral("Maak schema...\nMaak schema"),
         QKeySequence(QStringLiteral("Ctrl+M")));
    Maak(32775, QStringLiteral("&Opties"),
         QStringLiteral("Opties voor Schema Maak\nSchema Opties"));
    Maak(kRestclusters, QStringLiteral("Restclusterkoppelingen\tCtrl+R"),
         QStringLiteral("Maak restclusterkoppelingen\nRestclusters"),
         QKeySequence(QStringLiteral("Ctrl+R")));
    Maak(32813, QStringLiteral("Random"),
         QStringLiteral("Zet starten \"at random\" aan of uit\nRandom aan/uit"));
    Maak(kKwaliteit, QStringLiteral("&Kwaliteit specificatie"));
    Maak(kKlassikaal, QStringLiteral("Maximaal &Klassikaal"),
         QStringLiteral("Maak zo veel mogelijk stamklas-identieke groepen\nMaximaal Klassikaal"));
    // The toolbar uses this id and the menu uses kKlassikaal. They are bound to different methods
    // of the document, so they are not interchangeable.
    Maak(kKlassikaal2, QStringLiteral("Maximaal &Klassikaal"),
         QStringLiteral("Maximaal klassikaal\nMaximaal klassikaal"));
    Maak(kOverzicht, QStringLiteral("Overzicht opgeslagen schema's"),
         QStringLiteral("Overzicht opgeslagen schema's\nOverzicht opgeslagen"));
    Maak(kMentorgroepen, QStringLiteral("Indelen mentorgroepen"));
    Maak(kTest, QStringLiteral("Test"));
    // Leerlingen
    Maak(32867, QStringLiteral("Voeg leerling toe"));
    Maak(32868, QStringLiteral("Verwijder geselecteerde leerling"));
    // Venster, Help
    Maak(kNieuwVenster, QStringLiteral("&Nieuw venster"));
    Maak(kOverlap, QStringLiteral("&Overlap"));
    Maak(kDelen, QStringLiteral("&Delen vensters"));
    Maak(kRoosterplanning, QStringLiteral("Roosterplanning"),
         QStringLiteral("Toon/verberg het venster met de roosterplanning\nroosterplan aan/uit"));
    Maak(kOver, QStringLiteral("&Over Vorn"));
    Maak(kHulp, QStringLiteral("&Hulp"), QStringLiteral("Hulp bij het gebruik van Vorn\nhelp"),
         QKeySequence(Qt::Key_F1));

    // The application's commands.
    Doe(
        kNieuw, [this] { NieuwDocument(); }, false);
    Doe(
        kOpen, [this] { OnOpen(); }, false);
    Doe(
        kRecent, [this] { OnRecenteBestanden(); }, false);
    Doe(
        kStamklastabel, [this] { OnStamklastabel(); }, false);
    Doe(
        kEinde, [this] { close(); }, false);
    Doe(
        kOver, [this] { OnOver(); }, false);
    Doe(
        kHulp, [this] { OnHulp(); }, false);
    Doe(
        kKnoppenbalk,
        [this] {
            if (auto* balk = findChild<QToolBar*>()) balk->setVisible(!balk->isVisible());
        },
        false);
    // The toolbar is searched for at each call, since MaakWerkbalk creates it only after the
    // commands have been bound. Visibility is read from the widget itself, so the tick has no
    // state of its own to keep in step.
    m_opdrachten[kKnoppenbalk].vink = [this] {
        auto* balk = findChild<QToolBar*>();
        return balk && balk->isVisible();
    };
    Doe(
        kStatusbalk, [this] { statusBar()->setVisible(!statusBar()->isVisible()); }, false);
    m_opdrachten[kStatusbalk].vink = [this] { return statusBar()->isVisible(); };

    // The window's commands.
    Doe(kNieuwVenster, [this] { OnNieuwVenster(); });
    Doe(kOverlap, [this] { m_mdi->cascadeSubWindows(); });
    Doe(kDelen, [this] { m_mdi->tileSubWindows(); });
    Doe(kRoosterplanning, [this] { OnRoosterplanning(); });
    // Converts the pointer to bool: ticked while the active document has a planning window.
    // Without a document Zoek finds nothing and the answer is false.
    m_opdrachten[kRoosterplanning].vink = [this] { return PlanningFrame(ActiefDocument()); };
    Doe(kStatistisch, [this] {
        if (ChildFrame* f = DocumentFrame(ActiefDocument())) f->VolgendeStatistiekModus();
    });
    // Mode -1 means the figures are off, so the tick stands for modes 0, 1 and 2 and disappears
    // when the cycle returns to -1.
    m_opdrachten[kStatistisch].vink = [this] {
        ChildFrame* f = DocumentFrame(ActiefDocument());
        return f && f->GetStatistiekModus() != -1;
    };
    // Takes the scheme pane from the document's first window, whichever of its windows is active,
    // so the command also works from the planning window. The cast gives null if that pane is of
    // another kind, and then nothing is printed.
    Doe(kPrint, [this] {
        ChildFrame* f = DocumentFrame(ActiefDocument());
        if (auto* view = f ? dynamic_cast<CDruv98View*>(f->Pane(1, 1)) : nullptr)
            SchemaPrinter::Voorbeeld(*view, this);
    });

    // The document's commands.
    Doe(kSluiten, [this] { SluitDocument(ActiefDocument()); });
    Doe(kBewaar, [this] {
        if (CDruv98Doc* doc = ActiefDocument()) Bewaar(*doc, false);
    });
    Doe(kBewaarAls, [this] {
        if (CDruv98Doc* doc = ActiefDocument()) Bewaar(*doc, true);
    });
    Doc(kSorteer, &CDruv98Doc::OnSortLeerlingen);
    Doc(kIndelen, &CDruv98Doc::OnAssignAllLeerlingen);
    Doc(kMaak, &CDruv98Doc::OnMakeSchema);
    m_opdrachten[kMaak].vink = DocStaat(&CDruv98Doc::OnUpdateMakeSchema);
    Doc(kRestclusters, &CDruv98Doc::OnRestclusterkoppelingen);
    m_opdrachten[kRestclusters].vink = DocStaat(&CDruv98Doc::OnUpdateRestclusterkoppelingen);
    Doc(kDocenten, &CDruv98Doc::OnDocentenInvoeren);
    m_opdrachten[kDocenten].vink = [this] {
        CDruv98Doc* doc = ActiefDocument();
        return doc && doc->m_docentInvoer;
    };
    Doc(kLokalen, &CDruv98Doc::OnLokalenInvoeren);
    m_opdrachten[kLokalen].vink = [this] {
        CDruv98Doc* doc = ActiefDocument();
        return doc && doc->m_lokaalInvoer;
    };
    Doc(kKwaliteit, &CDruv98Doc::OnKwaliteitSpecificatie);
    // Here the enabled state, not a tick, comes from the document; the predicate is false without
    // a document, so it covers that case too.
    m_opdrachten[kKwaliteit].aan = DocStaat(&CDruv98Doc::OnUpdateKwaliteitSpecificatie);
    Doc(kExport, &CDruv98Doc::OnExportDiverseGegevens);
    Doc(kKlassikaal, &CDruv98Doc::OnMaximaalKlassikaal);
    Doc(kKlassikaal2, &CDruv98Doc::OnMaximaalKlassikaal2);
    Doc(kTest, &CDruv98Doc::OnSchemaTest);
    Doc(kKqn, &CDruv98Doc::OnReadKqn);
    Doc(32869, &CDruv98Doc::OnUitwisselbestand);
    Doc(32817, &CDruv98Doc::OnReadQvk);
    Doc(32818, &CDruv98Doc::OnWriteQvk);
    Doc(32853, &CDruv98Doc::OnWriteWpx);
    // The cast gives both list elements the type int, which the loop's braced list needs to deduce
    // its element type.
    for (int id : {static_cast<int>(kTijdwensenLezen), 32870}) {
        Doc(id, &CDruv98Doc::OnInlezenTijdwensen);
        // Not while a run reads the time wishes.
        m_opdrachten[id].aan = [this] {
            CDruv98Doc* doc = ActiefDocument();
            return doc && !doc->GetRunController().IsRunning();
        };
    }
    // The time wishes on and off; its text follows the state.
    Doc(kTijdwensStatus, &CDruv98Doc::OnTijdwensenAanUit);
    m_opdrachten[kTijdwensStatus].aan = [this] {
        CDruv98Doc* doc = ActiefDocument();
        return doc && doc->OnUpdateTijdwensenAanUit().actief;
    };
    m_opdrachten[kTijdwensStatus].vink = [this] {
        CDruv98Doc* doc = ActiefDocument();
        return doc && doc->OnUpdateTijdwensenAanUit().aangevinkt;
    };
    Doc(32871, &CDruv98Doc::OnUitwisselbestand);
    Doc(32798, &CDruv98Doc::OnReadKqc);
    Doc(32799, &CDruv98Doc::OnWriteKqc);
    // Assigned after Doc, which has just cleared it.
    m_opdrachten[32799].aan = DocStaat(&CDruv98Doc::OnUpdateWriteKqc);
    Doc(32844, &CDruv98Doc::OnMaakKqcPerTijdvak);
    Doe(32804, [this] {
        if (CDruv98Doc* doc = ActiefDocument()) doc->OnReadDatabase();
    });
    Doe(32805, [this] {
        if (CDruv98Doc* doc = ActiefDocument()) doc->OnWriteDatabase();
    });
    m_opdrachten[32805].aan = DocStaat(&CDruv98Doc::OnUpdateWriteDatabase);
    Doc(32771, &CDruv98Doc::OnReadQxdLeerlingen);
    Doc(32783, &CDruv98Doc::OnWriteQxd);
    Doc(32778, &CDruv98Doc::OnReadQxdVakken);
    Doc(32777, &CDruv98Doc::OnReadMorvLeerlingen);
    Doc(32781, &CDruv98Doc::OnWriteMorvLeerlingen);
    Doc(32779, &CDruv98Doc::OnReadMorvVakken);
    Doc(32780, &CDruv98Doc::OnWriteMorvVakken);
    Doc(32782, &CDruv98Doc::OnWriteMorvKoppelingen);
    // The edit modes, locks, student, option and further commands (the
    // mentor groups too), from their table; those without a menu entry stay
    // unreached.
    for (const CCommando& c : CommandoTabel())
        if (Actie(c.id)) Doc(c.id, c.uitvoeren);
    // These commands are toggles. Their tick is read back from the document, so it shows the real
    // state even when a command is refused or the user changes to another document.
    for (auto [id, staat] : std::initializer_list<std::pair<int, bool (CDruv98Doc::*)() const>>{
             {32802, &CDruv98Doc::OnUpdateEditParallellen},
             {32808, &CDruv98Doc::OnUpdateLockModus},
             {32822, &CDruv98Doc::OnUpdatePakkettenWijzigen},
             {32878, &CDruv98Doc::OnUpdateAbsoluutMaximumGroepen},
             {32784, &CDruv98Doc::OnUpdateIndividualLeerling},
             {32813, &CDruv98Doc::OnUpdateRandom}})
        m_opdrachten[id].vink = DocStaat(staat);
    // May produce a second document beside the active one. Null means there is none to open, and
    // then only the panes of the current document are refreshed.
    Doe(kOverzicht, [this] {
        CDruv98Doc* doc = ActiefDocument();
        if (!doc) return;
        std::unique_ptr<CDruv98Doc> nieuw = doc->OnOverzichtSchemas();
        if (nieuw) {
            Document& d = Voeg(std::move(nieuw));
            // Marked as changed so that closing it asks whether to save, since it did not come
            // from a file opened here. Voeg has already refreshed the commands by now; the refresh
            // after the handler brings the mark into the title.
            d.doc->SetModifiedFlag(true);
        } else {
            doc->UpdateAllViews();
        }
    });
}

// Builds two sets of menus once, and KiesMenuBalk later puts one of them on the bar. Both sets
// share the actions of MaakOpdrachten, so a state set on an action shows wherever it appears.
void MainWindow::MaakMenus() {
    auto menu = [this](std::vector<QMenu*>& lijst, const QString& titel,
                       std::initializer_list<int> ids) {
        auto* m = new QMenu(titel, this);
        // An id of 0 stands for a separator. The other ids must have been registered with Maak,
        // since Actie answers null for an unknown one.
        for (int id : ids) {
            if (id == 0)
                m->addSeparator();
            else
                m->addAction(Actie(id));
        }
        // Refreshes the commands just before the menu opens, so it does not show a state left from
        // the last timer tick.
        connect(m, &QMenu::aboutToShow, this, &MainWindow::UpdateCommands);
        lijst.push_back(m);
        return m;
    };
    // The frame's menu, while no document is open. Its entries whose text
    // differs from the documents' menu are entries of their own.
    auto eigen = [this](QMenu* m, const QString& tekst, int id) {
        QAction* a = m->addAction(tekst);
        a->setObjectName(QStringLiteral("frame%1").arg(id));
        QAction* doel = Actie(id);
        connect(a, &QAction::triggered, doel, &QAction::trigger);
        connect(m, &QMenu::aboutToShow, a, [a, doel] {
            a->setEnabled(doel->isEnabled());
            a->setCheckable(doel->isCheckable());
            a->setChecked(doel->isChecked());
        });
    };
    QMenu* b = menu(m_frameMenus, QStringLiteral("&Bestand"), {kNieuw, kOpen, 0, kRecent, 0});
    eigen(b, QStringLiteral("E&xit"), kEinde);
    QMenu* w = menu(m_frameMenus, QStringLiteral("&Weergave"), {});
    eigen(w, QStringLiteral("&Knoppenbalk"), kKnoppenbalk);
    eigen(w, QStringLiteral("&Statusregel"), kStatusbalk);
    QMenu* h = menu(m_frameMenus, QStringLiteral("&Help"), {});
    eigen(h, QStringLiteral("&Over Vorn..."), kOver);
    h->addAction(Actie(kHulp));
    menu(m_frameMenus, QStringLiteral("&Opties"), {kStamklastabel});

    // The documents' menu, with the start-up edits: the time-wish entries
    // at the end of "&Koppeling", mentor groups and Test left out of
    // "&Schema".
    menu(m_documentMenus, QStringLiteral("&Bestand"),
         {kNieuw, kOpen, 0, kSorteer, kSluiten, kBewaar, kBewaarAls, 0, kPrint, kExport, 0, kRecent,
          0, kEinde});
    QMenu* koppeling = menu(m_documentMenus, QStringLiteral("&Koppeling"),
                            {32853, 0, kKqn, 0, 32817, 32818, 0, kStamklastabel, 32869,
                             kTijdwensenLezen, kTijdwensStatus});
    // Before the start-up's time-wish entries, which stay last.
    auto* overige = new QMenu(QStringLiteral("&Overige bestanden"), this);
    // Both insertions go directly before kStamklastabel, so the second lands after the first:
    // 32818, separator, submenu, separator, kStamklastabel.
    koppeling->insertMenu(Actie(kStamklastabel), overige);
    koppeling->insertSeparator(Actie(kStamklastabel));
    for (int id : {32798, 32799, 32844, 0, 32804, 32805, 0, 32771, 32783, 32778, 0, 32777, 32781,
                   32779, 32780, 32782}) {
        if (id == 0)
            overige->addSeparator();
        else
            overige->addAction(Actie(id));
    }
    // This submenu is not made by the helper, which would have put it on the menu bar as well, so
    // its refresh is connected by hand.
    connect(overige, &QMenu::aboutToShow, this, &MainWindow::UpdateCommands);
    menu(m_documentMenus, QStringLiteral("B&ewerken"),
         {32791, 32792, 32795, 32802, 32806, 32807, 32810, 32808, 32822, kDocenten, kLokalen, 32872,
          32873, 32874, 32877, 32878});
    menu(m_documentMenus, QStringLiteral("&Weergave"),
         {kKnoppenbalk, kStatusbalk, 32784, kStatistisch, 0, 32796});
    menu(m_documentMenus, QStringLiteral("&Indelen"), {kIndelen});
    menu(m_documentMenus, QStringLiteral("&Schema"),
         {kMaak, 32775, kRestclusters, 32813, kKwaliteit, kKlassikaal, kOverzicht});
    menu(m_documentMenus, QStringLiteral("Leerlingen"), {32867, 32868});
    menu(m_documentMenus, QStringLiteral("&Venster"),
         {kNieuwVenster, kOverlap, kDelen, kRoosterplanning});
    menu(m_documentMenus, QStringLiteral("&Info/Help"), {kOver, kHulp});
    // These are exactly the ids given a vink in MaakOpdrachten. A new toggle has to be added in
    // both places, or its tick will not show.
    for (int id : std::initializer_list<int>{kKnoppenbalk, kStatusbalk, kRoosterplanning,
                                             kStatistisch, kMaak, kRestclusters, kDocenten,
                                             kLokalen, kTijdwensStatus, 32784, 32802, 32808, 32813,
                                             32822, 32878})
        Actie(id)->setCheckable(true);
}

// Shows the documents' menus or the frame's menus, depending on whether a document is active. It
// is called on each activation and after documents come and go.
void MainWindow::KiesMenuBalk() {
    const bool document = ActiefDocument() != nullptr;
    // Nothing to do when the right set is already there. An empty bar is always filled, which
    // covers the first call, when m_toontDocumentMenu does not describe the bar yet.
    if (document == m_toontDocumentMenu && !menuBar()->actions().isEmpty()) return;
    m_toontDocumentMenu = document;
    // Clearing takes the menus off the bar without deleting them: they are children of this window
    // and are put back at the next change.
    menuBar()->clear();
    for (QMenu* m : document ? m_documentMenus : m_frameMenus) menuBar()->addMenu(m);
}

void MainWindow::MaakWerkbalk() {
    QToolBar* balk = addToolBar(QStringLiteral("Werkbalk"));
    balk->setObjectName(QStringLiteral("werkbalk"));
    // The buttons show the icon text set by Maak: the part of the prompt after the newline, or
    // else the menu text without mnemonic and shortcut.
    balk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The ids in order from left to right, with 0 for a separator as in the menus. Each must
    // already have an action.
    for (int id : std::initializer_list<int>{kNieuw,
                                             kOpen,
                                             kRecent,
                                             kBewaar,
                                             0,
                                             kKqn,
                                             0,
                                             32870,
                                             kTijdwensStatus,
                                             0,
                                             32871,
                                             0,
                                             kStamklastabel,
                                             0,
                                             32817,
                                             32818,
                                             0,
                                             kSorteer,
                                             32784,
                                             32802,
                                             kDocenten,
                                             kLokalen,
                                             kRoosterplanning,
                                             0,
                                             32810,
                                             32808,
                                             32822,
                                             kStatistisch,
                                             kKwaliteit,
                                             32878,
                                             0,
                                             kIndelen,
                                             kMaak,
                                             32813,
                                             kRestclusters,
                                             kKlassikaal2,
                                             0,
                                             kPrint}) {
        if (id == 0)
            balk->addSeparator();
        else
            balk->addAction(Actie(id));
    }
}

// Must run before the first UpdateCommands, which writes to the label made here.
void MainWindow::MaakStatusbalk() {
    auto* titel = new QLabel(QStringLiteral("Tijdwens"), this);
    m_tijdwensPaneel = new QLabel(this);
    m_tijdwensPaneel->setObjectName(QStringLiteral("tijdwensPaneel"));
    statusBar()->addPermanentWidget(titel);
    statusBar()->addPermanentWidget(m_tijdwensPaneel);
    UpdateTijdwensPane();
}

// Shows the state of the time wishes in the status bar and in the text of their command. The state
// comes from the application's database, not from a document, so it is the same in each window.
// Without an application both texts stay as they are.
void MainWindow::UpdateTijdwensPane() {
    if (!m_app) return;
    const QString tekst = QString::fromLatin1(
        CDruv98Doc::TijdwensTekst(m_app->GetTijdwensDatabase().GetState()));
    // Called on every timer tick, so the text is set only when it differs, which avoids needless
    // repaints.
    if (m_tijdwensPaneel->text() != tekst) m_tijdwensPaneel->setText(tekst);
    if (QAction* a = Actie(kTijdwensStatus); a && a->text() != tekst) a->setText(tekst);
}

// Brings actions, ticks, titles and the time-wish label in line with the current state. It runs
// often, so each setter is called only on a difference; the predicates it calls should be cheap
// and change nothing.
void MainWindow::UpdateCommands() {
    const bool document = ActiefDocument() != nullptr;
    for (auto& [id, o] : m_opdrachten) {
        // A predicate decides alone when there is one. Otherwise the command is enabled if it
        // needs no document or one is active: kOpen, bound with document false, stays enabled in
        // an empty window.
        bool aan = o.aan ? o.aan() : (!o.document || document);
        // An action without a handler stays grey, whatever the rule above says.
        if (!o.uitvoeren) aan = false;
        if (o.actie->isEnabled() != aan) o.actie->setEnabled(aan);
        if (o.vink) {
            // Qt flips a checkable action before its handler runs. Setting the tick from the real
            // state undoes that flip when the command changed nothing.
            const bool vink = o.vink();
            if (o.actie->isChecked() != vink) o.actie->setChecked(vink);
        }
    }
    // The modified flag of a window makes Qt show the [*] in its title as a mark. All document
    // windows of one document get the same flag; the pointers are tested because a window may
    // already be gone.
    for (const auto& d : m_documenten)
        for (QMdiSubWindow* sub : d->Vensters())
            if (sub && sub->isWindowModified() != d->doc->IsModified())
                sub->setWindowModified(d->doc->IsModified());
    UpdateTijdwensPane();
}

// Finds the record by comparing addresses, without touching the document. Delayed calls can
// therefore ask whether a document they remember is still open; null is never found.
MainWindow::Document* MainWindow::Zoek(const CDruv98Doc* doc) const {
    for (const auto& d : m_documenten)
        if (d->doc.get() == doc) return d.get();
    return nullptr;
}

// The document of the active window, a planning window included. Null means no document window is
// active, and the callers test for it.
CDruv98Doc* MainWindow::ActiefDocument() const {
    ChildFrame* f = ActieveFrame();
    return f ? &f->GetDocument() : nullptr;
}

ChildFrame* MainWindow::ActieveFrame() const {
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    if (!sub) {
        // Offscreen or before the first activation: the newest window.
        const QList<QMdiSubWindow*> lijst = m_mdi->subWindowList();
        // The list is in order of creation, so walking it backwards meets the newest first. Hidden
        // windows are skipped: SluitDocument hides the windows of a document that is about to be
        // deleted, and that one must not count as active.
        for (auto it = lijst.rbegin(); it != lijst.rend(); ++it)
            if ((*it)->isVisible()) return qobject_cast<ChildFrame*>((*it)->widget());
        return nullptr;
    }
    return qobject_cast<ChildFrame*>(sub->widget());
}

// Returns the first window of the document, not the one the user is working in. ActieveFrame gives
// the latter.
ChildFrame* MainWindow::DocumentFrame(const CDruv98Doc* doc) const {
    Document* d = Zoek(doc);
    return d ? d->vensters.frame : nullptr;
}

ChildFrame* MainWindow::PlanningFrame(const CDruv98Doc* doc) const {
    Document* d = Zoek(doc);
    return d ? d->vensters.planning : nullptr;
}

// To be called whenever the title, the path or the set of windows changes. The [*] is Qt's place
// for the modified mark and stays invisible while the window is unmodified.
void MainWindow::ZetTitel(Document& d) {
    const QString titel = ToQt(d.doc->GetTitle());
    // With more windows on one document each carries its number.
    const bool genummerd = !d.extra.empty();
    if (d.frame)
        d.frame->setWindowTitle(titel + (genummerd ? QStringLiteral(":1") : QString()) +
                                QStringLiteral("[*]"));
    // The first window is number 1, so extra[0] becomes :2 and extra[1] becomes :3. The numbers
    // follow the positions, and closing a window moves the later ones up.
    for (size_t i = 0; i < d.extra.size(); ++i)
        if (d.extra[i])
            d.extra[i]->setWindowTitle(titel + QStringLiteral(":%1[*]").arg(i + 2));
    if (d.planning) d.planning->setWindowTitle(titel + QStringLiteral(" - Roosterplanning"));
}

// Takes ownership of the document and opens its first window. The reference returned points into
// the heap, so it survives growth of the list and ends only with Verwijder for this document.
MainWindow::Document& MainWindow::Voeg(std::unique_ptr<CDruv98Doc> doc) {
    auto d = std::make_unique<Document>();
    d->doc = std::move(doc);
    d->melder = std::make_unique<CQtRunMelder>(*d->doc);
    // The run reporter is attached before a window exists, so it is in place before the user can
    // start a run.
    d->doc->SetRunMelder(d->melder.get());
    auto* frame = new ChildFrame(*d->doc, false);
    d->vensters.frame = frame;
    // The frame is filled in first, so the observer can already reach the panes when the document
    // starts using it.
    d->doc->SetViews(&d->vensters);
    d->frame = m_mdi->addSubWindow(frame);
    d->frame->installEventFilter(this);
    d->frame->resize(m_mdi->size());
    ZetTitel(*d);
    d->frame->showMaximized();
    // From here on Zoek finds the document. The activation below depends on that, because the
    // predicates look up the window of the active document.
    m_documenten.push_back(std::move(d));
    Document& nieuw = *m_documenten.back();
    nieuw.doc->UpdateAllViews();
    m_mdi->setActiveSubWindow(nieuw.frame);
    // Called explicitly as well, since the activation signal may not come, for instance when the
    // window was active already.
    KiesMenuBalk();
    UpdateCommands();
    return nieuw;
}

// Deletes the windows at once, so it must not run inside an event of one of them; SluitDocument
// therefore delays it. The record d is gone when this returns.
void MainWindow::Verwijder(Document* d) {
    // The run stops first, while the document, its observer and its windows all still exist. After
    // SetViews(nullptr) the document no longer reaches the windows deleted below.
    d->doc->StopRun();
    d->doc->OnCloseDocument();
    d->doc->SetViews(nullptr);
    // A copy with the first window at the end. Deleting a window can activate another one and
    // refresh the commands, which read vensters.frame, so that pointer has to stay good while the
    // others go.
    std::vector<QPointer<QMdiSubWindow>> subs = d->extra;
    subs.push_back(d->planning);
    subs.push_back(d->frame);
    for (QMdiSubWindow* sub : subs) {
        if (!sub) continue;
        // Without the filter, nothing sent to the window during its deletion is taken for a
        // request to close.
        sub->removeEventFilter(this);
        delete sub;
    }
    for (auto it = m_documenten.begin(); it != m_documenten.end(); ++it)
        if (it->get() == d) {
            // Destroys the document itself, now that no window refers to it any more.
            m_documenten.erase(it);
            break;
        }
    KiesMenuBalk();
}

CDruv98Doc* MainWindow::NieuwDocument() {
    // Counts on for as long as the program runs: after Cluster1 and Cluster2 the next is Cluster3,
    // even if the first two have been closed.
    static int teller = 0;
    // Without an application object the document gets a default environment.
    auto doc = std::make_unique<CDruv98Doc>(m_app ? m_app->Omgeving() : CDocumentOmgeving{});
    doc->SetTitle("Cluster" + std::to_string(++teller));
    return Voeg(std::move(doc)).doc.get();
}

// Returns true when the document is open afterwards, newly read or already there, and false when
// it could not be read.
bool MainWindow::OpenDocumentFile(const std::string& naam) {
    // The recent files and the title keep the full path, wherever the
    // program was started.
    std::error_code fout;
    const std::filesystem::path volledig = std::filesystem::absolute(naam, fout);
    // Removes . and .. from the path by text alone: b/../a.vdc opened from /data becomes
    // /data/a.vdc. Links are not followed, so one file reached through two names counts as two. If
    // no absolute path can be made, the name is used as given.
    const std::string pad = fout ? naam : volledig.lexically_normal().string();
    // A document already open is shown again, as the framework did.
    for (const auto& d : m_documenten)
        if (!d->doc->GetPathName().empty() && d->doc->GetPathName() == pad) {
            // Only the first window is brought forward; the file is not read again, so unsaved
            // changes stay as they are. Documents without a path are passed over by the test
            // above.
            m_mdi->setActiveSubWindow(d->frame);
            return true;
        }
    auto doc = std::make_unique<CDruv98Doc>(m_app ? m_app->Omgeving() : CDocumentOmgeving{});
    // On failure the new document is dropped before it gets a window, and the open ones are not
    // touched.
    if (!doc->OnOpenDocument(pad)) return false;
    Voeg(std::move(doc));
    return true;
}

void MainWindow::OnOpen() {
    std::string pad;
    // Cancelling and an empty choice both end here without opening anything.
    if (CBestandSoort(true, "VDC").ChooseFile(TheUserInterface(), pad) && !pad.empty())
        OpenDocumentFile(pad);
}

void MainWindow::OnRecenteBestanden() {
    if (!m_app) return;
    const std::string pad = KiesRecentBestand(m_app->GetStore(), TheUserInterface());
    // An empty answer means that no file was chosen.
    if (!pad.empty()) OpenDocumentFile(pad);
}

// The table belongs to the application, which is why this command also works with no document
// open.
void MainWindow::OnStamklastabel() {
    if (!m_app) return;
    CStamklasTabelDlgData data(m_app->GetStamklasTabel());
    TheUserInterface().RunDialog(data);
}

void MainWindow::OnOver() {
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("Vorn2"));
    box.setText(QStringLiteral("Vorn2\n\nVersie 2022"));
    box.exec();
}

void MainWindow::OnHulp() {
    // The guide installed with the program, else the one in the source tree.
    const QString exe = QCoreApplication::applicationDirPath();
    QString pad;
    // The first candidate that exists wins, so the order is the order of preference. If none does,
    // pad stays empty and the window says so instead.
    for (const QString& kandidaat :
         {exe + QStringLiteral("/../share/doc/vorn2/help/index.html"),
          exe + QStringLiteral("/help/index.html"), exe + QStringLiteral("/../help/index.html"),
          QStringLiteral(VORN2_HELP_SOURCE_DIR "/index.html")})
        if (QFile::exists(kandidaat)) {
            pad = QDir::cleanPath(kandidaat);
            break;
        }
    // The help window is made once and found again by its object name, so asking for help a second
    // time shows the same window.
    auto* venster = findChild<QTextBrowser*>(QStringLiteral("hulp"));
    if (!venster) {
        venster = new QTextBrowser(this);
        venster->setObjectName(QStringLiteral("hulp"));
        // The window flag makes this child a separate window, while the main window still owns and
        // deletes it.
        venster->setWindowFlag(Qt::Window);
        venster->setWindowTitle(QStringLiteral("Vorn2 - Hulp"));
        venster->resize(700, 600);
    }
    if (pad.isEmpty())
        venster->setPlainText(QStringLiteral("Het hulpbestand is niet gevonden."));
    else
        venster->setSource(QUrl::fromLocalFile(pad));
    venster->show();
    venster->raise();
}

// Saves the document, asking for a name when alsNieuw is set or when there is no usable one yet.
// Returns false if the user cancels or writing fails, and the document then keeps its old path.
bool MainWindow::Bewaar(CDruv98Doc& doc, bool alsNieuw) {
    std::string pad = doc.GetPathName();
    const bool qdv = HeeftExtensie(pad, ".qdv");
    if (alsNieuw || pad.empty() || qdv) {
        std::string voorstel = pad.empty() ? doc.GetTitle() : pad;
        // A .qdv document is saved as .vdc, so the four characters of the extension are replaced
        // in the proposal: plan.qdv becomes plan.vdc. The user still has to confirm the name, even
        // for a plain save.
        if (qdv) voorstel = pad.substr(0, pad.size() - 4) + ".vdc";
        if (!CBestandSoort(false, "VDC").ChooseFile(TheUserInterface(), voorstel)) return false;
        pad = voorstel;
    }
    if (!doc.OnSaveDocument(pad)) return false;
    // The path is taken over only after a successful write. The titles follow after that, so they
    // are built from the document's new state.
    doc.SetPathName(pad);
    if (Document* d = Zoek(&doc)) ZetTitel(*d);
    return true;
}

// Answers whether the document may be closed: true if it was unchanged, saved or deliberately
// discarded.
bool MainWindow::VraagOpslaan(CDruv98Doc& doc) {
    if (!doc.IsModified()) return true;
    const std::string vraag = "Wijzigingen in " + doc.GetTitle() + " opslaan?";
    switch (TheUserInterface().ShowMessage(vraag, MessageButtons::YesNoCancel,
                                           MessageIcon::Question, "Vorn2")) {
        case MessageAnswer::Yes:
            // A save that fails or is cancelled in the file dialog returns false, so the document
            // stays open and the changes are not lost.
            return Bewaar(doc, false);
        case MessageAnswer::No:
            return true;
        default:
            return false;
    }
}

// Returns false when the document is unknown, null included, or when the user wants to keep it
// open. True means the closing has begun: the windows are hidden now and deleted a little later.
bool MainWindow::SluitDocument(CDruv98Doc* doc) {
    Document* d = Zoek(doc);
    if (!d) return false;
    if (!VraagOpslaan(*doc)) return false;
    // Out of the event that asked: the windows go after it has been handled.
    d->frame->hide();
    if (d->planning) d->planning->hide();
    for (QMdiSubWindow* sub : d->extra)
        if (sub) sub->hide();
    // A delay of zero runs this on the next pass of the event loop. By then the document may have
    // gone another way, for example because the main window closed, so it is looked up again by
    // address before it is removed.
    QTimer::singleShot(0, this, [this, doc] {
        if (Document* weg = Zoek(doc)) Verwijder(weg);
        UpdateCommands();
    });
    return true;
}

// Opens the planning window, or closes it if it is open. The plan is recomputed in both cases,
// before the new pane is made.
void MainWindow::OnRoosterplanning() {
    CDruv98Doc* doc = ActiefDocument();
    Document* d = Zoek(doc);
    if (!d) return;
    // The plan is rebuilt under a running worker otherwise.
    doc->StopRun();
    doc->ClearRestclusterFlags();
    doc->UpdateAfdeling(true);
    doc->UpdateAllViews();
    if (d->planning) {
        QMdiSubWindow* sub = d->planning;
        // Both pointers are cleared before the window disappears, so neither an update of the
        // views nor the tick in the menu counts it any more. The window itself is deleted later,
        // once pending events are done.
        sub->removeEventFilter(this);
        d->planning = nullptr;
        d->vensters.planning = nullptr;
        sub->hide();
        sub->deleteLater();
        return;
    }
    // True selects the frame with the single planning pane.
    auto* frame = new ChildFrame(*doc, true);
    d->vensters.planning = frame;
    d->planning = m_mdi->addSubWindow(frame);
    d->planning->installEventFilter(this);
    ZetTitel(*d);
    d->planning->resize(600, 400);
    d->planning->show();
}

// Adds another window on the active document. It gets a full set of panes of its own, while the
// statistics mode and the run timer stay with the first window.
void MainWindow::OnNieuwVenster() {
    CDruv98Doc* doc = ActiefDocument();
    Document* d = Zoek(doc);
    if (!d) return;
    auto* frame = new ChildFrame(*doc, false);
    // vensters.extra and d->extra are parallel lists: the same index means the same window.
    // Additions and removals must be made in both.
    d->vensters.extra.push_back(frame);
    QMdiSubWindow* sub = m_mdi->addSubWindow(frame);
    d->extra.push_back(sub);
    sub->installEventFilter(this);
    sub->resize(m_mdi->size() * 3 / 4);
    ZetTitel(*d);
    // Only the new panes need filling; the other windows already show the document.
    frame->Views().UpdateAllViews();
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    UpdateCommands();
}

// Closes one window of a document that keeps at least one other. The caller has to make sure that
// extra is not empty when sub is the first window, because its front is taken below.
void MainWindow::SluitVenster(Document& d, QMdiSubWindow* sub) {
    sub->removeEventFilter(this);
    if (sub == d.frame) {
        // The next window becomes the one whose panes the document names;
        // a running computation's timer moves with it.
        const bool loopt = d.doc->GetRunController().IsRunning();
        // The timer calls go to whichever frame is first in vensters, so the old one is stopped
        // before the change and the new one started after it.
        if (loopt) d.vensters.StopRunTimer();
        // The old window lives on until the event loop deletes it; disabled, its panes accept no
        // more input in that time.
        d.frame->widget()->setEnabled(false);
        // With windows :1, :2 and :3, closing :1 makes the second the first. It leaves the extra
        // lists, and ZetTitel below renumbers the two that remain as :1 and :2.
        d.frame = d.extra.front();
        d.vensters.frame = d.vensters.extra.front();
        d.extra.erase(d.extra.begin());
        d.vensters.extra.erase(d.vensters.extra.begin());
        if (loopt) d.vensters.StartRunTimer();
    } else {
        for (size_t i = 0; i < d.extra.size(); ++i)
            if (d.extra[i] == sub) {
                d.extra.erase(d.extra.begin() + static_cast<std::ptrdiff_t>(i));
                d.vensters.extra.erase(d.vensters.extra.begin() +
                                       static_cast<std::ptrdiff_t>(i));
                break;
            }
    }
    // Hidden now and deleted later, because this runs inside the window's own close event. The
    // refresh of the commands waits for the same reason.
    sub->hide();
    sub->deleteLater();
    ZetTitel(d);
    QTimer::singleShot(0, this, [this] { UpdateCommands(); });
}

// Catches the close events of the document and planning windows. Returning true keeps the event
// from the window itself, so what happens to it is decided here alone.
bool MainWindow::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::Close) {
        for (const auto& d : m_documenten) {
            // Tested first, so a first window with others beside it closes without a question
            // about saving. During closeEvent m_sluitend is set and this branch is passed over.
            if (!m_sluitend && !d->extra.empty() &&
                (object == d->frame ||
                 std::find(d->extra.begin(), d->extra.end(), object) != d->extra.end())) {
                // Another window still shows the document: only this one goes.
                SluitVenster(*d, static_cast<QMdiSubWindow*>(object));
                event->accept();
                return true;
            }
            if (object == d->frame) {
                // The last window of a document takes the document with it. SluitDocument removes
                // nothing from m_documenten yet, so the loop around this is not disturbed.
                if (m_sluitend || SluitDocument(d->doc.get()))
                    event->accept();
                else
                    event->ignore();
                return true;
            }
            if (object == d->planning) {
                // Closed by the window's own button: as the command does.
                m_mdi->setActiveSubWindow(d->frame);
                // OnRoosterplanning works on the active document, which is why that window was
                // activated first. When the call comes, the planning window may already be closed
                // or another document active; toggling then would open a window or touch the wrong
                // document.
                QTimer::singleShot(0, this, [this, doc = d->doc.get()] {
                    if (PlanningFrame(doc) && ActiefDocument() == doc) OnRoosterplanning();
                });
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(object, event);
}

// Works in two rounds. The first asks about each document and removes nothing, so cancelling at
// the second of three leaves all three open, though the first may have been saved by then.
void MainWindow::closeEvent(QCloseEvent* event) {
    for (const auto& d : m_documenten) {
        if (!VraagOpslaan(*d->doc)) {
            event->ignore();
            return;
        }
    }
    // Everyone has agreed, so from here no window asks again. Removing goes from the back of the
    // list until it is empty.
    m_sluitend = true;
    while (!m_documenten.empty()) Verwijder(m_documenten.back().get());
    m_sluitend = false;
    event->accept();
}
