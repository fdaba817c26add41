#pragma once
// How the exchange file for the timetable product is to be made: the
// parameter record both writers read, the two settings dialogs' data (kept in
// the INI file's INTERFACE and PERIODESAVE sections) and the KQN template of
// the older method, which gives the periods, the dates and the highest
// numbers the product already uses.

#include <string>
#include <string_view>
#include <vector>

#include "platform/UserInterface.h"

class IniFile;

struct CUitwisselPeriode {
    std::string naam;
    std::string van;  // JJJJMMDD
    std::string tot;
    std::string moeder;
    friend bool operator==(const CUitwisselPeriode&, const CUitwisselPeriode&) = default;
};

struct CUitwisselTijdvak {
    std::string van;  // JJJJMMDD, either may be empty
    std::string tot;
    friend bool operator==(const CUitwisselTijdvak&, const CUitwisselTijdvak&) = default;
};

// Radio ids of the two groups, as the INI file keeps them.
enum : int {
    kKlasAfdeling = 1119,
    kKlasBijDeelname = 1120,
    kKlasAlle = 1121,
    kTijdvakActief = 1122,
    kTijdvakAlle = 1123,
    kTijdvakLos = 1124,
};

// The parameter record of one write.
struct CUitwisselInstellingen {
    bool underscore = false;
    bool bdPerUur = false;
    int geselecteerdePeriode = -1;  // own period to write, -1 for all
    std::string bestand;
    int tijdvakMethode = kTijdvakActief;
    int lesBasis = 0;
    int cBasis = 100;
    int leerlingBasis = 0;
    std::vector<int> periodeMap;  // per own period the product's, -1 uncoupled
    int klasNaamgeving = kKlasAfdeling;
    bool geenKlasLetter = false;
    std::vector<CUitwisselPeriode> perioden;
    std::vector<CUitwisselTijdvak> tijdvakken;
    // The tab "Tijdvakken" was chosen.
    bool tijdvakModus = false;
};

// The time slices of an INFTVSEP text: n dates give n + 1 slices, the first
// starting at eerste and the last ending at laatste. False, with uit empty,
// when a date is not a JJJJMMDD calendar date.
bool MaakTijdvakken(const std::string& scheiding, const std::string& eerste,
                    const std::string& laatste, std::vector<CUitwisselTijdvak>& uit);

// The product's KQN file read for its periods, dates and highest numbers.
class CKqnTemplate {
  public:
    explicit CKqnTemplate(std::string pad = {}) : m_pad(std::move(pad)) {}
    // Reads the file at the path; not valid, every number 0, when it cannot.
    bool Read();
    void LeesInhoud(std::string_view inhoud);

    std::string m_pad;
    bool m_geldig = false;
    std::vector<CUitwisselPeriode> m_perioden;
    std::vector<CUitwisselTijdvak> m_tijdvakken;
    std::string m_eersteDatum;
    std::string m_laatsteDatum;
    int m_hoogsteLesnummer = 0;
    int m_aantalPerioden = 0;
    int m_aantalLeerlingen = 0;
    int m_aantalLessen = 0;
    int m_hoogsteLeerlingnummer = 0;
    int m_hoogsteCNummer = 0;
};

// What both dialogs keep in the INI file.
struct CUitwisselDlgBasis : DialogData {
    bool underscore = false;
    std::string bestand = "<onbekend>";
    std::string tijdvakScheiding;  // INFTVSEP
    int klasNaamgeving = kKlasAfdeling;
    int tijdvakMethode = kTijdvakActief;
    int mode = 0;  // 0 "Perioden", 1 "Tijdvakken"
    // Set by the button to the other method; the dialog then ends as OK.
    bool wissel = false;
    int aantalEigenPerioden = 1;

    void LeesBasis(const IniFile& ini);
    bool SchrijfBasis(IniFile& ini) const;
};

// Method 2007+ (IDD 192): the periods come from PERIODESAVE.
struct CUitwisselDlg2007Data : CUitwisselDlgBasis {
    const char* Name() const override { return "CUitwisselDlg2007"; }
    bool bdPerUur = false;
    bool toonNaar2006 = false;  // NO2006 is 0
    std::vector<CUitwisselPeriode> perioden;
    int geselecteerdeRij = 0;                   // row of the period list, -1 none
    bool alleenGeselecteerd = false;            // check 1149
    bool geenKlasLetter = false;                // check 1150
    std::vector<CUitwisselTijdvak> tijdvakken;  // made by SaveSettings

    // Reads INTERFACE and one period per own period from PERIODESAVE.
    void LoadSettings(const IniFile& ini, int aantalPerioden);
    // Writes everything and makes the time slices; false on a bad date.
    bool SaveSettings(IniFile& ini);
    CUitwisselInstellingen MaakInstellingen() const;
};

// Method up to 2006 (IDD 190): the periods come from the KQN template.
struct CUitwisselDlg2006Data : CUitwisselDlgBasis {
    const char* Name() const override { return "CUitwisselDlg2006"; }
    std::string templatePad = "<onbekend>";
    CKqnTemplate kqn;
    std::vector<int> koppeling;  // per own period the template's, -1 none
    int geselecteerdEigen = 0;
    int geselecteerdTemplate = 0;
    std::string lesnummerVanaf;  // edit 1135
    std::string cNummerVanaf;    // edit 1134
    std::string informatie;      // edit 1116

    void LoadSettings(const IniFile& ini, int aantalPerioden);
    // Reads the template of templatePad and fills the numbers and the text.
    void LoadKqnTemplate();
    // "Koppel / ontkoppel" of the selected pair.
    void Koppel();
    // Row i of list 1126.
    std::string EigenRij(int i) const;
    bool SaveSettings(IniFile& ini);
    CUitwisselInstellingen MaakInstellingen() const;
};
