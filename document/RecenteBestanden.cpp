/*
 * Keeps the recently opened files as one string in the settings store, joined by semicolons with
 * the oldest first, and lets the planner pick one, newest first. Opening a file changes the stored
 * string directly. For the dialog the string is read into a list filtered by extension, whose
 * marks record the selection; the dialog's rows mirror that list by index. Removing an entry
 * writes the store at once, whatever the dialog ends with.
 */
#include "document/RecenteBestanden.h"

#include "document/EigStore.h"
#include "model/TekstHulp.h"

namespace {

// Only ASCII letters change; other bytes compare as they are.
char AsciiHoofdletter(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// The length test comes first because the unsigned subtraction below would wrap around for a
// shorter path.
bool EindigtOp(const std::string& pad, const std::string& extensie) {
    if (pad.size() < extensie.size()) return false;
    const std::size_t start = pad.size() - extensie.size();
    for (std::size_t i = 0; i < extensie.size(); ++i)
        if (AsciiHoofdletter(pad[start + i]) != AsciiHoofdletter(extensie[i])) return false;
    return true;
}

CSortArray<std::string> LeesMru(CEigStore& store) {
    CSortArray<std::string> stukken;
    SplitString(store.GetString(CRecenteBestandenLijst::kSleutel, std::string(), -1, '/'), stukken,
                ';');
    return stukken;
}

}  // namespace

// A path already present moves to the end: opening a in "a;b;c" gives "b;c;a". The comparison is
// exact, so a different case counts as another path.
bool CRecenteBestandenLijst::AddOpenedPath(CEigStore& store, const std::string& pad) {
    if (pad.empty() || pad.find_first_of("\r\n") != std::string::npos) return false;
    const CSortArray<std::string> stukken = LeesMru(store);
    CSortArray<std::string> nieuw;
    bool verwijderd = false;
    for (const std::string& stuk : stukken) {
        if (!verwijderd && stuk == pad) {
            verwijderd = true;
            continue;
        }
        nieuw.Add(stuk);
    }
    nieuw.Add(pad);
    store.SetString(kSleutel, nieuw.Join(";"), -1, '/');
    return true;
}

CRecenteBestandenLijst::CRecenteBestandenLijst(CEigStore& store, const std::string& extensie)
    : m_store(store) {
    const CSortArray<std::string> stukken = LeesMru(store);
    // Read backwards, so the newest comes first.
    for (int i = stukken.GetCount() - 1; i >= 0; --i) {
        const std::string& stuk = stukken[i];
        // Longer than three characters, whatever the extension's length.
        if (stuk.size() > 3 && EindigtOp(stuk, extensie)) m_bestanden.Add(CRecentBestand{stuk});
    }
}

std::string CRecenteBestandenLijst::GetSelectedPath() const {
    for (const CRecentBestand& b : m_bestanden)
        if (b.m_gemarkeerd) return b.m_pad;
    return {};
}

void CRecenteBestandenLijst::RemoveSelectedAndStore() {
    CSortArray<CRecentBestand> blijven;
    for (const CRecentBestand& b : m_bestanden)
        if (!b.m_gemarkeerd) blijven.Add(b);
    m_bestanden = std::move(blijven);
    // The list is newest first, so it is turned round again for the store.
    CSortArray<std::string> oudsteEerst;
    for (int i = m_bestanden.GetCount() - 1; i >= 0; --i) oudsteEerst.Add(m_bestanden[i].m_pad);
    m_store.SetString(kSleutel, oudsteEerst.Join(";"), -1, '/');
}

// An index outside the list, such as -1, clears every mark.
void CRecenteBestandenLijst::MarkeerAlleen(int i) {
    for (int j = 0; j < m_bestanden.GetCount(); ++j) m_bestanden[j].m_gemarkeerd = j == i;
}

// The newest file is selected at the start, so OK alone opens it.
CRecenteBestandenDlgData::CRecenteBestandenDlgData(CRecenteBestandenLijst& lijst) : m_lijst(lijst) {
    VulLijst();
    if (m_lijst.GetCount() > 0) OnSelectie(0);
}

void CRecenteBestandenDlgData::VulLijst() {
    m_regels.RemoveAll();
    for (int i = 0; i < m_lijst.GetCount(); ++i) m_regels.Add(m_lijst[i].m_pad);
}

void CRecenteBestandenDlgData::OnSelectie(int positie) {
    m_selectie = positie;
    m_lijst.MarkeerAlleen(positie);
}

// Positions shift after a removal, so the rows are refilled and nothing stays selected.
void CRecenteBestandenDlgData::OnVerwijder() {
    m_lijst.RemoveSelectedAndStore();
    VulLijst();
    m_selectie = -1;
    m_lijst.MarkeerAlleen(-1);
}

// Cancelling and confirming without a selection both give the empty path.
std::string KiesRecentBestand(CEigStore& store, UserInterface& ui, const std::string& extensie) {
    CRecenteBestandenLijst lijst(store, extensie);
    CRecenteBestandenDlgData dlg(lijst);
    if (!ui.RunDialog(dlg)) return {};
    return lijst.GetSelectedPath();
}
