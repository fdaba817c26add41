#pragma once
// The modal report: a long read-only text under a caption ("Rapportage"
// unless set), its lines unwrapped, with an OK button.

#include <QDialog>

class QPlainTextEdit;

class CRapportDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CRapportDlg(QWidget* parent = nullptr);

    void SetTekst(const QString& tekst);
    void SetCaption(const QString& caption);

    QPlainTextEdit* TekstVeld() const { return m_tekst; }

  private:
    QPlainTextEdit* m_tekst;
};
