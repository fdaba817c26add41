#pragma once
// The form of "Indelen mentorgroepen": the subjects in a list, and a button
// that tells the planner who teaches the selected one's groups and what else
// those teachers take. It changes nothing; "Sluiten" ends it.

#include <QDialog>

class QListWidget;
class QPushButton;
struct CMentorDlgData;

class CMentorDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CMentorDlg(CMentorDlgData& data, QWidget* parent = nullptr);

    QListWidget* Vakken() const { return m_vakken; }
    QPushButton* KiesKnop() const { return m_kies; }
    QPushButton* SluitenKnop() const { return m_sluiten; }

  private:
    CMentorDlgData& m_data;
    QListWidget* m_vakken;
    QPushButton* m_kies;
    QPushButton* m_sluiten;
};
