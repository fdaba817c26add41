#include "app/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Vorn2"));
    resize(1024, 700);
    CreateMenus();
}

void MainWindow::CreateMenus() {
    QMenu* bestand = menuBar()->addMenu(QStringLiteral("&Bestand"));
    bestand->setObjectName(QStringLiteral("menuBestand"));

    m_quitAction = bestand->addAction(QStringLiteral("&Afsluiten"));
    m_quitAction->setObjectName(QStringLiteral("actionAfsluiten"));
    m_quitAction->setMenuRole(QAction::QuitRole);
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);
}
