#pragma once
// The main window over a fresh home, shown offscreen, for the tests that
// drive it through its menus.

#include <QApplication>
#include <QTest>
#include <memory>

#include "GuiTestSupport.h"
#include "app/MainWindow.h"
#include "document/Applicatie.h"
#include "document/TempHome.h"
#include "support/ScriptedUserInterface.h"

class HoofdvensterTest : public GuiTest {
  protected:
    HoofdvensterTest() {
        app.InitInstance(home.path() + "/");
        window = std::make_unique<MainWindow>(&app);
        window->show();
    }
    ~HoofdvensterTest() override { window.reset(); }

    void Wacht() {
        QApplication::processEvents();
        QTest::qWait(10);
    }

    ScopedScriptedUi scripted;
    TempHome home;
    CDruv98App app;
    std::unique_ptr<MainWindow> window;
};
