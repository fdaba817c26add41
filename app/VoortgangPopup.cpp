/*
 * Builds a fixed layout of a text field above a bar and keeps the recent lines in a list, from
 * which the whole text is set again at each addition. Both updates store their value even while
 * the window is hidden, and paint only when it is visible.
 */
#include "app/VoortgangPopup.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>

CVoortgangPopup::CVoortgangPopup(QWidget* parent)
    : QFrame(parent, Qt::Window | Qt::FramelessWindowHint) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Light grey shows between the text and the bar; Qt repaints it whenever
    // the window is uncovered.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(220, 220, 220));
    setPalette(grey);
    setAutoFillBackground(true);
    setFixedSize(700, 300);

    m_tekst = new QPlainTextEdit(this);
    m_tekst->setReadOnly(true);
    // The text fills y 1 to 274 and the bar 280 to 298, which leaves five grey rows between them
    // and one pixel for the frame all round.
    m_tekst->setGeometry(1, 1, 698, 274);
    m_balk = new QProgressBar(this);
    m_balk->setRange(0, 100);
    m_balk->setValue(0);
    m_balk->setTextVisible(false);
    m_balk->setGeometry(1, 280, 698, 19);

    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        // 350 and 150 are half the window's size: a 1920 x 1080 screen at 0,0 gives 610, 390.
        move(area.x() + area.width() / 2 - 350, area.y() + area.height() / 2 - 150);
    }
}

void CVoortgangPopup::SetPos(int p) {
    m_balk->setValue(std::clamp(p, 0, 100));
    if (isVisible()) repaint();
}

void CVoortgangPopup::AddLine(const QString& tekst) {
    m_regels.append(tekst);
    if (m_regels.size() > kMaxRegels) m_regels.removeFirst();
    m_tekst->setPlainText(m_regels.join(QLatin1Char('\n')));
    if (isVisible()) repaint();
}

int CVoortgangPopup::Pos() const {
    return m_balk->value();
}

QString CVoortgangPopup::Tekst() const {
    return m_tekst->toPlainText();
}
