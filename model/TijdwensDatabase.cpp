/*
 * Loads the teachers' time wishes from a text file, keeps them in memory with fast look-up by
 * name, and writes them back. A read goes from the path to the open file to Lees, which stores
 * values in the members while it parses; any failure therefore ends in LeegNaFout, so that no
 * half-read file stays behind. The state is raised only after the whole file has been accepted.
 * The raw frames table and the day frames in force are separate: the table must be checked and
 * then applied before it has effect.
 */
#include "model/TijdwensDatabase.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "model/FileErrorText.h"
#include "model/TekstBestand.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"
#include "platform/TextFile.h"
#include "platform/UserInterface.h"

// The file, one item per line:
//   1      "1" when the wishes are active, else "0"
//   2      "1" when every day is the same, else "0"
//   3, 4   the last KQU and KQN file
//   5      the level (1129..1131)
//   6      the number of days (1..7)
//   7..14  frame 0 (every day) and frames 1..7 as SO,EO,SM,EM
//   15     the number of teacher lines
//   16..   name,day1,...,day7
// Lines end in CR LF; trailing white space is ignored on reading, and so are
// empty lines among the teacher lines.

namespace {

constexpr char kNietIngelezen[] = "\nDe tijdwensen database is niet ingelezen.";
constexpr char kNietWeggeschreven[] = "\nDe tijdwensen database is niet weggeschreven.";

// On a text of nothing but white space the search gives npos, and npos + 1 wraps to 0, so the
// whole string is erased.
void TrimRight(std::string& s) {
    s.erase(s.find_last_not_of(" \t\n\v\f\r") + 1);
}

std::string OpenFout(const std::string& path, int errorNumber, const char* slot) {
    return "Probleem openen database " + path + "\nOS foutmelding " + IntToString(errorNumber) +
           "\n" + FileErrorText(errorNumber) + slot;
}

// A path that would break the line structure of the file is not kept: it is
// only the proposal of the import dialog.
std::string PadRegel(const std::string& path) {
    // A refused path still yields an empty line, so the header lines after it keep their places
    // for the reader.
    return path.find_first_of("\r\n\x1A") == std::string::npos ? path : std::string();
}

std::string FrameRegel(const CTijdwensDatabase::Frame& f) {
    return IntToString(f[0]) + "," + IntToString(f[1]) + "," + IntToString(f[2]) + "," +
           IntToString(f[3]);
}

}  // namespace

void CTijdwensDatabase::ReadIniSettings(const IniFile& ini) {
    std::string path = ini.GetString("TIJDWENSEN", "DATABASE", {}, 259);
    if (path.empty()) {
        path = ProgramPaths::VdbPath();
    } else if (path.front() != '/') {
        // Relative to the INI file, not to wherever the program was started.
        const auto slash = ini.path().rfind('/');
        // With the INI file /a/b/x.ini the name w.vdb becomes /a/b/w.vdb. An INI path without a
        // slash leaves the name as it is.
        if (slash != std::string::npos) path = ini.path().substr(0, slash + 1) + path;
    }
    m_path = std::move(path);
    m_toonMeldingen = ini.GetInt("TIJDWENSEN", "TOONMELDING", 0) != 0;
}

void CTijdwensDatabase::Meld(const std::string& text) const {
    TheUserInterface().ShowMessage(text);
}

bool CTijdwensDatabase::ReadDatabase() {
    if (m_toonMeldingen) Meld(m_path);
    m_state = kGeen;
    TextFile file;
    if (m_path.empty() || !file.Open(m_path, TextFile::Mode::Read)) {
        // An empty path is never opened, so the file has no error of its own to report and ENOENT
        // stands in.
        const int err = m_path.empty() ? ENOENT : file.errorNumber();
        LeegNaFout();
        if (m_toonMeldingen) Meld(OpenFout(m_path, err, kNietIngelezen));
        return false;
    }
    return ReadDatabase(file);
}

