#pragma once
// The form of "Waarschuwing: pakketwijziging": three notes and two buttons,
// of which Cancel goes on into package-change mode.

#include <QDialog>

class QPushButton;
struct CPakketWaarschuwingDlgData;

class CPakketWaarschuwingDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CPakketWaarschuwingDlg(CPakketWaarschuwingDlgData& data, QWidget* parent = nullptr);

    QPushButton* OkKnop() const { return m_ok; }
    QPushButton* AnnuleerKnop() const { return m_annuleer; }

  private:
    QPushButton* m_ok;
    QPushButton* m_annuleer;
};
