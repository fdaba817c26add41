#pragma once
// The forms of the database commands: the department with its classes for
// the read, and the lesson numbering for the write.

#include <QDialog>

#include "document/DbDialogen.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class CDbKlasKeuzeDlg : public QDialog {
    Q_OBJECT
  public:
    CDbKlasKeuzeDlg(CDbKlasKeuzeDlgData& data, QWidget* parent = nullptr);

    QLineEdit* Naam() const { return m_naam; }
    QListWidget* Klassen() const { return m_klassen; }

    void accept() override;

  private:
    CDbKlasKeuzeDlgData& m_data;
    QLineEdit* m_naam;
    QListWidget* m_klassen;
};

class CLesnummeringDlg : public QDialog {
    Q_OBJECT
  public:
    CLesnummeringDlg(CLesnummeringDlgData& data, QWidget* parent = nullptr);

    QRadioButton* Oud() const { return m_oud; }
    QRadioButton* Nieuw() const { return m_nieuw; }

    void accept() override;

  private:
    CLesnummeringDlgData& m_data;
    QRadioButton* m_oud;
    QRadioButton* m_nieuw;
};
