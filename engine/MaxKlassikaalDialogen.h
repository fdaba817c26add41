#pragma once
// The three Maximaal Klassikaal dialogs as data: the main dialog that runs the
// search and lists the links, the weights per group and the engine's factors.
// The forms show the fields and call the handlers; each works on the engine
// that the command made for the life of the main dialog, which runs it with
// the command's context.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RunContext.h"
#include "platform/UserInterface.h"

class CAfdeling;
class CMaxKlassikaal;

// "Maximaal Klassikaal" (dialog 180).
struct CMaxKlassikaalDlgData : DialogData {
    static constexpr int kDialoog = 180;
    static constexpr const char* kTitel = "Maximaal Klassikaal";
    static constexpr const char* kMaakKnop = "Maak klassikaal";                 // 1096
    static constexpr const char* kMaakTurboKnop = "Maak klass. (turbo)";        // 1098
    static constexpr const char* kGewichtenKnop = "Invoer gewichtsfactoren";    // 1099
    static constexpr const char* kVerwijderKnop = "Verwijder alle klassikale";  // 1100
    static constexpr const char* kInstellingenKnop = "Instellingen";            // 1101
    static constexpr const char* kSluitenKnop = "Sluiten";                      // 1

    CMaxKlassikaalDlgData(CMaxKlassikaal& engine, const CRunContext& ctx)
        : m_engine(&engine), m_ctx(ctx) {}
    const char* Name() const override { return "CMaxKlassikaalDlg"; }

    // On opening: not busy, the list filled.
    void OnOpen();
    // List 1035: "stamklas A == ne1" for every group linked to a home class.
    void VulLijst();
    // 1096 (turbo false) and 1098 (true): the search with a progress window,
    // until Escape; the list is filled again afterwards.
    void OnMaak(bool turbo);
    // 1099 and 1101 open their dialogs through the user interface.
    void OnGewichten();
    void OnInstellingen();
    // 1100.
    void OnVerwijderAlle();
    // Closing, "Sluiten" and Cancel are ignored while the search runs.
    bool MagSluiten() const { return !m_bezig; }

    CMaxKlassikaal* m_engine;
    CRunContext m_ctx;
    bool m_bezig = false;
    std::vector<std::string> m_lijst;
};

// "Maximaal Klassikaal Gewichtsfactoren" (dialog 179). The weights change in
// the engine as the planner types; the dialog has only OK.
struct CMaxKlassikaalGewichtDlgData : DialogData {
    static constexpr int kDialoog = 179;
    static constexpr const char* kTitel = "Maximaal Klassikaal Gewichtsfactoren";

    explicit CMaxKlassikaalGewichtDlgData(CMaxKlassikaal& engine) : m_engine(&engine) {}
    const char* Name() const override { return "CMaxKlassikaalGewichtDlg"; }

    // Fills lists 1035 (subjects), 1100 (groups) and 1101 (weights) and shows
    // the first subject.
    void OnOpen();
    // Selection change in list 1035: static 1099, edit 1054 and the
    // selections of 1100 and 1101 follow. Nothing for an index outside the
    // list.
    void OnKiesVak(int i);
    // Edit 1054 changed: the values separated by ',' go to the selected
    // subject's groups in order, the last value to the groups beyond them;
    // no value at all gives every group 1. Edit 1054 keeps the planner's text.
    void OnWijzigGewichten(const std::string& tekst);

    // One line of list 1101: the weights of record r joined by ", ".
    std::string GewichtenTekst(int r) const;

    CMaxKlassikaal* m_engine;
    std::vector<std::string> m_vakken;     // list 1035
    std::vector<std::string> m_groepen;    // list 1100
    std::vector<std::string> m_gewichten;  // list 1101
    int m_selectie = -1;                   // of all three lists
    std::string m_instructie;              // static 1099
    std::string m_invoer;                  // edit 1054
};

// "Maximaal Klassikaal Instellingen" (dialog 181).
struct CMaxKlassikaalInstellingDlgData : DialogData {
    static constexpr int kDialoog = 181;
    static constexpr const char* kTitel = "Maximaal Klassikaal Instellingen";
    static constexpr const char* kGrondigheidLabel =
        "Grondigheidsfactor (minstens 1, aanbevolen 2)";  // 1098
    static constexpr const char* kRandomizerLabel =
        "'Randomizer' (minstens 1, aanbevolen 20)'";  // 1058
    static constexpr const char* kTimeOutMetLabel =
        "Tim-out factor t.o.v. duur eerste oplossing (aanbevolen 3)";  // 1057
    static constexpr const char* kTimeOutZonderLabel =
        "Time-out factor voor berekeningsronden zonder oplossing (aanbevolen 5)";  // 1056
    static constexpr const char* kTurboLabel =
        "Percentage voor grondigheid Turbo modus (snel: 1, goed: 100, aanbevolen 50)";  // 1055
    static constexpr const char* kOk = "OK";
    static constexpr const char* kCancel = "Cancel";

    // The minimums the labels name; the turbo percentage as the options'
    // slider has it (far beyond 100 its trial count would overflow).
    static constexpr std::int32_t kMinGrondigheid = 1;
    static constexpr std::int32_t kMaxGrondigheid = 1000;
    static constexpr std::int32_t kMinRandomizer = 1;
    static constexpr std::int32_t kMaxRandomizer = 100000;
    static constexpr std::int32_t kMinTimeOut = 0;
    static constexpr std::int32_t kMaxTimeOut = 100000;
    static constexpr std::int32_t kMinTurbo = 1;
    static constexpr std::int32_t kMaxTurbo = 100;

    const char* Name() const override { return "CMaxKlassikaalInstellingDlg"; }

    // The engine's factors and the department's turbo percentage.
    void Laad(const CMaxKlassikaal& engine);
    // The form refuses OK while this is false.
    bool IsGeldig() const;
    // Back into the engine and the department; nothing when not valid.
    bool PasToe(CMaxKlassikaal& engine) const;

    std::int32_t m_grondigheid = 2;
    std::int32_t m_randomizer = 20;
    std::int32_t m_timeOutMetOplossing = 3;
    std::int32_t m_timeOutZonderOplossing = 5;
    std::int32_t m_turboGrondigheid = 50;
};
