#pragma once
// The form of "Print keuze": whether the scheme and the student list are
// printed. Only OK: the choice always counts.

#include <QDialog>

class QCheckBox;
class QPushButton;
struct CPrintKeuzeDlgData;

class CPrintKeuzeDlg : public QDialog {
    Q_OBJECT
  public:
    CPrintKeuzeDlg(CPrintKeuzeDlgData& data, QWidget* parent = nullptr);

    QCheckBox* SchemaKeuze() const { return m_schema; }
    QCheckBox* LeerlingenKeuze() const { return m_leerlingen; }
    QPushButton* OkKnop() const { return m_ok; }

  private:
    QCheckBox* m_schema;
    QCheckBox* m_leerlingen;
    QPushButton* m_ok;
};
