// The QVK file: its reading into lines and fields, and the writer.

#include "exchange/QvkKoppeling.h"

#include <cstdlib>

#include "model/Afdeling.h"
#include "model/TekstHulp.h"
#include "platform/Archive.h"

namespace {

// Turns the text of a QVK file into a CQvkBestand and writes a department back in the same layout.
// Lees cuts the text into lines, takes the column positions from the header and then sorts the
// other lines into students and periods, with QvkVelden and QvkGetal reading the fields.
// SchrijfQvk puts its columns where Lees looks for them, so a change to one side must be matched
// in the other. The lookups of CQvkOud serve the step that carries old data over.
constexpr const char* kVasteNamen[CQvkBestand::kVasteKolommen] = {"naam",   "profiel",  "voornaam",
                                                                  "nummer", "geslacht", "klas"};
constexpr char kTeveelVakken[] =
    "Het aantal vakken is maximaal %%. U kunt dit bestand niet inlezen.";

bool IsWit(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimWit(std::string_view s) {
    while (!s.empty() && IsWit(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWit(s.back())) s.remove_suffix(1);
    return s;
}

// The lines of the file: CR LF or a bare LF ends one.
std::vector<std::string_view> Regels(std::string_view inhoud) {
    // The lines are views into inhoud and hold only as long as that text does. A last line without
    // a line end still counts, while a final LF adds no empty line.
    std::vector<std::string_view> regels;
    std::size_t begin = 0;
    while (begin < inhoud.size()) {
        std::size_t eind = inhoud.find('\n', begin);
        if (eind == std::string_view::npos) eind = inhoud.size();
        std::string_view regel = inhoud.substr(begin, eind - begin);
        if (!regel.empty() && regel.back() == '\r') regel.remove_suffix(1);
        regels.push_back(regel);
        begin = eind + 1;
    }
    return regels;
}

// Chains writes and remembers failure: after the first failed write nothing more goes to the sink,
// so the caller needs to ask Ok only once, at the end.
class Schrijver {
  public:
    explicit Schrijver(ByteSink& sink) : m_sink(sink) {}
    Schrijver& operator<<(std::string_view s) {
        if (m_ok && !s.empty()) m_ok = m_sink.Write(s.data(), s.size());
        return *this;
    }
    bool Ok() const { return m_ok; }

  private:
    ByteSink& m_sink;
    bool m_ok = true;
};

}  // namespace

// A pos equal to the length is still valid and gives an empty field, so "a", tab, "b", tab reads
// as three fields. Lees depends on this for the tab that ends the header.
std::string QvkVeld(std::string_view regel, std::size_t& pos) {
    if (pos == std::string_view::npos || pos > regel.size()) {
        pos = std::string_view::npos;
        return {};
    }
    const std::size_t tab = regel.find('\t', pos);
    std::string_view veld =
        regel.substr(pos, tab == std::string_view::npos ? regel.size() - pos : tab - pos);
    pos = tab == std::string_view::npos ? std::string_view::npos : tab + 1;
    // Trimming comes before the quotes are removed, so blanks around the quotes go but blanks
    // inside them stay.
    veld = TrimWit(veld);
    if (!veld.empty() && veld.front() == '"') veld.remove_prefix(1);
    if (!veld.empty() && veld.back() == '"') veld.remove_suffix(1);
    return std::string(veld);
}

std::vector<std::string> QvkVelden(std::string_view regel) {
    std::vector<std::string> velden;
    std::size_t pos = 0;
    while (pos != std::string_view::npos) velden.push_back(QvkVeld(regel, pos));
    return velden;
}

// Reads "2,5" as 2 + 5 * 0.1 = 2.5 and stops at the first character that doesn't fit, so "3x"
// gives 3. A sign or point without digits gives 0.
double QvkGetal(std::string_view tekst) {
    std::string s(tekst.substr(0, 64));
    for (char& c : s)
        if (c == ',') c = '.';
    // The C runtime's conversion would follow the user's locale.
    std::size_t i = 0;
    while (i < s.size() && IsWit(s[i])) ++i;
    double teken = 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) teken = s[i++] == '-' ? -1 : 1;
    double waarde = 0;
    bool cijfers = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, cijfers = true)
        waarde = waarde * 10 + (s[i] - '0');
    if (i < s.size() && s[i] == '.') {
        double schaal = 0.1;
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, schaal /= 10, cijfers = true)
            waarde += (s[i] - '0') * schaal;
    }
    return cijfers ? teken * waarde : 0.0;
}

