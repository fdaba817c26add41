#pragma once
// The program's main window. For now only the frame and the File menu.

#include <QMainWindow>

class QAction;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);

    QAction* QuitAction() const { return m_quitAction; }

  private:
    void CreateMenus();

    QAction* m_quitAction = nullptr;
};
