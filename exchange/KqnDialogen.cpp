/*
 * Turns what the planner does in the import's dialogs into lists of names. A form fills a list and
 * a parallel list of flags, and on OK the flagged names are copied to m_gekozen, where the
 * importer reads them. The marking dialog instead works on copies of the file's two subject sets.
 * Only Apply writes its result back, so it has to follow the last swap.
 */
#include "exchange/KqnDialogen.h"

#include <algorithm>

#include "exchange/KqnBestand.h"

namespace {

std::string Hoofdletters(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::vector<std::string> Geselecteerd(const std::vector<std::string>& namen,
                                      const std::vector<std::uint8_t>& vlaggen) {
    std::vector<std::string> uit;
    // The flag list may be shorter than the names; a name without a flag counts as not selected.
    for (std::size_t i = 0; i < namen.size(); ++i)
        if (i < vlaggen.size() && vlaggen[i]) uit.push_back(namen[i]);
    return uit;
}

}  // namespace

void CAfdelingKeuzeDlgData::OnChangeAfdelingNaam(const std::string& tekst) {
    const std::string naam = Hoofdletters(tekst);
    m_geselecteerd.assign(m_klassen.size(), 0);
    for (std::size_t i = 0; i < m_klassen.size(); ++i) {
        std::string klas = Hoofdletters(KqnTrim(m_klassen[i]));
        // Compared before the last character goes: the text h4 becomes H4 and so matches both a
        // class H4 and a class H4A, which is cut to H4.
        const bool gelijk = klas == naam;
        if (!klas.empty()) klas.pop_back();
        m_geselecteerd[i] = gelijk || klas == naam ? 1 : 0;
    }
}

bool CAfdelingKeuzeDlgData::OnOK() {
    if (m_afdelingNaam.size() > kMaxNaam) {
        TheUserInterface().ShowMessage(kTeLang, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    m_gekozen = Geselecteerd(m_klassen, m_geselecteerd);
    return true;
}

void CKlassikaleVakkenDlgData::OnOK() {
    m_gekozen = Geselecteerd(m_vakken, m_geselecteerd);
}

CKlassikaalMarkering::CKlassikaalMarkering(CKqnBestand& bestand) : m_bestand(&bestand) {
    // Namen() is ascending, so both lists start out sorted, which the binary search in
    // VoegGesorteerdToe relies on.
    for (const std::string& naam : bestand.m_klassikaal.Namen()) m_zonder.push_back(naam);
    for (const std::string& naam : bestand.m_alleVakken.Namen())
        if (!bestand.m_klassikaal.Contains(naam)) m_met.push_back(naam);
    m_metGeselecteerd.assign(m_met.size(), 0);
    m_zonderGeselecteerd.assign(m_zonder.size(), 0);
}

void CKlassikaalMarkering::VoegGesorteerdToe(std::vector<std::string>& lijst,
                                             const std::string& naam) {
    lijst.insert(std::lower_bound(lijst.begin(), lijst.end(), naam), naam);
}

void CKlassikaalMarkering::OnWisselGeselecteerden() {
    // Both selections are read before anything moves.
    const std::vector<std::string> naarMet = Geselecteerd(m_zonder, m_zonderGeselecteerd);
    const std::vector<std::string> naarZonder = Geselecteerd(m_met, m_metGeselecteerd);
    // Moves go by name, because each erase shifts the entries that the flags were numbered by.
    const auto verplaats = [](const std::string& naam, std::vector<std::string>& van,
                              std::vector<std::string>& naar) {
        const auto it = std::find(van.begin(), van.end(), naam);
        if (it != van.end()) van.erase(it);
        VoegGesorteerdToe(naar, naam);
    };
    for (const std::string& naam : naarMet) verplaats(naam, m_zonder, m_met);
    for (const std::string& naam : naarZonder) verplaats(naam, m_met, m_zonder);
    // The lists have new lengths, so the flags are rebuilt to match.
    m_metGeselecteerd.assign(m_met.size(), 0);
    m_zonderGeselecteerd.assign(m_zonder.size(), 0);
}

void CKlassikaalMarkering::Apply() {
    m_bestand->m_klassikaal.Clear();
    for (const std::string& naam : m_zonder) m_bestand->m_klassikaal.Insert(naam);
}
