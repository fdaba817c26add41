/*
 * Each dialog here keeps a reference to the data struct passed to it and plain pointers to its
 * widgets, so the struct must stay alive as long as the dialog does. The import form also holds on
 * to a UserInterface, under the same rule, and leaves QDialog's accept as it is.
 */
#pragma once
// The forms of the link-file and time-wish dialogs: "QVK koppeling" and
// "Importeren Tijdwensen". Each edits its data struct; the document reads
// it afterwards.

#include <QDialog>
#include <array>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QWidget;
class UserInterface;
struct CQvkKoppelingDlgData;
struct CTijdwensImportDlgData;

class CQvkKoppelingDlg : public QDialog {
    Q_OBJECT
  public:
    CQvkKoppelingDlg(CQvkKoppelingDlgData& data, QWidget* parent = nullptr);

    QListWidget* Lijst1048() const { return m_lijst1048; }
    QListWidget* Lijst1049() const { return m_lijst1049; }

    // Anything wired to QDialog::accept arrives here, since accept is virtual.
    void accept() override;

  private:
    CQvkKoppelingDlgData& m_data;
    QRadioButton* m_alle;
    QRadioButton* m_metUren;
    QListWidget* m_lijst1048;
    QListWidget* m_lijst1049;
    QSpinBox* m_maximum;
    QLineEdit* m_afdeling;
    QLineEdit* m_factor;
};

class CTijdwensImportDlg : public QDialog {
    Q_OBJECT
  public:
    CTijdwensImportDlg(CTijdwensImportDlgData& data, UserInterface& ui, QWidget* parent = nullptr);

    QPushButton* StartKnop() const { return m_start; }
    QPushButton* KladblokKnop() const { return m_kladblok; }

  private:
    void LeesVelden();
    void ShowControls();
    void UpdateStartButton();
    void OnZoek();

    CTijdwensImportDlgData& m_data;
    UserInterface& m_ui;
    QTabWidget* m_hoofd;
    QTabBar* m_bron;
    QTabBar* m_dagSoort;
    // The braces start these pointers as null; the plain pointers around them hold no usable value
    // until the constructor sets them.
    std::array<QRadioButton*, 3> m_niveau{};
    QLineEdit* m_pad;
    QPushButton* m_zoek;
    QLineEdit* m_aantalDagen;
    QWidget* m_gelijk;
    QWidget* m_verschillend;
    QWidget* m_dagen;
    // Eight rows of four edits, row index first, so the last one is m_frames[7][3].
    std::array<std::array<QLineEdit*, 4>, 8> m_frames{};
    QTableWidget* m_overzicht;
    QPushButton* m_start;
    QPushButton* m_kladblok;
};
