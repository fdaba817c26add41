/*
 * Lays the notice text above two buttons, each wired straight to a dialog result, so the caller of
 * exec() learns from accepted or rejected which button was pressed.
 */
#include "app/MededelingDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogUnits.h"

CMededelingDlg::CMededelingDlg(QWidget* parent) : QDialog(parent) {
    m_tekst = new QPlainTextEdit(this);
    m_tekst->setReadOnly(true);
    m_tekst->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_weglaten = new QPushButton(QStringLiteral("OK, laat deze mededeling voorlopig weg."), this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_weglaten, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addStretch();
    buttons->addWidget(m_weglaten);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tekst);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixels(*this, 300, 143));
    // The text field was created first and would otherwise take the focus when the dialog opens.
    m_ok->setFocus();
}

void CMededelingDlg::SetTekst(const QString& tekst) {
    // Plain text: markup characters in the notice show literally.
    m_tekst->setPlainText(tekst);
}

void CMededelingDlg::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}
