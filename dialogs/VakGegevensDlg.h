#pragma once
// The form of "Vak gegevens": a subject's hours in one period, its name,
// whether it is class-wide, and the button that moves the students who do
// not take it to a new subject.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct CVakGegevensDlgData;

class CVakGegevensDlg : public QDialog {
    Q_OBJECT
  public:
    CVakGegevensDlg(CVakGegevensDlgData& data, QWidget* parent = nullptr);

    QSpinBox* Uren() const { return m_uren; }
    QLineEdit* Naam() const { return m_naam; }
    QCheckBox* Klassikaal() const { return m_klassikaal; }
    QPushButton* NietDeelnemendKnop() const { return m_nietDeelnemend; }
    QPushButton* OkKnop() const { return m_ok; }
    QPushButton* AnnuleerKnop() const { return m_annuleer; }

    void accept() override;

  private:
    CVakGegevensDlgData& m_data;
    QSpinBox* m_uren;
    QLineEdit* m_naam;
    QCheckBox* m_klassikaal;
    QPushButton* m_nietDeelnemend;
    QPushButton* m_ok;
    QPushButton* m_annuleer;
};
