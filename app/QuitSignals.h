#pragma once
// SIGTERM and SIGINT (a logout, a kill, Ctrl-C in the terminal) end the
// program the way the planner does, through the close action on the GUI
// thread, instead of killing it between two steps of a save. The handler
// only writes a byte into a pipe; a socket notifier wakes the GUI thread.

#include <signal.h>

#include <QObject>
#include <functional>

class QSocketNotifier;

class QuitSignals : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers, for one object at a time; close runs on this
    // object's thread for every signal that arrives.
    explicit QuitSignals(std::function<void()> close, QObject* parent = nullptr);
    // Puts the former handlers back.
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    bool IsInstalled() const { return m_installed; }

  private:
    void OnReadable();

    std::function<void()> m_close;
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_oldTerm {};
    struct sigaction m_oldInt {};
    bool m_installed = false;
};
