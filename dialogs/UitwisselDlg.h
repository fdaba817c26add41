#pragma once
// The forms of the exchange file's two settings dialogs. Each edits its data
// struct; the command saves the settings and writes the file.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
struct CUitwisselDlg2006Data;
struct CUitwisselDlg2007Data;
struct CUitwisselDlgBasis;

// What both forms show: the file, the tabs, the two radio groups and the
// time-slice dates.
class CUitwisselDlgDelen : public QDialog {
    Q_OBJECT
  public:
    CUitwisselDlgDelen(CUitwisselDlgBasis& data, QWidget* parent);

    QLineEdit* Bestand() const { return m_bestand; }
    QLineEdit* Scheiding() const { return m_scheiding; }
    QTabWidget* Tabs() const { return m_tabs; }

  protected:
    // The controls into the data.
    void LeesBasis();
    QWidget* MaakTijdvakPagina();
    QWidget* MaakKlasKeuze(QWidget* parent);
    QWidget* MaakBestandRij();
    void Wissel();

    CUitwisselDlgBasis& m_basis;
    QCheckBox* m_underscore = nullptr;
    QLineEdit* m_bestand = nullptr;
    QLineEdit* m_scheiding = nullptr;
    QTabWidget* m_tabs = nullptr;
    QButtonGroup* m_klassen = nullptr;
    QButtonGroup* m_tijdvakken = nullptr;
};

// "Aanmaken Vorn - kq-Zarvo uitwisselbestand methode 2007+".
class CUitwisselDlg2007 : public CUitwisselDlgDelen {
    Q_OBJECT
  public:
    CUitwisselDlg2007(CUitwisselDlg2007Data& data, QWidget* parent = nullptr);

    QTableWidget* Perioden() const { return m_perioden; }
    QLineEdit* PeriodeVeld(int i) const { return m_velden[i]; }
    QPushButton* Naar2006() const { return m_naar2006; }

    void accept() override;

  private:
    void Lees();
    void ToonPerioden();
    void ToonSelectie();

    CUitwisselDlg2007Data& m_data;
    QTableWidget* m_perioden;
    QLineEdit* m_velden[4];
    QCheckBox* m_alleenGeselecteerd;
    QCheckBox* m_geenKlasLetter;
    QCheckBox* m_bdPerUur;
    QPushButton* m_naar2006;
};

// "Aanmaken Vorn - kq-Zarvo uitwisselbestand  methode t/m 2006".
class CUitwisselDlg2006 : public CUitwisselDlgDelen {
    Q_OBJECT
  public:
    CUitwisselDlg2006(CUitwisselDlg2006Data& data, QWidget* parent = nullptr);

    QTableWidget* TemplatePerioden() const { return m_template; }
    QTableWidget* EigenPerioden() const { return m_eigen; }
    QPushButton* Koppel() const { return m_koppel; }
    QPlainTextEdit* Informatie() const { return m_informatie; }

    void accept() override;

  private:
    void Lees();
    void ToonTemplate();
    void ToonKoppeling();

    CUitwisselDlg2006Data& m_data;
    QLineEdit* m_templatePad;
    QPlainTextEdit* m_informatie;
    QLineEdit* m_lesnummer;
    QLineEdit* m_cNummer;
    QTableWidget* m_template;
    QTableWidget* m_eigen;
    QPushButton* m_koppel;
};
