#pragma once
// What the GUI tests share: the one QApplication, handlers for the modal
// windows that open while a test's code runs, the planner's clicks and
// typing, and the fixtures.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <clocale>
#include <functional>
#include <vector>

#include "app/QtUserInterface.h"
#include "dialogs/Dialogen.h"

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "vorn2_app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        QApplication::setQuitOnLastWindowClosed(false);
        return a;
    }();
    (void)app;
}

inline QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Handles the modal windows that open while the test's code runs, from within
// their own event loop: each one is handed to the callback, which closes it.
class ModalHandler {
  public:
    explicit ModalHandler(std::function<void(QWidget*)> handle) : m_handle(std::move(handle)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last) return;
            m_last = modal;
            ++m_count;
            m_handle(modal);
        });
        m_timer.start(10);
    }
    int Count() const { return m_count; }

  private:
    std::function<void(QWidget*)> m_handle;
    QTimer m_timer;
    QPointer<QWidget> m_last;  // a new window may reuse a closed one's address
    int m_count = 0;
};

struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the message boxes with the given buttons in turn (the last one
// repeats) and records what they showed.
class BoxAnswerer {
  public:
    explicit BoxAnswerer(std::vector<QMessageBox::StandardButton> answers)
        : m_handler([this, answers](QWidget* modal) {
              auto* box = qobject_cast<QMessageBox*>(modal);
              if (!box) {
                  ADD_FAILURE() << "not a message box";
                  if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
                  return;
              }
              QAbstractButton* def = box->defaultButton();
              seen.push_back({box->windowTitle(), box->text(), box->textFormat(), box->icon(),
                              box->standardButtons(),
                              def ? box->standardButton(def) : QMessageBox::NoButton});
              const auto answer = answers[std::min(seen.size(), answers.size()) - 1];
              if (QAbstractButton* button = box->button(answer)) {
                  button->click();
              } else {
                  ADD_FAILURE() << "no such button";
                  box->done(QDialog::Rejected);
              }
          }) {}
    explicit BoxAnswerer(QMessageBox::StandardButton answer)
        : BoxAnswerer(std::vector<QMessageBox::StandardButton>{answer}) {}

    std::vector<SeenBox> seen;

  private:
    ModalHandler m_handler;
};

// Records a message box's text and closes it with Ok; false when the modal
// window is something else.
inline bool NeemBoxAan(QWidget* modal, std::vector<QString>& boxen) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return false;
    boxen.push_back(box->text());
    box->button(QMessageBox::Ok)->click();
    return true;
}

// Runs call after the current event has been handled, so that a modal
// handler returns before the form it drives opens the next window.
inline void Later(std::function<void()> call) {
    QTimer::singleShot(0, std::move(call));
}

inline void Klik(QAbstractButton* knop) {
    QTest::mouseClick(knop, Qt::LeftButton);
}

// Replaces the text as the planner does: select all, then type.
inline void Typ(QLineEdit* edit, const QString& tekst) {
    edit->selectAll();
    if (tekst.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, tekst);
}

inline QWidget* TopLevelTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == title) return w;
    }
    return nullptr;
}

class GuiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureApplication(); }
    QtUserInterface ui;
};

// The dialog forms with every dialog registered.
class DialoogTest : public GuiTest {
  protected:
    DialoogTest() {
        // The forms reach nested dialogs through the program-wide interface.
        SetUserInterface(&ui);
        RegisterAllDialogs(ui.Dialogs(), ui);
    }
    ~DialoogTest() override { SetUserInterface(nullptr); }
};
