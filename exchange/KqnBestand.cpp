/*
 * Reads a KQN text into a flat list of comma-separated lines, in which each child line knows the
 * index of its parent, and lets callers walk that list by kind. The text is split and stripped of
 * quotes, and every line is then added in file order, since a child is tied to the latest parent
 * line before it. To walk the list, set a filter on a level, call FindNext until it fails, and
 * read the current line in between. Each level has its own position, so nested loops need
 * different levels.
 */
#include "exchange/KqnBestand.h"

#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"

namespace {

// Far above any real KQN file; a larger one is refused unread.
constexpr std::size_t kMaxKqnBytes = std::size_t{256} << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string ZonderLaatste(std::string s) {
    if (!s.empty()) s.pop_back();
    return s;
}

}  // namespace

// Turns "wi_" into "wi" and "wi_3" into "wi3"; "wi_3_" passes both steps. A name of two
// characters, such as "_3", stays as it is.
void CleanNaam(std::string& naam) {
    if (!naam.empty() && naam.back() == '_') naam.pop_back();
    if (naam.size() > 2 && naam[naam.size() - 2] == '_') naam.erase(naam.size() - 2, 1);
}

std::string KqnTrim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return KqnTrimRechts(s);
}

std::string KqnTrimRechts(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Fields count from 0. In "Su,12,Jan" field 2 is "Jan", and field 3 gives an empty string, just
// like a field that is present but empty.
std::string CKqnRegel::GetField(int n) const {
    if (n < 0) return {};
    std::size_t van = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t komma = m_tekst.find(',', van);
        if (komma == std::string::npos) return {};
        van = komma + 1;
    }
    const std::size_t eind = m_tekst.find(',', van);
    return m_tekst.substr(van, eind == std::string::npos ? std::string::npos : eind - van);
}

int CKqnRegel::GetFieldInt(int n) const {
    return StringToInt(GetField(n));
}

// Gives the subject name and the full group name. Normally the subject is the group without its
// last character, "wi3" giving "wi"; a class-wide name stays whole and its group gets a 0, as in
// "gym" and "gym0".
void CKqnRegel::SplitVakGroep(std::string& vak, std::string& groep) const {
    const CNaamBoom* klassikaal = m_bestand ? &m_bestand->m_klassikaal : nullptr;
    const auto isKlassikaal = [&](const std::string& s) {
        return klassikaal && klassikaal->Contains(s);
    };
    const char k = m_tekst.size() >= 3 ? m_tekst[2] : '\0';
    if (k == '2' || k == '3') {
        std::string s;
        if (k == '2') {
            s = GetField(2);
        } else {
            s = GetField(1);
            // Only the part after the last '~' counts: "4H~wi3" gives "wi3".
            if (const auto tilde = s.rfind('~'); !s.empty() && tilde != std::string::npos)
                s = s.substr(tilde + 1);
        }
        CleanNaam(s);
        if (!s.empty()) {
            if (isKlassikaal(s)) {
                vak = s;
                groep = s + "0";
            } else {
                vak = ZonderLaatste(s);
                groep = s;
            }
            return;
        }
        // Without a group name the third part of field 5 is used: "a~b~wi3" gives subject "wi" and
        // group "wi0".
        CSortArray<std::string> delen;
        SplitString(GetField(5), delen, '~');
        if (delen.GetCount() > 2) s = delen[2];
        // The blank gives ZonderLaatste a character to drop, so that unless it is class-wide the
        // result is an empty subject with group "0".
        if (s.empty()) s = " ";
        if (isKlassikaal(s)) {
            vak = s;
            groep = s + "0";
        } else {
            vak = ZonderLaatste(s);
            groep = vak + "0";
        }
        return;
    }
    std::string s = GetField(5);
    std::string g = GetField(2);
    CleanNaam(s);
    CleanNaam(g);
    s = KqnTrim(s);
    g = KqnTrim(g);
    // Subject and group stand in for each other when one is missing. A lone subject field "wi3"
    // gives "wi" and "wi0", a lone group field "wi3" gives "wi" and "wi3".
    if (s.empty()) s = g;
    if (g.empty()) {
        g = s;
        if (!g.empty()) g.back() = '0';
    }
    s = KqnTrimRechts(ZonderLaatste(s));
    // A group as long as the bare subject has no number of its own: field "wi3" with group "wi"
    // becomes "wi0".
    if (g.size() == s.size()) g = s + "0";
    CleanNaam(s);
    vak = s;
    groep = g;
}

CKqnBestand::CKqnBestand(std::string pad) : m_pad(std::move(pad)) {
    m_laatsteOuder.fill(-1);
}

