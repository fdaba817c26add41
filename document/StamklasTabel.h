#pragma once
// The home-class conversion table: department names (H4, V5, ...) with the
// names the school's timetable gives to that department's home classes. When a
// document's name begins with a department name of the table, home class k of
// that department is called by entry k of the row. The table belongs to the
// application; it is kept in the settings store under AFDELINGSTAMKLASSEN<row>
// and edited in the dialog "Stamklasconversietabel".

#include <cstdint>
#include <string>

#include "model/SortArray.h"
#include "platform/UserInterface.h"

class CEigStore;

class CStamklasTabel {
  public:
    static constexpr std::int32_t kStandaardMax = 15;
    // Rows read from the settings store beyond this are ignored: a damaged key
    // must not make the program allocate millions of rows.
    static constexpr int kMaxRijen = 10000;

    // d = -1 changes nothing. i = -1: row d's name becomes text. i >= 0: home
    // class i of row d becomes text. Missing rows and home classes are added
    // empty first. The text is cleaned as Schoon says.
    void Set(int d, int i, const std::string& text);
    std::int32_t GetMax() const { return m_maxAfdelingen; }
    void SetMax(std::int32_t max) { m_maxAfdelingen = max; }

    // The first row, from row 0, whose name is not empty and begins text, or
    // -1. Letters compare without regard to case: document names are upper
    // case, the planner types the table as he likes.
    int FindAfdelingByPrefix(const std::string& text) const;
    // The first home class of row d equal to name (exact), or -1; -1 also for
    // a row that does not exist.
    int FindStamklas(const std::string& name, int d) const;
    // Home class i of row d, empty when d or i is out of range.
    std::string GetStamklas(int d, int i) const;

    int GetCount() const { return m_afdelingen.GetCount(); }
    // Row d's name and home classes; d must exist.
    const std::string& GetAfdeling(int d) const { return m_afdelingen[d]; }
    const CSortArray<std::string>& GetStamklassen(int d) const { return m_stamklassen[d]; }

    // For the dialog.
    void AddAfdeling(const std::string& naam);
    void RemoveAfdeling(int d);
    // Replaces row d's home classes by the pieces, cleaned, empty ones kept.
    void SetStamklassen(int d, const CSortArray<std::string>& namen);

    // The settings store side, at start-up and at exit. Load starts from an
    // empty table with the standard maximum. Empty home-class names keep
    // their place, so later names do not shift after a restart.
    void LoadFromStore(CEigStore& store);
    void SaveToStore(CEigStore& store) const;

    // A name as the table keeps it: trimmed at both ends, a line break inside
    // becomes a blank and '/' a '-', since the settings store splits its
    // values at '/' and pairs its lines.
    static std::string Schoon(const std::string& text);

  private:
    void MaakRij(int d);

    CSortArray<std::string> m_afdelingen;
    CSortArray<CSortArray<std::string>> m_stamklassen;
    std::int32_t m_maxAfdelingen = kStandaardMax;
};

// The dialog "Afdelingsnaam invoeren voor stamklasconversietabel": one name.
struct CAfdelingsnaamDlgData : DialogData {
    static constexpr const char* kTitel = "Afdelingsnaam invoeren voor stamklasconversietabel";
    static constexpr const char* kUitleg =
        "Voer de naam in voor uw afdeling, bijvoorbeeld \"H4\".  Daarna voert u namen in voor de "
        "respectievelijke stamklassen van deze afdeling. Als de naam van het VDC bestand begint "
        "met de afdelingsnaam, zullen de stamklassen de ingevoerde namen krijgen.";

    const char* Name() const override { return "CAfdelingsnaamDlg"; }

    std::string m_naam;
};

// The dialog "Stamklasconversietabel" as data. It works on the table itself:
// every change takes effect at once, and OK and Cancel both keep it. The form
// shows m_regels in its list (one line per row, list position = row), keeps
// its selection in m_selectie and its edit in m_edit, and calls the handlers
// below on the planner's actions only; it must not call OnEditGewijzigd when
// it puts m_edit into the edit itself.
struct CStamklasTabelDlgData : DialogData {
    static constexpr const char* kTitel = "Stamklasconversietabel";
    static constexpr const char* kUitleg =
        "Voer afdelingsnamen in (zoals H4 of V5), selecteer een afdeling en voer hieronder een rij "
        "van stamklasnamen in, komma-gescheiden. Voorbeeld: h4: h4a,h4b,h4c,h4d.";
    static constexpr const char* kVoegToe = "Voeg afdelingsnaam toe";
    static constexpr const char* kVerwijder = "Verwijder geselecteerde afdelingsnaam";
    static constexpr const char* kStartNaam = "nieuw";

    // Fills the list; nothing selected, the edit empty.
    explicit CStamklasTabelDlgData(CStamklasTabel& tabel);
    const char* Name() const override { return "CStamklasTabelDlg"; }

    // The row's line: name + ": " padded to 15 characters, then the home
    // classes joined by ", ".
    static std::string RijRegel(const CStamklasTabel& tabel, int d);

    bool IsGeldigeSelectie() const { return m_selectie >= 0 && m_selectie < m_tabel.GetCount(); }
    // The planner selects a list position (-1 for none).
    void OnSelectie(int positie);
    // The planner changed the edit text.
    void OnEditGewijzigd(const std::string& tekst);
    void OnVerwijder();
    // Asks for a name through ui and adds it.
    void OnVoegToe(UserInterface& ui);
    // The name dialog answered OK with naam.
    void VoegAfdelingToe(const std::string& naam);

    CStamklasTabel& m_tabel;
    CSortArray<std::string> m_regels;
    int m_selectie = -1;
    std::string m_edit;

  private:
    void VulLijst();
};
