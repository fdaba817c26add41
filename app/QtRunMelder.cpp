/*
 * Both calls may come from the worker: the lambdas copy their argument, because the caller's
 * reference can be gone when the user-interface thread gets to them.
 */
#include "app/QtRunMelder.h"

#include <QMetaObject>

#include "document/Druv98Doc.h"
#include "platform/UserInterface.h"

CQtRunMelder::CQtRunMelder(CDruv98Doc& doc, QObject* parent) : QObject(parent), m_doc(doc) {}

void CQtRunMelder::SchemaMakerKlaar(std::uint64_t runNummer) {
    QMetaObject::invokeMethod(
        this, [this, runNummer] { m_doc.OnZoekenKlaar(runNummer); }, Qt::QueuedConnection);
}

void CQtRunMelder::Melding(const std::string& tekst) {
    QMetaObject::invokeMethod(
        this, [tekst] { TheUserInterface().ShowMessage(tekst); }, Qt::QueuedConnection);
}
