/*
 * Keeps two forms in step with the data structs behind them. In the table form a selection, an
 * edit or a button press first goes to a handler of the struct, and Toon then redraws the list
 * from that struct, so the struct holds the state and the widgets only mirror it. The redraw
 * rewrites the text edit only where the handler asks for it, which keeps typing undisturbed. The
 * name form is simpler: it fills its one field at the start and writes it back only when it is
 * accepted.
 */
#include "dialogs/StamklasTabelDlg.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "document/StamklasTabel.h"

CStamklasTabelDlg::CStamklasTabelDlg(CStamklasTabelDlgData& data, UserInterface& ui,
                                     QWidget* parent)
    : QDialog(parent), m_data(data), m_ui(ui) {
    setWindowTitle(ToQt(CStamklasTabelDlgData::kTitel));
    m_lijst = MaakLijst(this);
    // The padded names line up only in a fixed-pitch font.
    m_lijst->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_invoer = new QPlainTextEdit(this);
    m_invoer->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_invoer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_invoer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control; by default the edit would insert a tab character into the
    // row's text.
    m_invoer->setTabChangesFocus(true);
    {
        const QFontMetrics metrics(m_invoer->font());
        // Room for exactly two lines, plus what the edit draws around them. With a line spacing of
        // 15, a scroll bar of 14, a frame of 1 and a margin of 4 this gives 30 + 14 + 2 + 8 = 54
        // pixels.
        m_invoer->setFixedHeight(2 * metrics.lineSpacing() +
                                 m_invoer->horizontalScrollBar()->sizeHint().height() +
                                 2 * m_invoer->frameWidth() +
                                 2 * static_cast<int>(m_invoer->document()->documentMargin()));
    }
    m_voegToe = new QPushButton(ToQt(CStamklasTabelDlgData::kVoegToe), this);
    m_verwijder = new QPushButton(ToQt(CStamklasTabelDlgData::kVerwijder), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);

    // The first fill comes before the connects, so no handler runs on a half-built form.
    Toon(true);

    connect(m_lijst, &QListWidget::itemSelectionChanged, this, [this] {
        m_data.OnSelectie(GeselecteerdeRij(m_lijst));
        Toon(true);
    });
    // Only the planner's edits: Toon fills the edit with its signals blocked,
    // or a selection would empty the row it selects.
    connect(m_invoer, &QPlainTextEdit::textChanged, this, &CStamklasTabelDlg::InvoerGewijzigd);
    connect(m_verwijder, &QPushButton::clicked, this, [this] {
        // The removal may leave another selection and edit text in the data, so the edit is
        // refreshed along with the list.
        m_data.OnVerwijder();
        Toon(true);
    });
    connect(m_voegToe, &QPushButton::clicked, this, [this] {
        m_data.OnVoegToe(m_ui);
        // The edit keeps its text until the next change or selection.
        Toon(false);
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* rijKnoppen = new QHBoxLayout;
    rijKnoppen->addWidget(m_voegToe);
    rijKnoppen->addWidget(m_verwijder);
    rijKnoppen->addStretch();
    rijKnoppen->addWidget(m_ok);
    rijKnoppen->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lijst, 1);
    layout->addWidget(Uitleg(CStamklasTabelDlgData::kUitleg, this));
    layout->addWidget(m_invoer);
    layout->addLayout(rijKnoppen);
    resize(DialogUnitsToPixels(*this, 644, 366));
}

void CStamklasTabelDlg::Toon(bool metInvoer) {
    VulLijst(m_lijst, m_data.m_regels);
    // Refilling replaces the rows, so the selection has to be put back afterwards from the data.
    SelecteerRij(m_lijst, m_data.m_selectie);
    if (metInvoer) {
        const QSignalBlocker blocker(m_invoer);
        m_invoer->setPlainText(ToQt(m_data.m_edit));
    }
}

// Runs on each change of the text. The edit is left alone here, because setPlainText would move
// the cursor to the start while the planner is typing.
void CStamklasTabelDlg::InvoerGewijzigd() {
    m_data.OnEditGewijzigd(FromQt(m_invoer->toPlainText()));
    Toon(false);
}

CAfdelingsnaamDlg::CAfdelingsnaamDlg(CAfdelingsnaamDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CAfdelingsnaamDlgData::kTitel));
    m_naam = new QLineEdit(ToQt(data.m_naam), this);
    m_naam->selectAll();
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    knoppen->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Uitleg(CAfdelingsnaamDlgData::kUitleg, this), 1);
    layout->addWidget(m_naam);
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 299, 108));
    m_naam->setFocus();
}

// OK is connected to QDialog::accept, which is virtual, so the click ends up here. The name is
// copied before the dialog closes; Cancel goes to reject and leaves the data's name as it was.
void CAfdelingsnaamDlg::accept() {
    m_data.m_naam = FromQt(m_naam->text());
    QDialog::accept();
}
