#pragma once
// The forms of "Exporteer leerlinggegevens" (which report to write) and of
// the saved-schemes overview (the table, the chosen file's details, and
// replace or open beside).

#include <QDialog>

class QButtonGroup;
class QListWidget;
class QPushButton;
struct CExportLeerlingDlgData;
struct CSchemaOverzichtDlgData;

class CExportLeerlingDlg : public QDialog {
    Q_OBJECT
  public:
    CExportLeerlingDlg(CExportLeerlingDlgData& data, QWidget* parent = nullptr);

    QButtonGroup* Keuzes() const { return m_keuzes; }
    QPushButton* OkKnop() const { return m_ok; }

  private:
    CExportLeerlingDlgData& m_data;
    QButtonGroup* m_keuzes;
    QPushButton* m_ok;
};

class CSchemaOverzichtDlg : public QDialog {
    Q_OBJECT
  public:
    CSchemaOverzichtDlg(CSchemaOverzichtDlgData& data, QWidget* parent = nullptr);

    QListWidget* Tabel() const { return m_tabel; }
    QListWidget* Details() const { return m_details; }
    QPushButton* VervangKnop() const { return m_vervang; }
    QPushButton* NaastKnop() const { return m_naast; }
    QPushButton* AnnuleerKnop() const { return m_annuleer; }

  private:
    CSchemaOverzichtDlgData& m_data;
    QListWidget* m_tabel;
    QListWidget* m_details;
    QPushButton* m_vervang;
    QPushButton* m_naast;
    QPushButton* m_annuleer;
};
