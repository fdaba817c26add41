#pragma once
// The run controller's melder for the GUI: the worker's finished notice
// and its messages are queued to the user-interface thread and handled
// there, never on the worker. The notice carries the run's number, so a
// late one never stops a newer run.

#include <QObject>

#include "engine/RunDelen.h"

class CDruv98Doc;

class CQtRunMelder : public QObject, public CRunMelder {
  public:
    // The document must outlive the melder; the melder lives on the thread
    // of the user interface.
    explicit CQtRunMelder(CDruv98Doc& doc, QObject* parent = nullptr);

    // Worker thread.
    void SchemaMakerKlaar(std::uint64_t runNummer) override;
    void Melding(const std::string& tekst) override;

  private:
    CDruv98Doc& m_doc;
};
