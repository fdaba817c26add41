#pragma once
// What the forms share: the one conversion of the data's Windows-1252 texts
// into Qt and back, list boxes filled and selected by the form itself, so
// that only the planner's own selections reach the handlers, and the labels
// and button row every form builds.

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QString>
#include <string>
#include <vector>

#include "model/SortArray.h"
#include "platform/Codepage.h"

inline QString ToQt(const std::string& cp1252) {
    return QString::fromUtf8(Codepage::ToUtf8(cp1252));
}

inline std::string FromQt(const QString& text) {
    return Codepage::FromUtf8(text.toStdString());
}

// A dialog opened from another dialog belongs to that one, so it opens over
// it and not over the main window.
inline QWidget* DialogOwner(QWidget* parent) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return parent;
}

inline QListWidget* MaakLijst(QWidget* parent) {
    auto* lijst = new QListWidget(parent);
    lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    return lijst;
}

// The selected row, or -1. The selection, not the current item: a list that
// gets the focus makes its first row current without selecting it.
inline int GeselecteerdeRij(const QListWidget* lijst) {
    const QList<QListWidgetItem*> items = lijst->selectedItems();
    return items.isEmpty() ? -1 : lijst->row(items.first());
}

// Selects row (none when out of range) without telling the form.
inline void SelecteerRij(QListWidget* lijst, int row) {
    const QSignalBlocker blocker(lijst);
    if (row >= 0 && row < lijst->count()) {
        lijst->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
        lijst->clearSelection();
        lijst->setCurrentRow(-1, QItemSelectionModel::Clear);
    }
}

inline int AantalRegels(const std::vector<std::string>& regels) {
    return static_cast<int>(regels.size());
}
inline int AantalRegels(const CSortArray<std::string>& regels) {
    return regels.GetCount();
}

// Fills the list with the lines, nothing selected, without telling the form.
template <class Regels>
void VulLijst(QListWidget* lijst, const Regels& regels,
              QString (*tekst)(const std::string&) = ToQt) {
    const QSignalBlocker blocker(lijst);
    lijst->clear();
    for (int i = 0; i < AantalRegels(regels); ++i) lijst->addItem(tekst(regels[i]));
}

// A wrapped text shown as it is: the data's texts hold no markup.
inline QLabel* Uitleg(const char* tekst, QWidget* parent) {
    auto* label = new QLabel(ToQt(tekst), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A row of label and field in grid; the label goes to the field's parent.
inline void VeldRij(QGridLayout* grid, int& rij, const char* label, QWidget* veld) {
    auto* tekst = new QLabel(ToQt(label), veld->parentWidget());
    tekst->setTextFormat(Qt::PlainText);
    tekst->setBuddy(veld);
    grid->addWidget(tekst, rij, 0);
    grid->addWidget(veld, rij, 1);
    ++rij;
}

// OK, the default, and the cancel button at the right of the returned row.
inline QHBoxLayout* OkAnnuleer(QDialog& dlg, QPushButton*& ok, QPushButton*& annuleer,
                               const QString& annuleerTekst,
                               const QString& okTekst = QStringLiteral("OK")) {
    ok = new QPushButton(okTekst, &dlg);
    ok->setDefault(true);
    annuleer = new QPushButton(annuleerTekst, &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(annuleer, &QPushButton::clicked, &dlg, &QDialog::reject);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleer);
    return knoppen;
}
