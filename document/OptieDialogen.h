#pragma once
// The dialogs of the scheme options, the settings and the display font as
// data. Each number field carries the range the form lets through; the form
// refuses OK with RangeMelding while a field is outside it, and the commands
// apply only a valid struct.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/Lettertype.h"
#include "platform/UserInterface.h"

class CDruv98Doc;

// A number field of a dialog: its control, its label, its range.
template <class Data>
struct CGetalVeld {
    int control;
    const char* label;
    std::int64_t min;
    std::int64_t max;
    std::int64_t Data::*waarde;
};

// The refusal of a number outside its field's range, and of a text that is
// no whole number.
std::string RangeMelding(std::int64_t min, std::int64_t max);
inline constexpr const char* kGeenGetalMelding = "Geef een geheel getal.";

// The first field whose value lies outside its range, or null.
template <class Data>
const CGetalVeld<Data>* EersteFout(const Data& data, std::span<const CGetalVeld<Data>> velden) {
    for (const CGetalVeld<Data>& v : velden)
        if (data.*v.waarde < v.min || data.*v.waarde > v.max) return &v;
    return nullptr;
}

// "Schema Opties" (dialog 133).
struct CSchemaOptiesDlgData : DialogData {
    static constexpr int kDialoog = 133;
    static constexpr int kBreedte = 441;
    static constexpr int kHoogte = 329;
    static constexpr const char* kTitel = "Schema Opties";
    static constexpr const char* kGeen = "< geen >";
    static constexpr std::size_t kMaxVakNamen = 122;

    static constexpr const char* kAanpassenLabel =
        "Maximaal aantal niet indeelbaren aanpassen bij betere oplossing";         // 1020
    static constexpr const char* kMakenLabel = "maken";                            // 1021
    static constexpr const char* kRandomLabel = "(Her)-starten random";            // 1027
    static constexpr const char* kDocentenLabel = "Rekening houden met docenten";  // 1052
    static constexpr const char* kLokalenLabel = "Rekening houden met lokalen";    // 1053
    static constexpr const char* kTurboLabel = "Gebruik turbo";                    // 1078
    static constexpr const char* kSlechterLabel =
        "Beschouw slechtere oplossing als geen oplossing";                               // 1080
    static constexpr const char* kFaktorBreedteLabel = "Faktor r.b. per periode";        // 1017
    static constexpr const char* kMaxBreedteLabel = "Maximale totale r.b. per periode";  // 1010
    static constexpr const char* kOverschrijdingLabel =
        "Faktor overschrijding maximale r.b.";  // 1011
    static constexpr const char* kKoppelVakLabel =
        "Koppel de stamklassen aan de clusterindeling van het vak:";              // 1059
    static constexpr const char* kUitlegTurboKnop = "Uitleg over turbo-indeler";  // 1079
    static constexpr const char* kSnel = "Snel";
    static constexpr const char* kGoed = "Goed";
    static constexpr const char* kTurboIndeler = "Turbo-indeler";
    static constexpr const char* kGroepBreedte = "Roosterbreedte (r.b.)";
    static constexpr const char* kGroepIndelingen = "Indelingen";
    static constexpr const char* kGroepTurbo = "Turbo-indelingen (nieuw juni 2001)";
    static constexpr const char* kGroepKlassencluster = "Klassen-cluster";
    static constexpr const char* kGroepKlassikaal = "Maximaal Klassikaal";
    static constexpr const char* kNotatie =
        "Notatie bij meerdere perioden bijvoorbeeld 40/30/50. E\xE9n waarde noteren = bij elke "
        "periode hetzelfde";
    // The turbo slider's positions.
    static constexpr int kTurboMin = 0;
    static constexpr int kTurboMax = 100;

    const char* Name() const override { return "CSchemaOptiesDlg"; }

    // The number fields in the order the form checks them. The maximum of
    // unassignable students is held to what its 16-bit field keeps.
    static std::span<const CGetalVeld<CSchemaOptiesDlgData>> Velden();
    const CGetalVeld<CSchemaOptiesDlgData>* EersteFout() const;
    bool IsGeldig() const;

    // "< geen >", then the subject names the member count says.
    std::vector<std::string> KeuzeLijst() const;
    // Button 1079: the two explanations of the turbo assigner in a report.
    static void OnUitlegTurbo();

    bool m_klassenclusterToegestaan = true;
    std::vector<std::string> m_vakNamen;
    int m_vakPositie = 0;  // in KeuzeLijst, 0 for "< geen >"
    std::string m_vakNaam;

