/*
 * Keeps department names and their home-class names in two parallel arrays, one entry of each per
 * row, and holds the dialog's logic for editing them. Text stored in the table passes through
 * Schoon, so separators of the settings store cannot get into a name. Loading rebuilds the rows
 * from numbered keys and saving writes them back under their row index. The dialog handlers change
 * the table directly and then rebuild the displayed lines, so that list position and row index
 * stay equal.
 */
#include "document/StamklasTabel.h"

#include <algorithm>

#include "document/EigStore.h"
#include "model/TekstHulp.h"

namespace {

const char kSleutelPrefix[] = "AFDELINGSTAMKLASSEN";
const char kMaxSleutel[] = "MAXAFDELINGEN";

// A fixed set of characters, independent of the locale; letters above 127 are negative where char
// is signed and must not go to isspace as they are.
bool IsWit(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWit(text[begin])) ++begin;
    while (end > begin && IsWit(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Windows-1252 letters folded to upper case.
unsigned char Hoofdletter(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // 0xE0 to 0xFE lie 32 above their capitals, so 0xE9 gives 0xC9; 0xF7 is the division sign and
    // stays. 0xFF needs its own case below, since 32 less would give 0xDF, another letter.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A:
            return 0x8A;
        case 0x9C:
            return 0x8C;
        case 0x9E:
            return 0x8E;
        case 0xFF:
            return 0x9F;
        default:
            return c;
    }
}

bool BegintMet(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Hoofdletter(static_cast<unsigned char>(text[i])) !=
            Hoofdletter(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace

std::string CStamklasTabel::Schoon(const std::string& text) {
    // Trimming comes first, so a line break at either end disappears instead of turning into a
    // blank: " H4/5\n" becomes "H4-5".
    std::string result = Trim(text);
    for (char& c : result) {
        if (c == '\r' || c == '\n')
            c = ' ';
        else if (c == '/')
            c = '-';
    }
    return result;
}

// Grows both arrays together, because the other methods use one row index for both. An existing
// row is left alone.
void CStamklasTabel::MaakRij(int d) {
    while (m_afdelingen.GetCount() <= d) {
        m_afdelingen.Add(std::string());
        m_stamklassen.Add(CSortArray<std::string>());
    }
}

void CStamklasTabel::Set(int d, int i, const std::string& text) {
    if (d < 0 || i < -1) return;
    MaakRij(d);
    if (i == -1) {
        m_afdelingen[d] = Schoon(text);
        return;
    }
    CSortArray<std::string>& klassen = m_stamklassen[d];
    while (klassen.GetCount() <= i) klassen.Add(std::string());
    klassen[i] = Schoon(text);
}

// Row order decides between overlapping names: with "H" in row 0 and "H4" in row 1, the text "H4X"
// gives row 0. An empty name is skipped because it would begin every text.
int CStamklasTabel::FindAfdelingByPrefix(const std::string& text) const {
    for (int d = 0; d < m_afdelingen.GetCount(); ++d) {
        const std::string& naam = m_afdelingen[d];
        if (!naam.empty() && BegintMet(text, naam)) return d;
    }
    return -1;
}

int CStamklasTabel::FindStamklas(const std::string& name, int d) const {
    if (d < 0 || d >= GetCount()) return -1;
    return m_stamklassen[d].Find(name);
}

std::string CStamklasTabel::GetStamklas(int d, int i) const {
    if (d < 0 || d >= GetCount()) return {};
    const CSortArray<std::string>& klassen = m_stamklassen[d];
    if (i < 0 || i >= klassen.GetCount()) return {};
    return klassen[i];
}

void CStamklasTabel::AddAfdeling(const std::string& naam) {
    m_afdelingen.Add(Schoon(naam));
    m_stamklassen.Add(CSortArray<std::string>());
}

void CStamklasTabel::RemoveAfdeling(int d) {
    if (d < 0 || d >= GetCount()) return;
    // The rows after d move down one index, so an index kept from before the removal may now mean
    // another row.
    CSortArray<std::string> afdelingen;
    CSortArray<CSortArray<std::string>> stamklassen;
    for (int r = 0; r < GetCount(); ++r) {
        if (r == d) continue;
        afdelingen.Add(std::move(m_afdelingen[r]));
        stamklassen.Add(std::move(m_stamklassen[r]));
    }
    m_afdelingen = std::move(afdelingen);
    m_stamklassen = std::move(stamklassen);
}

void CStamklasTabel::SetStamklassen(int d, const CSortArray<std::string>& namen) {
    if (d < 0 || d >= GetCount()) return;
    // The new row is complete before it replaces the old one, so namen may even be row d's own
    // array.
    CSortArray<std::string> klassen;
    for (const std::string& naam : namen) klassen.Add(Schoon(naam));
    m_stamklassen[d] = std::move(klassen);
}

void CStamklasTabel::LoadFromStore(CEigStore& store) {
    m_afdelingen.RemoveAll();
    m_stamklassen.RemoveAll();
    m_maxAfdelingen = kStandaardMax;

    const std::int32_t max = store.GetInt(kMaxSleutel, kStandaardMax, -1, '/');
    // A stored maximum can only raise the standard one: 20 is taken, 10 leaves 15.
    if (max > kStandaardMax) m_maxAfdelingen = max;

    const std::string prefix = kSleutelPrefix;
    std::string key;
    store.ResetPosition();
    while (store.NextKey(key)) {
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        const int d = StringToInt(std::string_view(key).substr(prefix.size()));
        if (d < 0 || d >= kMaxRijen) continue;
        // Item 0 is the name, item j + 1 home class j; empty items keep their
        // place so that the names after them stay at their index.
        CSortArray<std::string> items;
        store.GetList(key, items, true);
        // "H4/H4a//H4c" gives the name H4 and home classes H4a, empty and H4c at 0, 1 and 2. Set
        // adds missing rows, so keys may come in any order and gaps become empty rows.
        for (int i = 0; i < items.GetCount(); ++i) Set(d, i - 1, items[i]);
    }
}

void CStamklasTabel::SaveToStore(CEigStore& store) const {
    // Without this, keys of removed rows and surplus items of shortened rows could come back at
    // the next load.
    store.RemoveKeysWithPrefix(kSleutelPrefix);
    store.SetInt(kMaxSleutel, m_maxAfdelingen, -1, '/');
    for (int d = 0; d < GetCount(); ++d) {
        // A row without a name is not stored, nor are its home classes; later rows still keep
        // their own number in the key.
        if (m_afdelingen[d].empty()) continue;
        const std::string key = kSleutelPrefix + IntToString(d);
        store.SetString(key, m_afdelingen[d], 0, '/');
        const CSortArray<std::string>& klassen = m_stamklassen[d];
        for (int j = 0; j < klassen.GetCount(); ++j) store.SetString(key, klassen[j], j + 1, '/');
    }
}

CStamklasTabelDlgData::CStamklasTabelDlgData(CStamklasTabel& tabel) : m_tabel(tabel) {
    VulLijst();
}

std::string CStamklasTabelDlgData::RijRegel(const CStamklasTabel& tabel, int d) {
    std::string regel = tabel.GetAfdeling(d) + ": ";
    // Only pads: "H4: " gets 11 blanks, while a longer name is not cut off.
    if (regel.size() < 15) regel.resize(15, ' ');
    return regel + tabel.GetStamklassen(d).Join(", ");
}

void CStamklasTabelDlgData::VulLijst() {
    m_regels.RemoveAll();
    for (int d = 0; d < m_tabel.GetCount(); ++d) m_regels.Add(RijRegel(m_tabel, d));
}

void CStamklasTabelDlgData::OnSelectie(int positie) {
    m_selectie = positie;
    m_edit.clear();
    if (IsGeldigeSelectie()) m_edit = m_tabel.GetStamklassen(m_selectie).Join(", ");
}

void CStamklasTabelDlgData::OnEditGewijzigd(const std::string& tekst) {
    // The edit keeps the text as typed while the table gets the cleaned pieces, so a blank typed
    // after a comma does not vanish under the planner's hands.
    m_edit = tekst;
    if (!IsGeldigeSelectie()) return;
    CSortArray<std::string> stukken;
    SplitString(tekst, stukken, ',');
    m_tabel.SetStamklassen(m_selectie, stukken);
    VulLijst();
}

void CStamklasTabelDlgData::OnVerwijder() {
    if (!IsGeldigeSelectie()) return;
    const int positie = m_selectie;
    m_tabel.RemoveAfdeling(positie);
    VulLijst();
    // The row that moved into the gap is selected next. With three rows, removing row 1 selects
    // the former row 2, and removing row 2 selects row 0; an empty table selects nothing.
    if (positie < m_tabel.GetCount())
        OnSelectie(positie);
    else
        OnSelectie(m_tabel.GetCount() > 0 ? 0 : -1);
}

void CStamklasTabelDlgData::OnVoegToe(UserInterface& ui) {
    CAfdelingsnaamDlgData naamDlg;
    naamDlg.m_naam = kStartNaam;
    if (ui.RunDialog(naamDlg)) VoegAfdelingToe(naamDlg.m_naam);
}

void CStamklasTabelDlgData::VoegAfdelingToe(const std::string& naam) {
    // Cleaned before the test, so a name of blanks only adds no row.
    const std::string schoon = CStamklasTabel::Schoon(naam);
    if (schoon.empty()) return;
    m_tabel.AddAfdeling(schoon);
    VulLijst();
    // The edit keeps its text until the next change or selection.
    m_selectie = m_tabel.GetCount() - 1;
}
