/*
 * Reads teachers' time wishes from two text formats into the time-wish database, and lays the
 * stored wishes out as a table for the dialog and the clipboard. ReadKqnTijdwensen takes the day
 * frames from its file; ReadTijdwensElementen relies on those in the database, so
 * ReadDagInstellingen has to store the dialog's values before it. Both clear the old wishes, set
 * hours on each teacher's record and end in Afronden. Frames are numbered by day from 1 to 7,
 * while records and day layouts count from 0 to 6.
 */
#include "exchange/TijdwensImport.h"

#include <algorithm>

#include "model/TekstBestand.h"

namespace {

constexpr std::size_t kMaxRegel = 2500;
constexpr char kIngelezen[] = "De tijdwensen zijn ingelezen.";
constexpr char kFramesOngeldig[] =
    "De dagindeling in het KQN bestand (de AA1-regels) is niet geldig of ontbreekt: de "
    "tijdwensen zouden bij de volgende start verloren gaan.\nDe tijdwensen zijn niet "
    "ingelezen.";
constexpr const char* kDagen[kTijdwensDagen] = {"Ma", "Di", "Wo", "Do", "Vr", "Za", "Zo"};

bool IsWit(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The file's lines, cut at the reader's line length, trailing white space
// removed.
std::vector<std::string_view> Regels(std::string_view inhoud) {
    std::vector<std::string_view> regels;
    std::size_t begin = 0;
    while (begin < inhoud.size()) {
        std::size_t eind = inhoud.find('\n', begin);
        if (eind == std::string_view::npos) eind = inhoud.size();
        // What lies beyond the maximum length is dropped, not passed on as a further line. The
        // views point into inhoud, which must outlive them.
        std::string_view regel = inhoud.substr(begin, std::min(eind - begin, kMaxRegel));
        while (!regel.empty() && IsWit(regel.back())) regel.remove_suffix(1);
        regels.push_back(regel);
        begin = eind + 1;
    }
    return regels;
}

// The C runtime's decimal conversion: blanks, a sign, digits; 0 without.
int Atoi(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsWit(s[i])) ++i;
    bool min = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) min = s[i++] == '-';
    long waarde = 0;
    // The limit is tested before each digit, so the largest result is 999999999, which fits an
    // int.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && waarde < 100000000; ++i)
        waarde = waarde * 10 + (s[i] - '0');
    return static_cast<int>(min ? -waarde : waarde);
}

int TweeCijfers(std::string_view regel, std::size_t pos) {
    // The test on pos keeps substr from throwing on a short line; missing columns count as 0.
    return pos < regel.size() ? Atoi(regel.substr(pos, 2)) : 0;
}

// The frame of an AA1 line, with its day 1..7; 0 for another day.
int LeesAa1(std::string_view regel, CTijdwensFrame& frame) {
    if (regel.size() < 4) return 0;
    const int dag = regel[3] - '0';
    if (dag < 1 || dag > kTijdwensDagen) return 0;
    // "AA11 0104 0508" is day 1 with the frame 1, 4, 5, 8: first and last morning hour, then first
    // and last afternoon hour.
    frame = {TweeCijfers(regel, 5), TweeCijfers(regel, 7), TweeCijfers(regel, 10),
             TweeCijfers(regel, 12)};
    return dag;
}

bool Begint(std::string_view regel, std::string_view kop) {
    return regel.substr(0, kop.size()) == kop;
}

// Both bounds are hours counted from 1 and both are included: 1 to 4 sets positions 0 to 3.
void ZetUren(CDagWensen& dag, int van, int tot) {
    for (int u = van; u <= tot; ++u) dag.SetUur(u - 1, '1');
}

// The result is also the number of characters before the first 'X', which the overview shows as
// the day's hours. It is -1 without an 'X' and 0 when the day starts with one.
int EersteX(const CDocentTijdwens& docent, int dag) {
    const std::size_t x = docent.GetDag(dag).Get().find('X');
    return x == std::string::npos ? -1 : static_cast<int>(x);
}

void Afronden(CTijdwensDatabase& db) {
    db.SetActive(true);
    db.SetNamenGewijzigd(true);
    // The count is taken from the records, so this has to follow the last teacher added.
    db.SetDocentAantal(db.GetDocentCount());
    TheUserInterface().ShowMessage(kIngelezen);
}

}  // namespace

