/*
 * Shows a centred text with a detail line below it while the caller works; the caller changes
 * either one through the setters, and SetDetail also forces the painting.
 */
#include "app/MeldingDlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/DialogUnits.h"

namespace {

QLabel* CentredLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    // Without this a text that looks like HTML, say a name in angle brackets, would be rendered as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// CustomizeWindowHint drops the default caption buttons and only the title is asked back.
CMeldingDlg::CMeldingDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Vorn melding"));
    setModal(false);
    m_tekst = CentredLabel(this, QStringLiteral("Even geduld a.u.b. ..."));
    m_detail = CentredLabel(this, QString());
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_tekst);
    layout->addWidget(m_detail);
    layout->addStretch();
    resize(DialogUnitsToPixels(*this, 307, 101));
}

void CMeldingDlg::SetTekst(const QString& tekst) {
    m_tekst->setText(tekst);
}

void CMeldingDlg::SetDetail(const QString& detail) {
    m_detail->setText(detail);
    if (isVisible()) repaint();
}

QString CMeldingDlg::Tekst() const {
    return m_tekst->text();
}

QString CMeldingDlg::Detail() const {
    return m_detail->text();
}
