#pragma once
// The program's main window: the menus, the tool bar and the status bar
// around a multi-document area with one window per document (its six panes)
// and, on demand, the document's planning window. Commands go to the
// application, the active document or its window; one update pass sets
// their enable and check states before a menu opens and on a timer for the
// tool bar.

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDruv98App;
class CDruv98Doc;
class ChildFrame;
class QMdiSubWindow;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The command ids of the menus and the tool bar.
    enum Commando : int {
        kNieuw = 57600,
        kOpen = 57601,
        kSluiten = 57602,
        kBewaar = 57603,
        kBewaarAls = 57604,
        kPrint = 57607,
        kEinde = 57665,
        kOver = 57664,
        kHulp = 32829,
        kKnoppenbalk = 59392,
        kStatusbalk = 59393,
        kNieuwVenster = 57648,
        kOverlap = 57650,
        kDelen = 57651,
        kRoosterplanning = 32835,
        kStatistisch = 32847,
        kStamklastabel = 32840,
        kRecent = 32862,
        kSorteer = 32772,
        kMaak = 32773,
        kIndelen = 32774,
        kRestclusters = 32815,
        kDocenten = 32825,
        kLokalen = 32826,
        kKwaliteit = 32848,
        kExport = 32828,
        kOverzicht = 32858,
        kKlassikaal = 32857,
        kKlassikaal2 = 32866,
        kTest = 32834,
        kMentorgroepen = 32875,
        kKqn = 32830,
        kTijdwensenLezen = 1035,
        kTijdwensStatus = 32876,
    };

    // app may be null (tests of the bare frame): no settings then.
    explicit MainWindow(CDruv98App* app = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    QAction* QuitAction() const { return m_quitAction; }
    // The entry of a command in the documents' menu and the tool bar, or in
    // the frame's menu for those only it has.
    QAction* Actie(int id) const;
    QMdiArea* MdiArea() const { return m_mdi; }
    QLabel* TijdwensPaneel() const { return m_tijdwensPaneel; }

    // The document of the active window, or none.
    CDruv98Doc* ActiefDocument() const;
    ChildFrame* ActieveFrame() const;
    ChildFrame* DocumentFrame(const CDruv98Doc* doc) const;
    ChildFrame* PlanningFrame(const CDruv98Doc* doc) const;
    int DocumentCount() const { return static_cast<int>(m_documenten.size()); }

    // File New and the opening of a path (command line, File Open, recent
    // files): a window for the document; false when the file was refused.
    CDruv98Doc* NieuwDocument();
    bool OpenDocumentFile(const std::string& naam);
    // Asks to save a modified document; false when the planner cancels or
    // the save fails: the window then stays.
    bool VraagOpslaan(CDruv98Doc& doc);
    bool Bewaar(CDruv98Doc& doc, bool alsNieuw);
    // Closes the document's windows after VraagOpslaan; false when refused.
    bool SluitDocument(CDruv98Doc* doc);
    void OnRoosterplanning();
    // "Nieuw venster": a further document window on the active document.
    void OnNieuwVenster();

    // The update pass over every command.
    void UpdateCommands();
    // The time-wish state text of the status bar.
    void UpdateTijdwensPane();
    // The menu bar in use: the documents' menu while a document is open.
    bool ToontDocumentMenu() const { return m_toontDocumentMenu; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    struct Document;
    struct Opdracht {
        QAction* actie = nullptr;
        std::function<void()> uitvoeren;
        // Enabled state; null: enabled with a document, the application's
        // commands always.
        std::function<bool()> aan;
        std::function<bool()> vink;
        bool document = true;
    };

    QAction* Maak(int id, const QString& tekst, const QString& prompt = {},
                  const QKeySequence& toets = {});
    void Doe(int id, std::function<void()> uitvoeren, bool document = true);
    void Doc(int id, void (CDruv98Doc::*methode)());
    // A command's enable or check state from a document's update handler;
    // false without an active document.
    std::function<bool()> DocStaat(bool (CDruv98Doc::*staat)() const) const;
    void MaakOpdrachten();
    void MaakMenus();
    void MaakWerkbalk();
    void MaakStatusbalk();
    void KiesMenuBalk();
    void OnOpen();
    void OnRecenteBestanden();
    void OnStamklastabel();
    void OnHulp();
    void OnOver();
    Document* Zoek(const CDruv98Doc* doc) const;
    Document& Voeg(std::unique_ptr<CDruv98Doc> doc);
    void Verwijder(Document* d);
    void ZetTitel(Document& d);
    // Closes one of a document's windows while another still shows it.
    void SluitVenster(Document& d, QMdiSubWindow* sub);

    CDruv98App* m_app;
    QMdiArea* m_mdi = nullptr;
    QAction* m_quitAction = nullptr;
    QLabel* m_tijdwensPaneel = nullptr;
    QTimer* m_updateTimer = nullptr;
    std::map<int, Opdracht> m_opdrachten;
    std::vector<QMenu*> m_frameMenus;
    std::vector<QMenu*> m_documentMenus;
    std::vector<std::unique_ptr<Document>> m_documenten;
    bool m_toontDocumentMenu = true;
    bool m_sluitend = false;
};
