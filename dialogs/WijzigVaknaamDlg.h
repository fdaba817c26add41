#pragma once
// The form of "Wijzig vaknaam": the caller's explanation, read-only, and the
// new name of a subject.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct CWijzigVaknaamDlgData;

class CWijzigVaknaamDlg : public QDialog {
    Q_OBJECT
  public:
    CWijzigVaknaamDlg(CWijzigVaknaamDlgData& data, QWidget* parent = nullptr);

    QLineEdit* Naam() const { return m_naam; }
    QPushButton* OkKnop() const { return m_ok; }

    void accept() override;

  private:
    CWijzigVaknaamDlgData& m_data;
    QPlainTextEdit* m_uitleg;
    QLineEdit* m_naam;
    QPushButton* m_ok;
    QPushButton* m_annuleren;
};