    std::int64_t m_faktorMaximum = 0;                // 1006
    std::int64_t m_maxNietIndeelbaar = 0;            // 1009
    std::int64_t m_faktorNettoBruto = 0;             // 1012
    std::int64_t m_faktorOptimum = 0;                // 1013
    std::int64_t m_strafNietIngedeeld = 0;           // 1015
    bool m_nietIndeelbaarAanpassen = false;          // 1020
    std::int64_t m_zoektijdAangeslagen = 0;          // 1023
    std::int64_t m_zoektijd = 0;                     // 1022
    bool m_klassenclusterMaken = false;              // 1021
    std::int64_t m_aantalStamklassen = 0;            // 1024
    std::int64_t m_strafLeegloopKlassencluster = 0;  // 1026
    std::int64_t m_strafGeenKlassencluster = 0;      // 1025
    std::int64_t m_faktorKlassencluster = 0;         // 1028
    bool m_randomStart = false;                      // 1027
    std::int64_t m_grondigheidRest = 0;              // 1029
    bool m_metDocenten = false;                      // 1052
    bool m_metLokalen = false;                       // 1053
    std::string m_faktorBreedte;                     // 1017
    std::string m_maxBreedte;                        // 1010
    std::string m_faktorOverschrijdingBreedte;       // 1011
    std::int64_t m_turboGrondigheid = 0;             // 1076, the slider
    std::int64_t m_turboWachttijd = 0;               // 1077
    bool m_gebruikTurbo = false;                     // 1078
    bool m_slechterIsGeen = false;                   // 1080
    std::int64_t m_strafGemarkeerdeLeegloop = 0;     // 1091
    std::int64_t m_standaardGewicht = 0;             // 1092
    std::int64_t m_scratchSave = 0;                  // 1093
};

// "Systeem - instellingen, overige gegevens" (dialog 135), captioned
// "Diverse instellingen".
struct CInstellingenDlgData : DialogData {
    static constexpr int kDialoog = 135;
    static constexpr int kBreedte = 397;
    static constexpr int kHoogte = 282;
    static constexpr const char* kTitel = "Systeem - instellingen, overige gegevens";
    static constexpr const char* kAchternaamLabel = "met achternaam";   // 1064
    static constexpr const char* kGeslachtLabel = "met geslacht";       // 1062
    static constexpr const char* kNummerLabel = "met nummer";           // 1063
    static constexpr const char* kVoornaamLabel = "met voornaam";       // 1065
    static constexpr const char* kKansLabel = "met kans";               // 1067
    static constexpr const char* kVorigeKlasLabel = "met vorige klas";  // 1066
    static constexpr const char* kLettertypeKnop = "Lettertype";        // 1154
    static constexpr const char* kGroepLeerling = "Weergave leerling ";
    static constexpr const char* kGroepSchema = "Weergave schema ";
    static constexpr const char* kGroepKoppeling = "Koppeling instellingen";
    static constexpr const char* kGroepSysteem = "Systeem instellingen";
    static constexpr const char* kNoot =
        "**) kies dit niet te hoog om geheugenproblemen te voorkomen!";

    const char* Name() const override { return "CInstellingenDlg"; }

    static constexpr int kVelden = 12;
    CInstellingenDlgData();

    // The number fields in the order the form checks them. The default
    // maximum group size is held to what its 16-bit field keeps.
    std::span<const CGetalVeld<CInstellingenDlgData>> Velden() const { return m_velden; }
    const CGetalVeld<CInstellingenDlgData>* EersteFout() const;
    // Raises the field's upper bound to a value the document already holds,
    // so that OK passes while it stays unchanged.
    void LaatToe(int control, std::int64_t waarde);
    bool IsGeldig() const;

    // Button 1154: the font dialog over the document's font; a chosen font
    // is the document's at once, whatever this dialog ends with. Nothing
    // without a document.
    void OnLettertype();

    std::array<CGetalVeld<CInstellingenDlgData>, kVelden> m_velden;
    CDruv98Doc* m_doc = nullptr;
    std::string m_fontNaam;  // edit 1155, read-only

    std::int64_t m_aantalClusters = 0;    // 1024
    std::int64_t m_standaardMaximum = 0;  // 1025
    std::int64_t m_celBreedte = 0;        // 1026
    std::int64_t m_celHoogte = 0;         // 1027
    std::int64_t m_bovenmarge = 0;        // 1033
    std::int64_t m_linkermarge = 0;       // 1032
    std::int64_t m_ondermarge = 0;        // 1034
    std::int64_t m_parallelAfstand = 0;   // 1035
    bool m_metAchternaam = false;         // 1064
    bool m_metGeslacht = false;           // 1062
    bool m_metNummer = false;             // 1063
    bool m_metVoornaam = false;           // 1065
    std::int64_t m_maxPerioden = 0;       // 1036
    std::int64_t m_aantalPerioden = 0;    // 1028
    std::int64_t m_groepenPerBlok = 0;    // 1037
    std::int64_t m_maxAfdelingen = 0;     // 1075
    bool m_metKans = false;               // 1067
    bool m_metVorigeKlas = false;         // 1066
};

// "Veranderen van (maximaal) aantal clusters of van het maximaal aantal
// perioden" (dialog 136): a notice with OK only.
inline constexpr const char* kAantalClustersTitel =
    "Veranderen van (maximaal) aantal clusters of van het maximaal aantal perioden";
inline constexpr const char* kAantalClustersTekst =
    "Veranderen van het aantal clusters of het maximaal aantal perioden kan alleen als er geen "
    "\nleerlingen en geen vakken zijn ingelezen. ";

// The system's font dialog (screen fonts with effects) over a stored font.
struct CLettertypeDlgData : DialogData {
    const char* Name() const override { return "CLettertypeDlg"; }
    CLettertype m_font;
};
