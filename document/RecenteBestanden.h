#pragma once
// The recently opened documents, kept in the setting MRU of the settings
// store: full paths separated by ';', oldest first, newest last, as one whole
// value. The setting has no length limit: every document ever opened stays
// until the planner removes it in the dialog "Recente bestanden". This list is
// separate from any recent-file list of the toolkit.

#include <string>

#include "model/SortArray.h"
#include "platform/UserInterface.h"

class CEigStore;

struct CRecentBestand {
    std::string m_pad;
    bool m_gemarkeerd = false;
};

class CRecenteBestandenLijst {
  public:
    static constexpr const char* kSleutel = "MRU";

    // Opening a document: the path moves to (or is added at) the newest end
    // of the setting. A path that holds a line break would break the line
    // pairs of the settings file; it is not stored (false), nor is an empty
    // path.
    static bool AddOpenedPath(CEigStore& store, const std::string& pad);

    // The documents of the setting whose path ends in extensie (ignoring
    // case), newest first, none marked.
    CRecenteBestandenLijst(CEigStore& store, const std::string& extensie);

    // The path of the first marked entry, or empty.
    std::string GetSelectedPath() const;
    // Removes the marked entries and stores the others, oldest first, as the
    // whole setting: paths of other extensions are dropped from it as well.
    void RemoveSelectedAndStore();

    int GetCount() const { return m_bestanden.GetCount(); }
    const CRecentBestand& operator[](int i) const { return m_bestanden[i]; }
    // Marks exactly entry i (none when i is out of range).
    void MarkeerAlleen(int i);

  private:
    CEigStore& m_store;
    CSortArray<CRecentBestand> m_bestanden;
};

// The dialog "Recente bestanden" as data, over a list. The form shows
// m_regels, keeps its selection in m_selectie and calls the handlers on the
// planner's actions.
struct CRecenteBestandenDlgData : DialogData {
    static constexpr const char* kTitel = "Recente bestanden";
    static constexpr const char* kVerwijder = "Verwijder item uit lijst";

    // One line per entry; the first selected and marked when there is one.
    explicit CRecenteBestandenDlgData(CRecenteBestandenLijst& lijst);
    const char* Name() const override { return "CRecenteBestandenDlg"; }

    void OnSelectie(int positie);
    // Removes the marked entries; afterwards nothing is selected or marked.
    void OnVerwijder();

    CRecenteBestandenLijst& m_lijst;
    CSortArray<std::string> m_regels;
    int m_selectie = -1;

  private:
    void VulLijst();
};

// The command "Recente bestanden": the dialog over the documents of extensie;
// after OK the path to open, empty when none is marked or after Cancel
// (removals made in the dialog stay stored either way).
std::string KiesRecentBestand(CEigStore& store, UserInterface& ui,
                              const std::string& extensie = "VDC");
