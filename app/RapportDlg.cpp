/*
 * Builds the whole report window in the constructor, the text field above the button; SetTekst and
 * SetCaption then replace contents at any time.
 */
#include "app/RapportDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "model/Catalogus.h"

CRapportDlg::CRapportDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQt(Cat::Rapportage));
    m_tekst = new QPlainTextEdit(this);
    m_tekst->setReadOnly(true);
    // Reports are tables: long lines keep their layout and scroll sideways.
    m_tekst->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    // The stretch on either side keeps the button centred when the window is resized.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tekst);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixels(*this, 414, 279));
    // Otherwise the text field, first in tab order, would take the focus and the keys.
    ok->setFocus();
}

void CRapportDlg::SetTekst(const QString& tekst) {
    // Plain text, so characters such as < are shown and not read as markup.
    m_tekst->setPlainText(tekst);
}

void CRapportDlg::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}
