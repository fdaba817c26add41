/*
 * Lists the recent documents and passes selection and removal on to the data struct, which holds
 * both the lines and the selected row. Toon() copies that state to the list, at the start and
 * after each removal. OK only closes the dialog, because the choice is already in the data.
 */
#include "dialogs/RecenteBestandenDlg.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogHulp.h"
#include "dialogs/DialogUnits.h"
#include "document/RecenteBestanden.h"

namespace {

// Paths are the file system's own bytes, not Windows-1252 text.
QString PadTekst(const std::string& pad) {
    return QFile::decodeName(QByteArray::fromStdString(pad));
}

}  // namespace

CRecenteBestandenDlg::CRecenteBestandenDlg(CRecenteBestandenDlgData& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(ToQt(CRecenteBestandenDlgData::kTitel));
    m_lijst = MaakLijst(this);
    m_verwijder = new QPushButton(ToQt(CRecenteBestandenDlgData::kVerwijder), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);

    // The first filling comes before the connections, so it does not call OnSelectie.
    Toon();

    connect(m_lijst, &QListWidget::itemSelectionChanged, this,
            [this] { m_data.OnSelectie(GeselecteerdeRij(m_lijst)); });
    // A double click opens the document at once.
    connect(m_lijst, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The clicked row is passed on explicitly before accept(), so the choice does not hang on
        // the selection signal having come first.
        m_data.OnSelectie(m_lijst->row(item));
        accept();
    });
    connect(m_verwijder, &QPushButton::clicked, this, [this] {
        m_data.OnVerwijder();
        // The removal changes the data and not the widget, so the list is filled anew.
        Toon();
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(m_verwijder);
    knoppen->addStretch();
    knoppen->addWidget(m_ok);
    knoppen->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lijst, 1);
    layout->addLayout(knoppen);
    resize(DialogUnitsToPixels(*this, 450, 265));
    m_lijst->setFocus();
}

void CRecenteBestandenDlg::Toon() {
    // PadTekst replaces the usual text conversion, which would garble file names with accents.
    VulLijst(m_lijst, m_data.m_regels, PadTekst);
    SelecteerRij(m_lijst, m_data.m_selectie);
}