std::optional<std::string> CQvkBestand::Lees(std::string_view inhoud) {
    *this = CQvkBestand();
    const std::vector<std::string_view> regels = Regels(inhoud);
    // Empty content is no error: it returns no message and leaves m_leeg true for the caller to
    // test.
    if (regels.empty()) return std::nullopt;
    m_leeg = false;

    const std::vector<std::string> kop = QvkVelden(regels[0]);
    std::size_t i = 0;
    // The last match decides, so an unknown name in between doesn't lower m_vast.
    for (; i < kop.size() && i < kVasteKolommen; ++i)
        if (kop[i] == kVasteNamen[i]) m_vast = static_cast<int>(i + 1);
    bool achterStreep = false;
    for (i = 0; i < kop.size(); ++i) {
        const std::string& veld = kop[i];
        if (!achterStreep) {
            // A fixed name is skipped only at its own position; elsewhere it counts as a subject.
            if (static_cast<int>(i) < kVasteKolommen && veld == kVasteNamen[i]) continue;
            if (veld == "|") {
                achterStreep = true;
                continue;
            }
            // The writer ends the header in a tab: that is no subject.
            if (veld.empty() && i + 1 == kop.size()) break;
            if (static_cast<int>(m_vakken.size()) == kMaxVakken)
                return FillPlaceholders(kTeveelVakken, IntToString(kMaxVakken));
            m_vakken.push_back(veld);
        } else if (veld == "KQC-bestand===>") {
            // The path is the next header field, and ++i consumes it so that it isn't tested as a
            // keyword itself.
            if (i + 1 < kop.size()) {
                m_heeftKqcPad = true;
                m_kqcPad = kop[++i];
            }
        } else if (veld == "vorige_klas") {
            m_vorigeKlasPos = static_cast<int>(i + 1);
        } else if (veld == "kans") {
            m_kansPos = static_cast<int>(i + 1);
        }
    }

    // A period line has its mark in field 0 and its name in field 2, so values can't start before
    // field 3, even when the header has fewer fixed columns.
    const std::size_t eersteWaarde = static_cast<std::size_t>(std::max(m_vast, 3));
    for (std::size_t r = 1; r < regels.size(); ++r) {
        const std::string_view regel = regels[r];
        if (regel.find('\t') == std::string_view::npos) continue;
        std::vector<std::string> velden = QvkVelden(regel);
        const std::string& eerste = velden[0];
        // Skips lines with an empty first field, such as the heading SchrijfQvk puts above the
        // hours.
        if (eerste.empty() || eerste == "%%%") continue;
        if (eerste != "***") {
            m_leerlingen.push_back(std::move(velden));
            continue;
        }
        if (velden.size() < 3 || velden[2].empty()) continue;
        if (static_cast<int>(m_kolomNamen.size()) == kMaxKolommen) continue;
        m_kolomNamen.push_back(velden[2]);
        // Values missing at the end of the line stay 0. Name and values are added in the same
        // pass, so both vectors share one index.
        std::vector<float> waarden(m_vakken.size(), 0.0F);
        for (std::size_t v = 0; v < m_vakken.size() && eersteWaarde + v < velden.size(); ++v)
            waarden[v] = static_cast<float>(QvkGetal(velden[eersteWaarde + v]));
        m_waarden.push_back(std::move(waarden));
    }
    return std::nullopt;
}

// Both selection lists get one entry per period line, in file order, which is how BouwQvkAfdeling
// indexes them.
void CQvkKoppelingDlgData::Vul(const CQvkBestand& bestand, std::string afdelingNaam) {
    m_factor = "1";
    m_maximum = 30;
    m_modus = 0;
    m_afdelingNaam = std::move(afdelingNaam);
    m_kolommen = bestand.m_kolomNamen;
    m_kolom1048.assign(m_kolommen.size(), 0);
    m_kolom1049.assign(m_kolommen.size(), 1);
}

int CQvkOud::VindVak(const std::string& naam) const {
    for (std::size_t i = 1; i < vak.size(); ++i)
        if (vak[i].naam == naam) return static_cast<int>(i);
    return 0;
}

int CQvkOud::VindLeerling(const std::string& nummer) const {
    // Numbers are compared as integers, so leading zeros make no difference.
    const int waarde = StringToInt(nummer);
    for (std::size_t i = 0; i < leerling.size(); ++i)
        if (StringToInt(leerling[i].nummer) == waarde) return static_cast<int>(i);
    return -1;
}

bool SchrijfQvk(const CAfdeling& afd, const std::function<std::string(int)>& stamklasNaam,
                ByteSink& sink) {
    Schrijver uit(sink);
    const int vakken = afd.GetAantalVakken();
    std::vector<const CVak*> opNummer;
    // A number without a subject stays in the list as null. It gets an empty name, "0" for each
    // student and 0 hours, which keeps the later columns in line with the header.
    for (int n = 1; n <= vakken; ++n) opNummer.push_back(afd.VindVakNummer(n));

    for (const char* naam : kVasteNamen) uit << naam << "\t";
    for (const CVak* vak : opNummer) uit << (vak ? vak->GetNaam() : std::string()) << "\t";
    uit << "\r\n";

    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        // The double tab leaves the profile column empty.
        uit << ll.GetAchternaam() << "\t\t" << ll.GetVoornaam() << "\t" << ll.m_nummer << "\t"
            << (ll.m_geslacht ? "M" : "V") << "\t" << stamklasNaam(ll.GetStamklas()) << "\t";
        // A class-wide subject is written as taken by everyone. On reading back, BouwQvkAfdeling
        // sees that all students take it and can remove it from their own choices again.
        for (const CVak* vak : opNummer)
            uit << (vak && (ll.HasVak(vak) || vak->IsKlassikaal()) ? "1\t" : "0\t");
        uit << "\r\n";
    }

    const std::string streep(29, '=');
    uit << "\r\n\t" << streep << " CONTACTUREN PER VAK (vanwege het opnieuw inlezen in VORN) "
        << streep << "\r\n\r\n";
    for (int p = 1; p <= afd.GetAantalPerioden(); ++p) {
        // Mark, empty field, name and three empty fields fill indexes 0 to 5, so the first value
        // lands at 6, where Lees expects it with all six fixed columns named.
        uit << "***\t\ttijdvak " << IntToString(p) << "\t\t\t\t";
        for (const CVak* vak : opNummer) uit << IntToString(vak ? vak->GetUren(p - 1) : 0) << "\t";
        uit << "\r\n";
    }
    return uit.Ok();
}
