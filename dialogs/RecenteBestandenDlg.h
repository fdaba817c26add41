#pragma once
// The form of "Recente bestanden": the planner picks a document to open or
// removes entries from the list.

#include <QDialog>

class QListWidget;
class QPushButton;
struct CRecenteBestandenDlgData;

class CRecenteBestandenDlg : public QDialog {
    Q_OBJECT
  public:
    CRecenteBestandenDlg(CRecenteBestandenDlgData& data, QWidget* parent = nullptr);

    QListWidget* Lijst() const { return m_lijst; }
    QPushButton* VerwijderKnop() const { return m_verwijder; }
    QPushButton* OkKnop() const { return m_ok; }
    QPushButton* CancelKnop() const { return m_cancel; }

  private:
    void Toon();

    CRecenteBestandenDlgData& m_data;
    QListWidget* m_lijst;
    QPushButton* m_verwijder;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
