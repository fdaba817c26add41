#pragma once
// The forms of the three Maximaal Klassikaal dialogs. Each shows its data
// struct and calls its handlers; the engine does the rest.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
struct CMaxKlassikaalDlgData;
struct CMaxKlassikaalGewichtDlgData;
struct CMaxKlassikaalInstellingDlgData;

// "Maximaal Klassikaal": runs the search on the GUI thread (Escape stops it)
// and lists the links made. It cannot be closed while the search runs.
class CMaxKlassikaalDlg : public QDialog {
    Q_OBJECT
  public:
    CMaxKlassikaalDlg(CMaxKlassikaalDlgData& data, QWidget* parent = nullptr);

    QListWidget* Lijst() const { return m_lijst; }
    QPushButton* MaakKnop() const { return m_maak; }
    QPushButton* MaakTurboKnop() const { return m_maakTurbo; }
    QPushButton* GewichtenKnop() const { return m_gewichten; }
    QPushButton* VerwijderKnop() const { return m_verwijder; }
    QPushButton* InstellingenKnop() const { return m_instellingen; }
    QPushButton* SluitenKnop() const { return m_sluiten; }

    void done(int result) override;

  private:
    void Maak(bool turbo);
    void ToonLijst();

    CMaxKlassikaalDlgData& m_data;
    QListWidget* m_lijst;
    QPushButton* m_maak;
    QPushButton* m_maakTurbo;
    QPushButton* m_gewichten;
    QPushButton* m_verwijder;
    QPushButton* m_instellingen;
    QPushButton* m_sluiten;
};

// "Maximaal Klassikaal Gewichtsfactoren": the weights change in the engine as
// the planner types.
class CMaxKlassikaalGewichtDlg : public QDialog {
    Q_OBJECT
  public:
    CMaxKlassikaalGewichtDlg(CMaxKlassikaalGewichtDlgData& data, QWidget* parent = nullptr);

    QListWidget* VakkenLijst() const { return m_vakken; }
    QListWidget* GroepenLijst() const { return m_groepen; }
    QListWidget* GewichtenLijst() const { return m_gewichten; }
    QLabel* Instructie() const { return m_instructie; }
    QLineEdit* Invoer() const { return m_invoer; }
    QPushButton* OkKnop() const { return m_ok; }

  private:
    void KiesVak(int i);
    void ToonSelectie();
    void Wijzig(const QString& tekst);

    CMaxKlassikaalGewichtDlgData& m_data;
    QListWidget* m_vakken;
    QListWidget* m_groepen;
    QListWidget* m_gewichten;
    QLabel* m_instructie;
    QLineEdit* m_invoer;
    QPushButton* m_ok;
};

// "Maximaal Klassikaal Instellingen": the engine's factors and the
// department's turbo percentage, within the ranges the data gives.
class CMaxKlassikaalInstellingDlg : public QDialog {
    Q_OBJECT
  public:
    CMaxKlassikaalInstellingDlg(CMaxKlassikaalInstellingDlgData& data, QWidget* parent = nullptr);

    QSpinBox* Grondigheid() const { return m_grondigheid; }
    QSpinBox* Randomizer() const { return m_randomizer; }
    QSpinBox* TimeOutMet() const { return m_timeOutMet; }
    QSpinBox* TimeOutZonder() const { return m_timeOutZonder; }
    QSpinBox* Turbo() const { return m_turbo; }
    QPushButton* OkKnop() const { return m_ok; }
    QPushButton* CancelKnop() const { return m_cancel; }

    void accept() override;

  private:
    CMaxKlassikaalInstellingDlgData& m_data;
    QSpinBox* m_grondigheid;
    QSpinBox* m_randomizer;
    QSpinBox* m_timeOutMet;
    QSpinBox* m_timeOutZonder;
    QSpinBox* m_turbo;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