// A frame of four zeros is valid but empty, so nietLeeg tells more than the result does. 1, 4, 5,
// 8 passes; 1, 4, 4, 8 fails because the afternoon starts in the last morning hour. A day with
// only a morning or only an afternoon passes.
bool CheckDagTijden(const CTijdwensFrame& f, bool& nietLeeg) {
    const int so = f[0], eo = f[1], sm = f[2], em = f[3];
    nietLeeg = false;
    if (so == 0 && eo == 0 && sm == 0 && em == 0) return true;
    for (const int v : f)
        if (v < 0 || v > 24) return false;
    if ((so == 0 && eo != 0) || (sm == 0 && em != 0) || eo < so || (sm != 0 && sm <= eo) || em < sm)
        return false;
    nietLeeg = true;
    return true;
}

void ApplyZaRegel(CTijdwensDatabase& db, std::string_view docent, std::string_view regel) {
    if (regel.size() < 5) return;
    CDocentTijdwens& record = db.FindOrAddDocent(docent);
    // A teacher without a record gets one here, even if no flag turns out to be '1'.
    const std::string_view vlaggen = regel.substr(4);
    // The flags of all days follow one another without a gap, so the cursor is not reset per day.
    // With 8 hours on Monday, the ninth flag is Tuesday's first hour. The day layouts must
    // therefore be set before this line is applied.
    std::size_t cursor = 0;
    for (int d = 0; d < kTijdwensDagen && cursor < vlaggen.size(); ++d) {
        const int uren = db.GetDagIndeling(d).GetUren();
        // Other characters leave the hour as it was, so several lines for one teacher add up.
        for (int u = 0; u < uren && cursor < vlaggen.size(); ++u, ++cursor)
            if (vlaggen[cursor] == '1') record.GetDag(d).SetUur(u, '1');
    }
}

void ApplyZtRegel(CTijdwensDatabase& db, std::string_view docent, std::string_view regel) {
    CDocentTijdwens& record = db.FindOrAddDocent(docent);
    const CVeldSplitser velden{std::string(regel), ','};
    const int n = std::min(velden.GetCount(), kTijdwensDagen);
    // Field 0 holds the line's own code, so field f belongs to day f - 1.
    for (int f = 1; f < n; ++f) {
        std::string veld = velden.GetField(f);
        while (!veld.empty() && IsWit(veld.back())) veld.pop_back();
        if (veld.find('1') == std::string::npos) continue;
        const int d = f - 1;
        const CDagIndeling& frame = db.GetDagIndeling(d);
        CDagWensen& dag = record.GetDag(d);
        // A half day without hours is skipped: with bounds of 0, ZetUren would address position
        // -1.
        const bool ochtend = frame.GetOchtendUren() > 0;
        const bool middag = frame.GetMiddagUren() > 0;
        // The first character asks for the morning, the second for the afternoon and the third for
        // both, so "001" marks every hour of the two halves.
        const auto teken = [&](std::size_t i) { return i < veld.size() && veld[i] == '1'; };
        if ((teken(0) || teken(2)) && ochtend) ZetUren(dag, frame.GetSO(), frame.GetEO());
        if ((teken(1) || teken(2)) && middag) ZetUren(dag, frame.GetSM(), frame.GetEM());
    }
}

