/*
 * Starts the program: user interface and dialogs first, then the application object, the optional
 * start-up window, the main window with its document, and the event loop. The start-up window
 * holds everything up until a key or click. A file that cannot be opened ends the program with
 * code 1 before the main window is shown.
 */
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QTranslator>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/MainWindow.h"
#include "app/QtUserInterface.h"
#include "app/QuitSignals.h"
#include "app/SplashVenster.h"
#include "dialogs/Dialogen.h"
#include "document/Applicatie.h"
#include "platform/UserInterface.h"

namespace {

// The picture of the start-up window.
QPixmap SplashBitmap() {
    QPixmap beeld(420, 180);
    beeld.fill(QColor(0, 64, 128));
    QPainter painter(&beeld);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(beeld.rect(), Qt::AlignCenter, QStringLiteral("Vorn2"));
    return beeld;
}

// Only the exact value 1 counts in the environment; with 0 the window still appears. The option
// may stand anywhere among the arguments.
bool SlaSplashOver(int argc, char** argv) {
    const char* env = std::getenv("VORN2_NO_SPLASH");
    if (env && std::strcmp(env, "1") == 0) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--no-splash") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication switches the C library to the user's locale; numbers in
    // files and reports must keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Vorn2"));

    // Qt's own buttons ("Ja", "Nee", "Annuleren") in the desktop's language.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslator);
    }

    QtUserInterface ui;
    // Registered before the application object starts, so that this interface is in place during
    // InitInstance. Both ways out of main unregister it, since it is a local object.
    SetUserInterface(&ui);
    RegisterAllDialogs(ui.Dialogs(), ui);

    CDruv98App vorn;
    vorn.InitInstance();

    std::string bestand;
    // The first argument that is no option is the file: "--no-splash plan.vdc" gives plan.vdc. A
    // single "-" counts as a file name, and later names are ignored.
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-' || std::strcmp(argv[i], "-") == 0) {
            bestand = argv[i];
            break;
        }

    std::unique_ptr<SplashVenster> splash;
    if (!SlaSplashOver(argc, argv)) {
        splash = std::make_unique<SplashVenster>(SplashBitmap());
        splash->show();
        splash->ShowStatus(QString::fromLatin1(SplashVenster::kStatus));
        WaitForKeyOrClick();
    }

    MainWindow window(&vorn);
    ui.SetParentWindow(&window);
    if (QScreen* scherm = QGuiApplication::primaryScreen()) {
        const QRect r = scherm->availableGeometry();
        // Full width but 20 pixels short of the available height, and at least 200 high: 1040
        // gives 1020.
        window.setGeometry(r.x(), r.y(), r.width(), std::max(200, r.height() - 20));
    }
    bool gelukt = true;
    if (!bestand.empty())
        gelukt = window.OpenDocumentFile(bestand);
    else if (!vorn.IsNoWindow())
        window.NieuwDocument();
    if (!gelukt) {
        splash.reset();
        vorn.ExitInstance();
        SetUserInterface(nullptr);
        return 1;
    }
    window.show();
    // Removed only now, so that the main window is already up when the picture goes.
    splash.reset();
    // A signal to end closes the main window, as the planner's Afsluiten does.
    QuitSignals quitSignals([&window] { window.close(); });

    const int result = app.exec();
    vorn.ExitInstance();
    SetUserInterface(nullptr);
    return result;
}
