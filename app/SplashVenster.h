#pragma once
// The start-up window: white over the whole screen, the program's picture in
// the middle and the version text in a yellow box near the top, until the
// planner presses a key or clicks.

#include <QPixmap>
#include <QString>
#include <QWidget>

class SplashVenster : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kStatus = "Vorn2 Versie 2022\n";

    // bitmap may be null: then only the white area and the status box.
    explicit SplashVenster(const QPixmap& bitmap = {}, QWidget* parent = nullptr);

    void ShowStatus(const QString& tekst);
    const QString& Status() const { return m_status; }
    // Where the picture goes on a screen of that size: centred, never left
    // of or above the corner.
    static QPoint BitmapPositie(QSize scherm, QSize bitmap);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap m_bitmap;
    QString m_status;
};

// Returns at the next key press or mouse click, which no window gets; the
// windows keep painting meanwhile.
void WaitForKeyOrClick();
