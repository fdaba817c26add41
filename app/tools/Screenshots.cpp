// vorn2-screenshots: renders every view of a department through the real
// widgets into PNG files, so that a person can look at them without running
// the program: the scheme in each mode, with and without statistics, a cell
// editor, a run with its panel, and the printed pages.
//
//     QT_QPA_PLATFORM=offscreen vorn2-screenshots examples/havo4.vdc build/screenshots

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QPainter>
#include <QSplitter>
#include <QThread>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <string>

#include "app/ChildFrame.h"
#include "app/MainWindow.h"
#include "app/QtCanvas.h"
#include "app/ViewWidget.h"
#include "dialogs/LeerlingGegevensDlg.h"
#include "dialogs/MentorDlg.h"
#include "dialogs/OptiesDlg.h"
#include "dialogs/VakGegevensDlg.h"
#include "document/Applicatie.h"
#include "document/Druv98Doc.h"
#include "document/MentorDialogen.h"
#include "document/OptieDialogen.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/LeerlingDialogen.h"
#include "model/Vak.h"
#include "model/VakDialogen.h"
#include "platform/UserInterface.h"
#include "views/Druv98View.h"
#include "views/LeerlingView.h"
#include "views/QuarpView.h"
#include "views/SchemaPrint.h"
#include "views/ViewLijst.h"

namespace {

// A form shown offscreen and saved as naam.png in map; false when the file
// could not be written.
bool BewaarFoto(QWidget& widget, const QString& map, const char* naam) {
    const QString pad = map + "/" + naam + ".png";
    const bool ok = widget.grab().save(pad);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write",
                 pad.toLocal8Bit().constData());
    return ok;
}

bool FotoVanForm(QDialog& form, const QString& map, const char* naam) {
    form.show();
    QApplication::processEvents();
    const bool ok = BewaarFoto(form, map, naam);
    form.close();
    return ok;
}

// Messages go to the error stream; nothing waits for a click. The option
// and mentor dialogs, filled by their commands, are photographed and
// cancelled.
class MeldendeUi : public SilentUserInterface {
  public:
    QString map;
    int fouten = 0;

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                              const std::string& caption) override {
        std::fprintf(stderr, "vorn2-screenshots: %s\n", text.c_str());
        return SilentUserInterface::ShowMessage(text, buttons, icon, caption);
    }
    // The print choice: both.
    bool RunDialog(DialogData& data) override {
        if (auto* keuze = dynamic_cast<CPrintKeuzeDlgData*>(&data)) {
            keuze->m_printSchema = true;
            keuze->m_printLeerlingen = true;
            return true;
        }
        if (auto* opties = dynamic_cast<CSchemaOptiesDlgData*>(&data)) {
            CSchemaOptiesDlg form(*opties);
            if (!FotoVanForm(form, map, "schema-opties")) ++fouten;
        } else if (auto* instellingen = dynamic_cast<CInstellingenDlgData*>(&data)) {
            CInstellingenDlg form(*instellingen);
            if (!FotoVanForm(form, map, "instellingen")) ++fouten;
        } else if (auto* mentor = dynamic_cast<CMentorDlgData*>(&data)) {
            CMentorDlg form(*mentor);
            if (!FotoVanForm(form, map, "dialoog-mentorgroepen")) ++fouten;
        }
        return false;
    }
};

