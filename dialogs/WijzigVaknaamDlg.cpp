/*
 * Asks for a subject's new name beneath an explanation supplied by the caller. The name is copied
 * from the struct when the form is built and goes back only in accept, so cancelling leaves the
 * struct unchanged.
 */
#include "dialogs/WijzigVaknaamDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "model/VakDialogen.h"

CWijzigVaknaamDlg::CWijzigVaknaamDlg(CWijzigVaknaamDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(QStringLiteral("Wijzig vaknaam"));
    // The explanation comes with CR LF line ends, as an edit control takes them.
    m_uitleg = new QPlainTextEdit(
        ToQt(data.m_uitleg).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    m_uitleg->setReadOnly(true);
    m_naam = new QLineEdit(ToQt(data.m_naam), this);
    // The old name is selected, so typing replaces it at once.
    m_naam->selectAll();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_annuleren = new QPushButton(ToQt(CWijzigVaknaamDlgData::kAnnuleren), this);
    // The slot is virtual, so the click reaches the accept below and not just the base class.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_annuleren, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    knoppen->addWidget(m_annuleren);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_uitleg, 1);
    layout->addWidget(m_naam);
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 260, 110));
    m_naam->setFocus();
}

// Stores the name as typed, also when it is empty, and then closes the dialog with the accepted
// result.
void CWijzigVaknaamDlg::accept() {
    m_data.m_naam = FromQt(m_naam->text());
    QDialog::accept();
}
