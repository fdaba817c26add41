#pragma once
// The progress window: a 700 x 300 pixel pop-up without caption, centred on
// the screen, with the latest 15 text lines above a percentage bar. Each
// update repaints at once, since the computation keeps the GUI thread busy.

#include <QFrame>
#include <QStringList>

class QPlainTextEdit;
class QProgressBar;

class CVoortgangPopup : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kMaxRegels = 15;

    explicit CVoortgangPopup(QWidget* parent = nullptr);

    // p outside 0..100 shows an empty or a full bar.
    void SetPos(int p);
    void AddLine(const QString& tekst);

    int Pos() const;
    QString Tekst() const;

  private:
    QPlainTextEdit* m_tekst;
    QProgressBar* m_balk;
    QStringList m_regels;
};