void Wacht(int ms) {
    QElapsedTimer klok;
    klok.start();
    while (klok.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

class Fotograaf {
  public:
    Fotograaf(CDruv98Doc& doc, const QString& map)
        : m_doc(doc), m_map(map), m_view(doc), m_widget(m_view) {
        m_frame.Voeg(&m_view);
        m_doc.SetViews(&m_frame);
        m_view.OnInitialUpdate();
        const Size s = m_doc.GetSchemaSize();
        m_widget.resize(s.cx + 20, s.cy + 20);
        m_widget.show();
    }
    ~Fotograaf() { m_doc.SetViews(nullptr); }

    bool Foto(const char* naam) {
        m_doc.UpdateAllViews();
        QApplication::processEvents();
        return BewaarFoto(m_widget, m_map, naam);
    }

    // Back to the scheme mode, statistics off.
    void Normaal() {
        m_view.StartEdit(0, 0);
        m_doc.m_pakketWijzigen = 0;
        m_doc.m_schemaModus = 1;
        m_doc.m_parallelModus = 0;
        m_doc.m_docentInvoer = 0;
        m_doc.m_lokaalInvoer = 0;
        m_doc.m_maximaModus = 1;
        m_frame.SetStatistiekModus(-1);
    }

    bool Print() {
        bool ok = true;
        BereidPrintVoor(m_view);
        // The printable part of an A4 page at 150 dots per inch.
        const QSize pagina(1122, 1636);
        const CPrintIndeling job = MaakPrintIndeling(m_view, {pagina.width(), pagina.height()});
        for (std::size_t i = 0; i < job.paginas.size() && i < 2; ++i) {
            QImage beeld(pagina, QImage::Format_RGB32);
            beeld.fill(Qt::white);
            {
                QPainter painter(&beeld);
                QtCanvas dc(painter, true);
                PrintPagina(m_view, dc, job.paginas[i]);
            }
            const QString pad = m_map + QString("/print-pagina%1.png").arg(i + 1);
            const bool gelukt = beeld.save(pad);
            ok = ok && gelukt;
            std::printf("wrote %s\n", pad.toLocal8Bit().constData());
        }
        return ok;
    }

    CDruv98View& View() { return m_view; }
    CViewLijst& Frame() { return m_frame; }

  private:
    CDruv98Doc& m_doc;
    QString m_map;
    CViewLijst m_frame;
    CDruv98View m_view;
    CViewWidget m_widget;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorn2-screenshots DEPARTMENT.vdc FOLDER\n");
        return 2;
    }
    MeldendeUi ui;
    SetUserInterface(&ui);
    const QString map = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(map);
    ui.map = map;

    int fouten = 0;
    {
        CDruv98Doc doc;
        if (!doc.OnOpenDocument(argv[1])) {
            SetUserInterface(nullptr);
            return 1;
        }
        Fotograaf f(doc, map);
        auto foto = [&](const char* naam, const std::function<void()>& zet) {
            f.Normaal();
            zet();
            if (!f.Foto(naam)) ++fouten;
        };
        foto("schema", [] {});
        foto("schema-statistisch", [&] { f.Frame().SetStatistiekModus(2); });
        foto("numeriek-maxima", [&] { doc.m_schemaModus = 0; });
        foto("numeriek-optima", [&] {
            doc.m_schemaModus = 0;
            doc.m_maximaModus = 0;
        });
        foto("numeriek-editor", [&] {
            doc.m_schemaModus = 0;
            const CAfdeling& afd = doc.GetAfdeling();
            f.View().StartEdit(afd.GetAantalVakken() > 1 ? 2 : 1, 1);
        });
        // The commands themselves: they place the teachers (rooms) first.
        foto("docenten", [&] { doc.OnDocentenInvoeren(); });
        foto("lokalen", [&] { doc.OnLokalenInvoeren(); });
        foto("parallel", [&] {
            doc.m_schemaModus = 0;
            doc.m_parallelModus = 1;
        });
        foto("pakketwijzigen", [&] { doc.m_pakketWijzigen = 1; });
        foto("run-schemamaker", [&] {
            // A scheme counts when at most this many stay unplaced; the
            // generated department spoils a package on purpose.
            doc.GetAfdeling().m_maxNietIndeelbaar = 2;
            doc.OnMakeSchema();
            // A few seconds of search, so that the panel has figures.
            Wacht(2500);
        });
        doc.StopRun();
        f.Normaal();
        if (!f.Print()) ++fouten;
        // The student pane (its top rows, a student current) and the
        // planning window.
        auto paneel = [&](CDruvView& view, const char* naam, Size grootte) {
            CViewWidget widget(view);
            f.Frame().Voeg(&view);
            view.OnInitialUpdate();
            widget.resize(std::min(grootte.cx + 20, 1600), std::min(grootte.cy + 20, 700));
            widget.show();
            doc.UpdateAllViews();
            QApplication::processEvents();
            if (!BewaarFoto(widget, map, naam)) ++fouten;
            f.Frame().Verwijder(&view);
        };
        {
            CLeerlingView leerlingen(doc);
            doc.GetAfdeling().SelectLeerling(3);
            doc.GetAfdeling().GetLeerlingGrid().m_highlightRow = 3;
            paneel(leerlingen, "leerlingen", doc.GetLeerlingSchemaSize());
            // The third student's placements, the individual mode.
            doc.OnIndividualLeerling();
            paneel(leerlingen, "leerling-individueel", doc.GetLeerlingSchemaSize());
            doc.OnIndividualLeerling();
        }
        // The two dialogs the views open, filled as they fill them.
        auto formulier = [&](QDialog& dlg, const char* naam) {
            if (!FotoVanForm(dlg, map, naam)) ++fouten;
        };
        if (const CVak* vak = doc.GetAfdeling().GetVakOpPositie(
                std::min<int>(2, doc.GetAfdeling().GetAantalVakken()))) {
            CVakGegevensDlgData data;
            data.m_titel = "Gegevens over vak " + vak->m_naam + ", periode 1";
            data.m_vaknaam = vak->m_naam;
            data.m_uren = vak->GetUren(0);
            data.m_klassikaal = vak->IsKlassikaal();
            CVakGegevensDlg dlg(data);
            formulier(dlg, "dialoog-vakgegevens");
        }
        if (const CLeerling* ll = doc.GetAfdeling().GetLeerling(
                std::min(3, doc.GetAfdeling().GetAantalLeerlingen()))) {
            CLeerlingGegevensDlgData data;
            data.Vul(*ll);
            CLeerlingGegevensDlg dlg(data);
            formulier(dlg, "dialoog-leerlinggegevens");
        }
        // The option dialogs as their commands fill them.
        doc.OnSchemaOptions();
        doc.OnEditInstellingen();
        // Not in the menu, but the command still opens it.
        doc.OnIndelenMentorgroepen();
        {
            CQuarpView quarps(doc);
            quarps.OnUpdate(nullptr);
            doc.GetRestclusters().SetQuarpGeselecteerd(2, true);
            paneel(quarps, "quarps", quarps.GetGrootte());
        }
    }
    {
        // The program's own window as the planner sees it after opening the
        // department, its planning window beside.
        CDruv98App vorn;
        vorn.InitInstance();
        MainWindow venster(&vorn);
        venster.resize(1400, 900);
        venster.show();
        if (!venster.OpenDocumentFile(argv[1])) ++fouten;
        Wacht(300);
        auto foto = [&](const char* naam) {
            if (!BewaarFoto(venster, map, naam)) ++fouten;
        };
        if (ChildFrame* frame = venster.ActieveFrame()) {
            // The first row and column dragged open, as a planner would.
            frame->Rijen()->setSizes({60, 500, 260});
            for (int r = 0; r < 3; ++r) frame->Rij(r)->setSizes({120, 1200});
        }
        Wacht(200);
        foto("hoofdvenster");
        venster.OnRoosterplanning();
        venster.MdiArea()->tileSubWindows();
        Wacht(300);
        foto("hoofdvenster-roosterplanning");
    }
    SetUserInterface(nullptr);
    return fouten == 0 && ui.fouten == 0 ? 0 : 1;
}
