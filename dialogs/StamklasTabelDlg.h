#pragma once
// The forms of "Stamklasconversietabel" and of the name it asks for. The
// table changes as the planner works; OK and Cancel both keep it.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class UserInterface;
struct CAfdelingsnaamDlgData;
struct CStamklasTabelDlgData;

class CStamklasTabelDlg : public QDialog {
    Q_OBJECT
  public:
    // ui asks for the name of a row to add.
    CStamklasTabelDlg(CStamklasTabelDlgData& data, UserInterface& ui, QWidget* parent = nullptr);

    QListWidget* Lijst() const { return m_lijst; }
    QPlainTextEdit* Invoer() const { return m_invoer; }
    QPushButton* VoegToeKnop() const { return m_voegToe; }
    QPushButton* VerwijderKnop() const { return m_verwijder; }
    QPushButton* OkKnop() const { return m_ok; }
    QPushButton* CancelKnop() const { return m_cancel; }

  private:
    // The list from the data, its selection and, when asked, the edit; none
    // of it reaches the handlers.
    void Toon(bool metInvoer);
    void InvoerGewijzigd();

    CStamklasTabelDlgData& m_data;
    UserInterface& m_ui;
    QListWidget* m_lijst;
    QPlainTextEdit* m_invoer;
    QPushButton* m_voegToe;
    QPushButton* m_verwijder;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

class CAfdelingsnaamDlg : public QDialog {
    Q_OBJECT
  public:
    CAfdelingsnaamDlg(CAfdelingsnaamDlgData& data, QWidget* parent = nullptr);

    QLineEdit* Naam() const { return m_naam; }
    QPushButton* OkKnop() const { return m_ok; }
    QPushButton* CancelKnop() const { return m_cancel; }

    void accept() override;

  private:
    CAfdelingsnaamDlgData& m_data;
    QLineEdit* m_naam;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
