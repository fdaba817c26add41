#pragma once
// The modeless please-wait window: caption "Vorn melding" without close box,
// a centred text and a centred detail line below it. Its creator shows,
// updates and destroys it; the planner cannot close it.

#include <QDialog>

class QLabel;

class CMeldingDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CMeldingDlg(QWidget* parent = nullptr);

    void SetTekst(const QString& tekst);
    // Repaints at once: the caller's work keeps the event loop from running.
    void SetDetail(const QString& detail);
    QString Tekst() const;
    QString Detail() const;

    // Escape and the window's close request do nothing.
    void reject() override {}

  private:
    QLabel* m_tekst;
    QLabel* m_detail;
};