bool CTijdwensDatabase::ReadDatabase(TextFile& file) {
    m_state = kGeen;
    // A read replaces whatever the database held.
    Clear();
    std::string fout;
    bool actief = false;
    // To Lees a failing read looks like a missing line. When the file itself failed, its system
    // error therefore replaces the format message that Lees may have made.
    if (!file.IsOpen() || !Lees(file, actief, fout) || file.failed()) {
        if (!file.IsOpen() || file.failed())
            fout = OpenFout(m_path, file.IsOpen() ? file.errorNumber() : EBADF, kNietIngelezen);
        LeegNaFout();
        if (m_toonMeldingen) Meld(fout);
        return false;
    }
    if (m_toonMeldingen) Meld("Database ingelezen");
    m_namenGewijzigd = true;
    m_state = actief ? kActief : kNietActief;
    return true;
}

// Returns false with the reason in fout, except when reading breaks off among the teacher lines:
// then fout stays empty and the caller builds the text from the file's error.
bool CTijdwensDatabase::Lees(TextFile& file, bool& actief, std::string& fout) {
    int regelNummer = 0;
    auto volgende = [&](std::string& line) {
        if (!file.ReadLine(line)) return false;
        // Counts the empty lines that are skipped later as well, so a reported number is the
        // line's place in the file; the first teacher line is 16.
        ++regelNummer;
        TrimRight(line);
        return true;
    };
    const std::string kop = "Probleem lezen bestand " + m_path + "\n";

    static constexpr const char* kKopRegels[6] = {
        "Tijdwensen aktief\n", "Simpel/Complex\n", "Laatste KQU\n",
        "Laatste KQN\n",       "Niveau\n",         "Aantal dagen\n"};
    std::string regels[6];
    for (int i = 0; i < 6; ++i) {
        if (!volgende(regels[i])) {
            fout = kop + kKopRegels[i];
            return false;
        }
    }
    actief = regels[0] == "1";
    m_iedereDagGelijk = regels[1] == "1";
    m_laatsteKqu = regels[2];
    m_laatsteKqn = regels[3];
    // Text without digits gives 0 and fails the range check below, so a garbled level needs no
    // test of its own.
    m_niveau = StringToInt(regels[4]);
    if (m_niveau < kDagNiveau || m_niveau > kUurNiveau) {
        fout = kop + kKopRegels[4];
        return false;
    }
    m_aantalDagen = StringToInt(regels[5]);
    if (m_aantalDagen < 1 || m_aantalDagen > kTijdwensDagen) {
        // Only the frame of every day uses the number of days.
        m_aantalDagen = 0;
        if (m_iedereDagGelijk) {
            fout = kop + kKopRegels[5];
            return false;
        }
    }

    std::string line;
    for (int f = 0; f < static_cast<int>(m_frames.size()); ++f) {
        volgende(line);  // a missing line is an empty one: no fields
        // All eight frames need four fields, also the ones the chosen day mode does not use; their
        // values are judged afterwards by CheckDagIndelingen.
        const CVeldSplitser velden(line, ',');
        if (velden.GetCount() != 4) {
            fout = kop + "SoEoSmEm " + IntToString(f) + "\n";
            return false;
        }
        for (int k = 0; k < 4; ++k) m_frames[f][k] = StringToInt(velden.GetField(k));
    }
    if (!CheckDagIndelingen()) {
        fout = "Er is een probleem met de ochtend / middag verdeling in bestand " + m_path + "\n";
        return false;
    }
    // Done before the first teacher record is made, since the records are given a pointer to these
    // day frames.
    ApplyDagIndelingen();

    if (!volgende(line)) {
        fout = kop + "Aantal docenten\n";
        return false;
    }
    m_docentAantal = StringToInt(line);

    int gelezen = 0;
    while (volgende(line)) {
        // A stray empty line, say at the end of a hand-edited file, is no teacher.
        if (line.empty()) continue;
        const CVeldSplitser velden(line, ',');
        // Name plus seven days makes eight fields, so a day without wishes still needs its comma.
        if (velden.GetCount() != 1 + kTijdwensDagen) {
            fout = kop + "Regel " + IntToString(regelNummer) + "\n";
            return false;
        }
        const std::string naam = velden.GetField(0);
        AddNaam(naam);
        CDocentTijdwens& docent = FindOrAddDocent(naam);
        for (int d = 0; d < kTijdwensDagen; ++d) docent.GetDag(d).Set(velden.GetField(d + 1));
        // Counts lines, not records: two adjacent lines of one teacher share a record but count as
        // two, just as in the number the file gives.
        ++gelezen;
    }
    // ReadLine also returns false on an error. Testing that first keeps a broken read from being
    // reported as a wrong number of teachers.
    if (file.failed()) return false;
    if (gelezen != m_docentAantal) {
        fout = kop + "Aantal docenten klopt niet\n";
        return false;
    }
    return true;
}