std::optional<std::string> ReadKqnTijdwensen(CTijdwensDatabase& db, std::string_view inhoud) {
    const std::vector<std::string_view> regels = Regels(inhoud);

    // The frames as the import leaves them: a day without an AA1 line has
    // no hours, in the table as in the records. Checked as the next start-up
    // will check them, before anything changes.
    std::array<CTijdwensFrame, 8> frames{};
    for (std::string_view regel : regels) {
        CTijdwensFrame frame{};
        if (Begint(regel, "AA1"))
            if (const int dag = LeesAa1(regel, frame))
                frames[static_cast<std::size_t>(dag)] = frame;
    }
    bool eenMetUren = false;
    for (int d = 1; d <= kTijdwensDagen; ++d) {
        bool nietLeeg = false;
        if (!CTijdwensDatabase::CheckDagIndeling(frames[static_cast<std::size_t>(d)], nietLeeg))
            return std::string(kFramesOngeldig);
        eenMetUren = eenMetUren || nietLeeg;
    }
    // Seven empty days each pass the check above, yet leave no hour to put a wish on.
    if (!eenMetUren) return std::string(kFramesOngeldig);

    db.Clear();
    for (int d = 1; d <= kTijdwensDagen; ++d) db.SetFrame(d, frames[static_cast<std::size_t>(d)]);
    bool context = false;
    std::string docent;
    for (std::string_view regel : regels) {
        if (Begint(regel, "AA1")) {
            CTijdwensFrame f{};
            // ZA and ZT lines use the layouts as they stand when reached, so the order of lines in
            // the file matters.
            if (const int dag = LeesAa1(regel, f))
                db.GetDagIndeling(dag - 1).Set(f[0], f[1], f[2], f[3]);
        } else if (Begint(regel, "00")) {
            // Any other 00 line ends the teacher's block, and the wish lines below it are ignored
            // until the next 00L.
            context = regel.size() > 2 && regel[2] == 'L';
            if (!context) continue;
            const CVeldSplitser velden{std::string(regel), ','};
            if (velden.GetCount() > 1) {
                docent = velden.GetField(1);
                CleanField(docent);
                db.AddNaam(docent);
            }
        } else if (Begint(regel, "ZA")) {
            if (context) ApplyZaRegel(db, docent, regel);
        } else if (Begint(regel, "ZT")) {
            if (context) ApplyZtRegel(db, docent, regel);
        }
    }
    // The frames came in per day, so the setting that one frame serves all days no longer holds.
    db.SetIedereDagGelijk(false);
    Afronden(db);
    return std::nullopt;
}

void ReadTijdwensElementen(CTijdwensDatabase& db, std::string_view inhoud) {
    db.Clear();
    db.ApplyDagIndelingen();
    const std::vector<std::string_view> regels = Regels(inhoud);
    // The first line decides the separator for the whole file, with the four that five fields
    // need.
    const char scheiding = regels.empty() ? '\0' : DetectSeparator(std::string(regels[0]), 4);
    std::string huidige;
    CDocentTijdwens* record = nullptr;
    for (std::string_view regel : regels) {
        if (scheiding == '\0') break;
        const CVeldSplitser velden{std::string(regel), scheiding};
        if (velden.GetCount() != 5) continue;
        std::array<std::string, 5> v;
        for (int i = 0; i < 5; ++i) {
            v[static_cast<std::size_t>(i)] = velden.GetField(i);
            CleanField(v[static_cast<std::size_t>(i)]);
        }
        // The fields L, ABC, 2, 3, -3 mark the third hour of Tuesday for ABC; lines with another
        // first or last field are passed over.
        if (v[0] != "L" || v[4] != "-3") continue;
        if (v[1] != huidige) {
            huidige = v[1];
            db.AddNaam(huidige);
            // The pointer is fetched anew after each change of name, so no record is added while
            // an older pointer is still in use.
            record = &db.FindOrAddDocent(huidige);
        }
        // A wish before any teacher was named has no record to go to.
        if (!record) continue;
        const int dag = Atoi(v[2]);
        const int uur = Atoi(v[3]);
        // Atoi gives 0 for text without digits, which this range turns away. The teacher's record
        // remains even when the hour is refused.
        if (dag >= 1 && dag <= kTijdwensDagen && uur >= 1 && uur <= 24)
            record->GetDag(dag - 1).SetUur(uur - 1, '1');
    }
    Afronden(db);
}

int OverzichtBreedte(const CTijdwensDatabase& db, int dag) {
    int w = 0;
    for (int i = 0; i < db.GetDocentCount(); ++i) w = std::max(w, EersteX(db.GetDocent(i), dag));
    // Ten pixels per hour of the longest day: 8 hours give 80. Starting w at 0 keeps the -1 of a
    // day without 'X' out of the result.
    return w == 0 ? 20 : 10 * w;
}

