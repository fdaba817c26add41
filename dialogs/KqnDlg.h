#pragma once
// The forms of the three KQN import dialogs. Each shows its data struct,
// keeps the data's selection flags in step with its lists and calls the
// handlers; the import does the rest.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
struct CAfdelingKeuzeDlgData;
struct CKlassikaleVakkenDlgData;
struct CKlassikaalMarkering;

// "Kies een afdelingsnaam en de klassen waarin u wilt clusteren": typing the
// department name selects its classes.
class CAfdelingKeuzeDlg : public QDialog {
    Q_OBJECT
  public:
    CAfdelingKeuzeDlg(CAfdelingKeuzeDlgData& data, QWidget* parent = nullptr);

    QLineEdit* Naam() const { return m_naam; }
    QListWidget* Lijst() const { return m_lijst; }
    QCheckBox* Markeren() const { return m_markeren; }
    QPushButton* OkKnop() const { return m_ok; }

    void accept() override;

  private:
    CAfdelingKeuzeDlgData& m_data;
    QLineEdit* m_naam;
    QListWidget* m_lijst;
    QCheckBox* m_markeren;
    QPushButton* m_ok;
};

// "Klassikale vakken": the subjects every student takes.
class CKlassikaleVakkenDlg : public QDialog {
    Q_OBJECT
  public:
    CKlassikaleVakkenDlg(CKlassikaleVakkenDlgData& data, QWidget* parent = nullptr);

    QListWidget* Lijst() const { return m_lijst; }
    QPushButton* OkKnop() const { return m_ok; }

    void accept() override;

  private:
    CKlassikaleVakkenDlgData& m_data;
    QListWidget* m_lijst;
    QPushButton* m_ok;
};

// "Klassikale vakken markeren": names move between the list with and the
// list without a cluster designation.
class CKlassikaalMarkeringDlg : public QDialog {
    Q_OBJECT
  public:
    CKlassikaalMarkeringDlg(CKlassikaalMarkering& data, QWidget* parent = nullptr);

    QListWidget* MetLijst() const { return m_met; }        // 1107
    QListWidget* ZonderLijst() const { return m_zonder; }  // 1108
    QPushButton* WisselKnop() const { return m_wissel; }
    QPushButton* OkKnop() const { return m_ok; }

  private:
    void Vul();

    CKlassikaalMarkering& m_data;
    QListWidget* m_met;
    QListWidget* m_zonder;
    QPushButton* m_wissel;
    QPushButton* m_ok;
};
