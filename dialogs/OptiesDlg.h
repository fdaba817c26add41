#pragma once
// The forms of "Schema Opties", the settings ("Diverse instellingen") and
// the font dialog. Number fields are plain edits, as the planner knows them:
// OK reads them all, and a text that is no number or lies outside its
// field's range is refused with a message while the form stays open on that
// field.

#include <QDialog>
#include <QFontDialog>
#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
struct CInstellingenDlgData;
struct CLettertype;
struct CLettertypeDlgData;
struct CSchemaOptiesDlgData;

class CSchemaOptiesDlg : public QDialog {
    Q_OBJECT
  public:
    CSchemaOptiesDlg(CSchemaOptiesDlgData& data, QWidget* parent = nullptr);

    // The edit of a number or period-set field, the check box of a flag, by
    // control id; null for another id.
    QLineEdit* Veld(int control) const;
    QCheckBox* Vink(int control) const;
    QComboBox* VakKeuze() const { return m_vakKeuze; }
    QSlider* Turbo() const { return m_turbo; }
    QPushButton* UitlegKnop() const { return m_uitleg; }
    QPushButton* OkKnop() const { return m_ok; }
    QPushButton* CancelKnop() const { return m_cancel; }

    void accept() override;

  private:
    CSchemaOptiesDlgData& m_data;
    std::map<int, QLineEdit*> m_velden;
    std::map<int, QCheckBox*> m_vinken;
    QComboBox* m_vakKeuze;
    QSlider* m_turbo;
    QPushButton* m_uitleg;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

class CInstellingenDlg : public QDialog {
    Q_OBJECT
  public:
    CInstellingenDlg(CInstellingenDlgData& data, QWidget* parent = nullptr);

    QLineEdit* Veld(int control) const;
    QCheckBox* Vink(int control) const;
    QLineEdit* FontNaam() const { return m_fontNaam; }
    QPushButton* LettertypeKnop() const { return m_lettertype; }
    QPushButton* OkKnop() const { return m_ok; }
    QPushButton* CancelKnop() const { return m_cancel; }

    void accept() override;

  private:
    CInstellingenDlgData& m_data;
    std::map<int, QLineEdit*> m_velden;
    std::map<int, QCheckBox*> m_vinken;
    QLineEdit* m_fontNaam;
    QPushButton* m_lettertype;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// The stored font and Qt's. A stored negative height is the characters'
// height in pixels, as Qt's pixel size; fields Qt has no counterpart for
// keep the stored font's values.
QFont LettertypeNaarQt(const CLettertype& lettertype);
CLettertype QtNaarLettertype(const QFont& font, const CLettertype& basis);

// Qt's own font dialog (not the desktop's, so that it behaves alike
// everywhere), over the data's font.
class CLettertypeDlg : public QFontDialog {
    Q_OBJECT
  public:
    CLettertypeDlg(CLettertypeDlgData& data, QWidget* parent = nullptr);
    void done(int result) override;

  private:
    CLettertypeDlgData& m_data;
};