std::string OverzichtCel(const CTijdwensDatabase& db, int record, int kolom) {
    if (record < 0 || record >= db.GetDocentCount() || kolom < 0 || kolom > kTijdwensDagen)
        return {};
    const CDocentTijdwens& docent = db.GetDocent(record);
    if (kolom == 0) return docent.GetNaam();
    const int x = EersteX(docent, kolom - 1);
    return x <= 0 ? std::string()
                  : docent.GetDag(kolom - 1).Get().substr(0, static_cast<std::size_t>(x));
}

std::string OverzichtKladblok(const CTijdwensDatabase& db) {
    if (db.GetDocentCount() == 0) return {};
    std::string kop1 = "Docent";
    std::string kop2;
    const CDocentTijdwens& eerste = db.GetDocent(0);
    for (int d = 0; d < kTijdwensDagen; ++d) {
        // The headings follow the first teacher's hours. With two hours on Monday, the first line
        // gets "Ma" twice and the second 1 and 2; a day without hours gets no heading.
        const int k = std::max(EersteX(eerste, d), 0);
        for (int u = 1; u <= k; ++u) {
            kop1 += std::string("\t") + kDagen[d];
            kop2 += "\t" + std::to_string(u);
        }
    }
    std::string tekst = kop1 + "\r\n" + kop2 + "\r\n";
    for (int i = 0; i < db.GetDocentCount(); ++i) {
        const CDocentTijdwens& docent = db.GetDocent(i);
        tekst += docent.GetNaam();
        for (int d = 0; d < kTijdwensDagen; ++d) {
            tekst += "\t";
            const int x = EersteX(docent, d);
            if (x > 0) tekst += docent.GetDag(d).Get().substr(0, static_cast<std::size_t>(x));
        }
        tekst += "\r\n";
    }
    return tekst;
}

void CTijdwensImportDlgData::Vul(const CTijdwensDatabase& db) {
    m_bron = 0;
    m_dagSoort = db.IsIedereDagGelijk() ? 0 : 1;
    m_niveau = db.GetNiveau();
    m_kquPad = db.GetLaatsteKqu();
    m_kqnPad = db.GetLaatsteKqn();
    m_aantalDagen = db.GetAantalDagen();
    for (int f = 0; f < 8; ++f) m_frames[static_cast<std::size_t>(f)] = db.GetFrame(f);
    m_kolomBreedte[0] = 60;
    // Column 0 is the name, so day d sits in column d + 1, as in OverzichtCel.
    for (int d = 0; d < kTijdwensDagen; ++d)
        m_kolomBreedte[static_cast<std::size_t>(d) + 1] = OverzichtBreedte(db, d);
    m_overzicht.clear();
    for (int i = 0; i < db.GetDocentCount(); ++i) {
        std::array<std::string, 8> rij;
        for (int k = 0; k < 8; ++k) rij[static_cast<std::size_t>(k)] = OverzichtCel(db, i, k);
        m_overzicht.push_back(std::move(rij));
    }
    m_kladblok = OverzichtKladblok(db);
}

bool CTijdwensImportDlgData::IsImportPossible(bool (*readable)(const std::string&)) const {
    // A KQN file brings its own frames, which ReadKqnTijdwensen checks, so the dialog's day
    // settings play no part here.
    if (m_bron == 1) return readable(m_kqnPad);
    if (!readable(m_kquPad)) return false;
    bool nietLeeg = false;
    if (m_dagSoort == 0)
        return m_aantalDagen >= 1 && m_aantalDagen <= kTijdwensDagen &&
               CheckDagTijden(m_frames[0], nietLeeg) && nietLeeg;
    bool eenMetUren = false;
    for (int d = 1; d <= kTijdwensDagen; ++d) {
        if (!CheckDagTijden(m_frames[static_cast<std::size_t>(d)], nietLeeg)) return false;
        // Empty days are allowed as long as one day has hours; a single invalid frame blocks the
        // import.
        eenMetUren = eenMetUren || nietLeeg;
    }
    return eenMetUren;
}

void CTijdwensImportDlgData::ReadDagInstellingen(CTijdwensDatabase& db) const {
    db.SetIedereDagGelijk(m_dagSoort == 0);
    db.SetAantalDagen(m_aantalDagen);
    for (int f = 0; f < 8; ++f) db.SetFrame(f, m_frames[static_cast<std::size_t>(f)]);
}
