#pragma once
// The modal notice: a read-only text under a caption, with "OK" (accepted)
// and "OK, laat deze mededeling voorlopig weg." (rejected, as is Escape).

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class CMededelingDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CMededelingDlg(QWidget* parent = nullptr);

    void SetTekst(const QString& tekst);
    void SetCaption(const QString& caption);

    QPlainTextEdit* TekstVeld() const { return m_tekst; }
    QPushButton* OkKnop() const { return m_ok; }
    QPushButton* WeglatenKnop() const { return m_weglaten; }

  private:
    QPlainTextEdit* m_tekst;
    QPushButton* m_ok;
    QPushButton* m_weglaten;
};