// Clear leaves the header values alone, and Lees may have set some of them before it failed, so
// they go back to their defaults here. The path and the message setting stay, as the failure
// message still needs them.
void CTijdwensDatabase::LeegNaFout() {
    Clear();
    m_iedereDagGelijk = true;
    m_niveau = kDagNiveau;
    m_aantalDagen = 0;
    m_frames = {};
    m_docentAantal = 0;
    m_laatsteKqu.clear();
    m_laatsteKqn.clear();
}

bool CTijdwensDatabase::WriteDatabase(ByteSink& sink) const {
    TextFile file(sink);
    // The chain stops at the first line that cannot be written, and ok carries that failure past
    // the frames and the teachers.
    bool ok = file.WriteLine(m_state == kActief ? "1" : "0") &&
              file.WriteLine(m_iedereDagGelijk ? "1" : "0") &&
              file.WriteLine(PadRegel(m_laatsteKqu)) && file.WriteLine(PadRegel(m_laatsteKqn)) &&
              file.WriteLine(IntToString(m_niveau)) && file.WriteLine(IntToString(m_aantalDagen));
    for (const Frame& f : m_frames) ok = ok && file.WriteLine(FrameRegel(f));
    // The count the reader checks is the number of lines that follow, whatever
    // the count field says after the records were changed.
    ok = ok && file.WriteLine(IntToString(GetDocentCount()));
    for (const auto& docent : m_docenten) {
        if (!ok) break;
        std::string regel = CleanDocentNaam(docent->GetNaam());
        // A comma before each of the seven days gives the eight fields that Lees demands.
        for (int d = 0; d < kTijdwensDagen; ++d) regel += "," + docent->GetDag(d).Get();
        ok = file.WriteLine(regel);
    }
    return ok && !file.failed();
}

