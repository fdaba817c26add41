#pragma once
// The planner's figures behind a scheme, as text: the quality breakdown
// ("Kwaliteit specificatie") and the eight tab-separated reports of "Export
// diverse gegevens". Each is built from a const document (or department)
// with line feeds; the writers turn them into CR LF lines on disk.

#include <cstdint>
#include <string>

#include "platform/UserInterface.h"

class ByteSink;
class CAfdeling;
class CDruv98Doc;

// The quality breakdown of a sorted department whose rest-cluster plan
// gives nettoBreedte quarps. Line feeds only; the dialog converts them.
std::string MaakKwaliteitSpecificatie(const CAfdeling& afd, int nettoBreedte);

// The reports, numbered as in the report dialog.
enum class RapportSoort : std::int32_t {
    Geen = -1,
    Pakketten = 0,          // "Pakketten met clusternummer"
    DoorsnedeGroepen = 1,   // "Doorsnedediagram van alle groepen"
    DoorsnedeVakken = 2,    // "Doorsnedediagram per vak"
    Tripeldoorsneden = 3,   // "Tripeldoorsneden per vak"
    Leerlingenlijsten = 4,  // "Leerlingenlijsten per lesgroep"
    QuarpVerticaal = 5,     // "Quarprooster verticaal (\"roosterplan\")"
    QuarpHorizontaal = 6,   // "Quarprooster horizontaal"
    QuarpLeerlingen = 7,    // "Quarprooster individuele leerlingen"
};

// Reports 5 to 7 need the quarp plan.
bool RapportNeemtPlan(RapportSoort soort);
// The quarp plan of the document is computed.
bool HeeftRoosterplan(const CDruv98Doc& doc);

// The text of one report (line feeds), for a document whose department is
// sorted; empty for Geen and numbers outside 0..7. Reports 5 to 7 give the
// empty text without a computed plan (check HeeftRoosterplan first).
std::string MaakRapport(const CDruv98Doc& doc, RapportSoort soort);

// Writes text to path as CR LF lines, through a temporary file renamed over
// the target: a failure leaves an existing file whole. sinkHook, when given,
// may wrap the file's sink (tests make it fail). False with *errorNumber set
// on failure.
class RapportSinkHook {
  public:
    virtual ~RapportSinkHook() = default;
    virtual ByteSink& Wrap(ByteSink& bestand) = 0;
};
bool SchrijfRapportBestand(const std::string& path, const std::string& text, int* errorNumber,
                           RapportSinkHook* hook = nullptr);

// "Exporteer leerlinggegevens": the eight reports as radio buttons.
struct CExportLeerlingDlgData : DialogData {
    static constexpr const char* kTitel = "Exporteer leerlinggegevens";
    static constexpr int kAantal = 8;
    static const char* const kLabels[kAantal];
    const char* Name() const override { return "CExportLeerlingDlg"; }
    // -1 until the planner picks one.
    std::int32_t m_keuze = -1;
};
