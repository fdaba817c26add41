/*
 * Covers the primary screen with a white window that paints a centred bitmap and, when set, a
 * status line in a box at the top. WaitForKeyOrClick stands apart from the window: it runs a
 * nested event loop until a filter on the whole application sees a press.
 */
#include "app/SplashVenster.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QScreen>

SplashVenster::SplashVenster(const QPixmap& bitmap, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_bitmap(bitmap) {
    setObjectName(QStringLiteral("splash"));
    if (QScreen* scherm = QGuiApplication::primaryScreen()) setGeometry(scherm->geometry());
}

QPoint SplashVenster::BitmapPositie(QSize scherm, QSize bitmap) {
    // A 640 wide bitmap on a 1920 wide screen starts at 640; one larger than the screen starts at
    // 0, so its top left corner stays in view.
    return {std::max(0, (scherm.width() - bitmap.width()) / 2),
            std::max(0, (scherm.height() - bitmap.height()) / 2)};
}

void SplashVenster::ShowStatus(const QString& tekst) {
    m_status = tekst;
    // Paints before returning, so the text shows even when the caller is busy and runs no event
    // loop.
    repaint();
}

void SplashVenster::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_bitmap.isNull()) painter.drawPixmap(BitmapPositie(size(), m_bitmap.size()), m_bitmap);
    if (m_status.isEmpty()) return;
    const QString regel = m_status.trimmed();
    const QFontMetrics maat(painter.font());
    // The extra 10 leaves 5 pixels on either side of the text.
    const int breedte = maat.horizontalAdvance(regel) + 10;
    const QRect box((width() - breedte) / 2, 10, breedte, 50);
    painter.setBrush(QColor(255, 255, 128));
    painter.setPen(Qt::black);
    painter.drawRoundedRect(box, 10, 10);
    painter.drawText(QRect(box.left(), 20, box.width(), box.bottom() - 20),
                     Qt::AlignHCenter | Qt::AlignTop, regel);
}

namespace {

class WachtFilter : public QObject {
  public:
    explicit WachtFilter(QEventLoop& lus) : m_lus(lus) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
                // The press that ends the wait is swallowed too, so it does not also work a button
                // or menu.
                m_lus.quit();
                return true;
            case QEvent::KeyRelease:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::ShortcutOverride:
                return true;
            default:
                return false;
        }
    }

  private:
    QEventLoop& m_lus;
};

}  // namespace

void WaitForKeyOrClick() {
    QEventLoop lus;
    WachtFilter filter(lus);
    qApp->installEventFilter(&filter);
    lus.exec();
    qApp->removeEventFilter(&filter);
}
