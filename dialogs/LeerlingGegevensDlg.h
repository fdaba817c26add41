/*
 * Declares a single dialog that keeps a reference to the struct it edits, so the struct must
 * outlive it. The accessors hand out the live widgets, which remain the dialog's property and die
 * with it.
 */
#pragma once
// The form of "Leerling-gegevens": a student's names, number, previous home
// class, kans and sex.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
struct CLeerlingGegevensDlgData;

class CLeerlingGegevensDlg : public QDialog {
    Q_OBJECT
  public:
    CLeerlingGegevensDlg(CLeerlingGegevensDlgData& data, QWidget* parent = nullptr);

    QLineEdit* Voornaam() const { return m_voornaam; }
    QLineEdit* Achternaam() const { return m_achternaam; }
    QLineEdit* Nummer() const { return m_nummer; }
    QLineEdit* VorigeKlas() const { return m_vorigeKlas; }
    QSpinBox* Kans() const { return m_kans; }
    QRadioButton* Vrouw() const { return m_vrouw; }
    QRadioButton* Man() const { return m_man; }
    QPushButton* OkKnop() const { return m_ok; }
    QPushButton* AnnuleerKnop() const { return m_annuleer; }

    // Writes the fields through m_data before the base class closes the dialog, so the caller can
    // read the struct once it has been accepted.
    void accept() override;

  private:
    CLeerlingGegevensDlgData& m_data;
    QLineEdit* m_voornaam;
    QLineEdit* m_achternaam;
    QLineEdit* m_nummer;
    QLineEdit* m_vorigeKlas;
    QSpinBox* m_kans;
    QRadioButton* m_vrouw;
    QRadioButton* m_man;
    QPushButton* m_ok;
    QPushButton* m_annuleer;
};