bool CKqnBestand::Load() {
    std::string inhoud;
    if (!ReadWholeFile(m_pad, inhoud, nullptr, kMaxKqnBytes)) return false;
    LeesInhoud(inhoud);
    return true;
}

void CKqnBestand::LeesInhoud(std::string_view inhoud) {
    // Ctrl-Z is the old DOS end-of-file mark; what follows it is ignored.
    if (const auto ctrlZ = inhoud.find('\x1A'); ctrlZ != std::string_view::npos)
        inhoud = inhoud.substr(0, ctrlZ);
    // Parents from an earlier text no longer count, though the lines already in the list stay.
    m_laatsteOuder.fill(-1);
    while (!inhoud.empty()) {
        const auto eind = inhoud.find('\n');
        std::string_view regel = inhoud.substr(0, eind);
        inhoud = eind == std::string_view::npos ? std::string_view() : inhoud.substr(eind + 1);
        if (!regel.empty() && regel.back() == '\r') regel.remove_suffix(1);
        std::string tekst;
        tekst.reserve(regel.size());
        for (char c : regel)
            if (c != '"') tekst.push_back(c);
        AddRegel(std::move(tekst));
    }
}

int CKqnBestand::FindChildType(std::string_view tekst) {
    for (int i = 0; i < kParen; ++i)
        if (tekst.starts_with(kChildTags[i])) return i;
    return -1;
}

int CKqnBestand::AddRegel(std::string tekst) {
    const int paar = FindChildType(tekst);
    int ouder = -1;
    if (paar >= 0) {
        ouder = m_laatsteOuder[static_cast<std::size_t>(paar)];
        // A child line before any parent of its pair is left out and noted in the remarks.
        if (ouder < 0) {
            m_opmerkingen.push_back(
                FillPlaceholders(Cat::RegelNietDuidelijk, tekst, kParentTags[paar]));
            return -1;
        }
    }
    // Only a line that stays in the list becomes a parent.
    const int index = static_cast<int>(m_regels.size());
    // Done after the parent lookup, so a line cannot become its own parent. One line may serve as
    // parent for several pairs.
    for (int i = 0; i < kParen; ++i)
        if (tekst.starts_with(kParentTags[i])) m_laatsteOuder[static_cast<std::size_t>(i)] = index;
    m_regels.emplace_back(std::move(tekst), this, ouder);
    return index;
}

std::size_t CKqnBestand::Niveau(int n) {
    return n >= 0 && n < kNiveaus ? static_cast<std::size_t>(n) : 0;
}

void CKqnBestand::SetFilter(int niveau, std::string prefix, int ouder) {
    Niveau_& l = m_niveaus[Niveau(niveau)];
    l.prefix = std::move(prefix);
    // An unknown parent becomes -1, which means search from the start and accept every parent.
    // Otherwise the search begins just after the parent line.
    if (ouder < -1 || ouder >= GetAantalRegels()) ouder = -1;
    l.huidig = ouder;
    l.ouder = ouder;
}

bool CKqnBestand::FindNext(int niveau) {
    Niveau_& l = m_niveaus[Niveau(niveau)];
    const int n = GetAantalRegels();
    int i = l.huidig < 0 ? 0 : l.huidig + 1;
    while (i < n && !m_regels[static_cast<std::size_t>(i)].IsSoort(l.prefix)) ++i;
    // Stops at the first line of this kind under another parent. With parent 10, its lines at 11
    // and 12 and the next at 14 under 13, the third call fails.
    if (i >= n || (l.ouder >= 0 && m_regels[static_cast<std::size_t>(i)].Ouder() != l.ouder)) {
        // After a failure the position is cleared, so a further call starts again from the first
        // line.
        l.huidig = -1;
        return false;
    }
    l.huidig = i;
    return true;
}

const CKqnRegel& CKqnBestand::GetRegel(int niveau) const {
    // Stands in when no line is current, so the caller can read fields without testing first.
    static const CKqnRegel kLeeg({}, nullptr, -1);
    const int i = m_niveaus[Niveau(niveau)].huidig;
    return i >= 0 ? m_regels[static_cast<std::size_t>(i)] : kLeeg;
}

std::vector<std::string> CKqnBestand::CollectField1(const std::string& tag) {
    std::vector<std::string> namen;
    // Uses level 0 and so replaces any filter a caller had there.
    SetFilter(0, tag, -1);
    while (FindNext(0)) {
        std::string naam = GetRegel(0).GetField(1);
        if (tag == "00F") CleanNaam(naam);
        namen.push_back(std::move(naam));
    }
    return namen;
}

// Leaves the filter and position in place, so that FindNext on the same level goes on to the
// student's next line.
int CKqnBestand::EersteSu(int niveau, int student) {
    SetFilter(niveau, "Su", student);
    return FindNext(niveau) ? GetNode(niveau) : -1;
}