bool CTijdwensDatabase::WriteDatabase() {
    // With no wishes there is nothing to save, which counts as success and leaves an existing file
    // untouched.
    if (m_state == kGeen) return true;
    int err = ENOENT;
    bool ok = false;
    if (!m_path.empty()) {
        AtomicFile file(m_path);
        // Commit comes last in the chain, so the old file is replaced only when every line has
        // been written.
        ok = file.IsOpen() && WriteDatabase(file) && file.Commit();
        if (!ok) {
            // Taken before Discard, so that cleaning up cannot change the reported cause.
            err = file.errorNumber();
            file.Discard();
        }
    }
    if (!ok) {
        // Shown whatever the message setting: the wishes would be lost unseen.
        TheUserInterface().ShowMessage(OpenFout(m_path, err, kNietWeggeschreven),
                                       MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    if (m_toonMeldingen) Meld("Database is weggeschreven");
    return true;
}

CDocentTijdwens& CTijdwensDatabase::FindOrAddDocent(std::string_view naam) {
    const std::string schoon = CleanDocentNaam(naam);
    if (!m_docenten.empty() && DocentNaamGelijk(m_docenten.back()->GetNaam(), schoon))
        return *m_docenten.back();
    // The size is the index the new record is about to get, so this must precede the push_back.
    // try_emplace keeps an existing entry: after the names A, B, a there are three records, and
    // FindDocent("a") still gives record 0.
    m_eersteDocent.try_emplace(DocentNaamSleutel(schoon), m_docenten.size());
    // Records are held by pointer, so references handed out earlier stay valid when the vector
    // grows.
    m_docenten.push_back(std::make_unique<CDocentTijdwens>(&m_dagIndelingen, schoon));
    return *m_docenten.back();
}

const CDocentTijdwens* CTijdwensDatabase::FindDocent(std::string_view naam) const {
    const auto it = m_eersteDocent.find(DocentNaamSleutel(CleanDocentNaam(naam)));
    return it == m_eersteDocent.end() ? nullptr : m_docenten[it->second].get();
}

CDocentTijdwens* CTijdwensDatabase::FindDocent(std::string_view naam) {
    return const_cast<CDocentTijdwens*>(std::as_const(*this).FindDocent(naam));
}

void CTijdwensDatabase::AddNaam(std::string_view naam) {
    std::string schoon = CleanDocentNaam(naam);
    // The set takes a copy, so the text can still be moved into the list, which keeps the names in
    // order of first appearance.
    if (m_namenIndex.insert(schoon).second) m_namen.push_back(std::move(schoon));
}

// The indexes must be emptied together with their lists, as m_eersteDocent holds positions in
// m_docenten. The frames table, level and file names are kept.
void CTijdwensDatabase::Clear() {
    m_namen.clear();
    m_namenIndex.clear();
    m_docenten.clear();
    m_eersteDocent.clear();
    m_dagIndelingen = {};
    m_state = kGeen;
}

void CTijdwensDatabase::ResetMarks() {
    for (auto& docent : m_docenten) docent->SetMark(0);
}

void CTijdwensDatabase::ComputeCounts() {
    for (auto& docent : m_docenten) docent->ComputeCounts();
}

// Requires hours 0..24 with SO <= EO <= SM <= EM, where an afternoon of 0,0 means none. So
// 8,12,13,17 and 8,12,0,0 pass, and 0,0,13,17 is a day with only an afternoon. 0,12,13,17 is
// refused because a morning may not start at 0. All zeros is valid too, but leaves nietLeeg false.
bool CTijdwensDatabase::CheckDagIndeling(const Frame& frame, bool& nietLeeg) {
    nietLeeg = false;
    for (int v : frame)
        if (v < 0 || v > 24) return false;
    const auto [so, eo, sm, em] = frame;
    if (so == 0 && eo == 0 && sm == 0 && em == 0) return true;
    if (so == 0 && eo != 0) return false;
    if (eo >= so && ((sm == 0 && em == 0) || (sm >= eo && em >= sm))) {
        nietLeeg = true;
        return true;
    }
    return false;
}

bool CTijdwensDatabase::CheckDagIndelingen() const {
    bool nietLeeg = false;
    // The left side must run first, because it sets the nietLeeg that the right side reads.
    if (m_iedereDagGelijk) return CheckDagIndeling(m_frames[0], nietLeeg) && nietLeeg;
    bool ergensUren = false;
    for (int f = 1; f <= kTijdwensDagen; ++f) {
        if (!CheckDagIndeling(m_frames[f], nietLeeg)) return false;
        ergensUren = ergensUren || nietLeeg;
    }
    return ergensUren;
}

void CTijdwensDatabase::ApplyDagIndelingen() {
    // The setter accepts any number, so it is limited here before use.
    const int dagen = std::clamp(m_aantalDagen, 0, kTijdwensDagen);
    for (int d = 0; d < kTijdwensDagen; ++d) {
        // With every day the same and 5 days, days 0..4 get frame 0 and days 5 and 6 get zeros.
        // Otherwise day d takes frame d + 1, since frame 0 is not a weekday.
        const Frame& f = m_iedereDagGelijk ? (d < dagen ? m_frames[0] : Frame{}) : m_frames[d + 1];
        m_dagIndelingen[d].Set(f[0], f[1], f[2], f[3]);
    }
}
