#pragma once
// The three dialogs of a KQN import as data: the department and its classes
// (also the database read's), the subjects every student takes from which the
// planner picks class-wide ones, and the marking of subjects with and without
// a cluster designation. The forms show the fields, keep the selection flags
// in step with their lists and call the handlers.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/UserInterface.h"

class CKqnBestand;

// "Kies een afdelingsnaam en de klassen waarin u wilt clusteren" (dialog 145).
struct CAfdelingKeuzeDlgData : DialogData {
    static constexpr int kDialoog = 145;
    static constexpr int kMaxKlassen = 500;
    static constexpr std::size_t kMaxNaam = 15;
    static constexpr const char* kTitel =
        "Kies een afdelingsnaam en de klassen waarin u wilt clusteren";
    static constexpr const char* kNaamLabel = "Afdelingsnaam:";
    static constexpr const char* kUitleg =
        "U kunt hiernaast \xE9\xE9n of meer klassen selecteren. Meerdere klassen selecteert u "
        "door de Ctrl - toets in te drukken terwijl u klikt. Met Shift-klik selecteert u een "
        "deel van de lijst in \xE9\xE9n keer.";
    static constexpr const char* kTip =
        "Tip: typ eerst de naam van de afdeling (bijvoorbeeld H4). Het programma selecteert "
        "dan alle bijbehorende klassen (bijvoorbeeld H4A, H4B en H4C).";
    static constexpr const char* kGroep = "Klassikale vakken uitzonderen";
    static constexpr const char* kMarkeren = "Bepaalde vakken vooraf als klassikaal markeren";
    static constexpr const char* kMarkerenUitleg =
        "Kruis bovenstaande optie aan als u bepaalde vakken die alle leerlingen blijken te "
        "hebben, vooraf wil markeren als klassikale vakken. Deze zullen dan dus niet "
        "meegeclusterd worden.";
    // What the framework says of a name that is too long.
    static constexpr const char* kTeLang = "Voer niet meer dan 15 tekens in.";

    const char* Name() const override { return "CAfdelingKeuzeDlg"; }

    // Edit 1039 changed: every class whose name (blanks removed, upper case)
    // equals the text in upper case, or does so without its last character,
    // becomes selected; all others are deselected.
    void OnChangeAfdelingNaam(const std::string& tekst);
    // OK: false, after the length message, for a name of more than 15
    // characters (the dialog stays open); else the selected names in list
    // order.
    bool OnOK();

    std::string m_afdelingNaam;          // edit 1039
    bool m_markeren = true;              // check box 1060
    std::vector<std::string> m_klassen;  // list 1035, in its order
    // Per class, whether its entry is selected: the caller's preselection,
    // then the planner's.
    std::vector<std::uint8_t> m_geselecteerd;
    std::vector<std::string> m_gekozen;  // filled by OnOK
};

// "Klassikale vakken" (dialog 159).
struct CKlassikaleVakkenDlgData : DialogData {
    static constexpr int kDialoog = 159;
    static constexpr const char* kTitel = "Klassikale vakken";
    static constexpr const char* kUitleg =
        "Dit zijn de vakken die alle leerlingen hebben. U kunt hiernaast aangeven welke van "
        "deze vakken bij voorbaat aangeduid moeten worden als \"klassikaal vak\". Deze worden "
        "dan niet mee geclusterd.";
    static constexpr const char* kSelectie =
        "Meerdere vakken selecteert u door de Ctrl - toets in te drukken terwijl u klikt. Met "
        "Shift-klik selecteert u een deel van de lijst in \xE9\xE9n keer.";

    const char* Name() const override { return "CKlassikaleVakkenDlg"; }
    // The selected names in list order.
    void OnOK();

    std::vector<std::string> m_vakken;  // list 1061
    std::vector<std::uint8_t> m_geselecteerd;
    std::vector<std::string> m_gekozen;
};

// "Klassikale vakken markeren" (dialog 188) and its model: the names of the
// file's set B with a cluster designation (not in set A) and those without
// (set A), each list in ascending byte order. Apply makes the second list
// the file's set A.
struct CKlassikaalMarkering : DialogData {
    static constexpr int kDialoog = 188;
    static constexpr const char* kTitel = "Klassikale vakken markeren";
    static constexpr const char* kMetKop = "Vakken met clusteraanduiding";
    static constexpr const char* kZonderKop = "Vakken zonder clusteraanduiding";
    static constexpr const char* kWisselKnop = "Wissel geselecteerden";  // 1109

    explicit CKlassikaalMarkering(CKqnBestand& bestand);
    const char* Name() const override { return "CKlassikaalMarkeringDlg"; }

    // Button 1109: the selected names of list 1108 (without) and list 1107
    // (with), given by their entries, change lists; both stay sorted. The
    // selection is cleared.
    void OnWisselGeselecteerden();
    void Apply();

    // Sorted insertion, as the lists keep their order.
    static void VoegGesorteerdToe(std::vector<std::string>& lijst, const std::string& naam);

    CKqnBestand* m_bestand;
    std::vector<std::string> m_met;     // list 1107
    std::vector<std::string> m_zonder;  // list 1108
    std::vector<std::uint8_t> m_metGeselecteerd;
    std::vector<std::uint8_t> m_zonderGeselecteerd;
};
