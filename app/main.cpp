#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/MainWindow.h"
#include "app/QtUserInterface.h"
#include "app/QuitSignals.h"
#include "dialogs/Dialogen.h"
#include "platform/UserInterface.h"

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
    SetUserInterface(&ui);
    RegisterAllDialogs(ui.Dialogs(), ui);

    MainWindow window;
    ui.SetParentWindow(&window);
    window.show();
    // A signal to end closes the main window, as the planner's Afsluiten does.
    QuitSignals quitSignals([&window] { window.close(); });

    const int result = app.exec();
    SetUserInterface(nullptr);
    return result;
}
