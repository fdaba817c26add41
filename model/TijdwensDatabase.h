#pragma once
// The teachers' time wishes with the school's day frames and the level at
// which the teacher placement honours them. One per program: read from its
// file at start-up, filled by the imports, written back at exit.
//
// State: 0 no time wishes, 1 present but not active, 2 present and active.
// Only state 2 makes anything honour the wishes.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/DocentTijdwens.h"

class ByteSink;
class IniFile;
class TextFile;

class CTijdwensDatabase {
  public:
    // The radio ids of the levels.
    static constexpr int kDagNiveau = 1129;
    static constexpr int kDagdeelNiveau = 1130;
    static constexpr int kUurNiveau = 1131;

    static constexpr int kGeen = 0;
    static constexpr int kNietActief = 1;
    static constexpr int kActief = 2;

    using Frame = std::array<int, 4>;  // SO, EO, SM, EM

    CTijdwensDatabase() = default;
    // The records point at this object's day frames.
    CTijdwensDatabase(const CTijdwensDatabase&) = delete;
    CTijdwensDatabase& operator=(const CTijdwensDatabase&) = delete;

    // Section TIJDWENSEN: DATABASE names the file (a relative name counts from
    // the INI file's folder), else the program's own VDB file; TOONMELDING
    // switches the messages on.
    void ReadIniSettings(const IniFile& ini);

    // Reads the file at GetPath(). On any failure the database is emptied
    // (state 0) and the failure is shown only with the messages on. False on
    // failure.
    bool ReadDatabase();
    // The same from an open file; the messages name GetPath().
    bool ReadDatabase(TextFile& file);

    // Replaces the file at GetPath() atomically; nothing is written in state
    // 0. A failure is always shown and leaves the old file whole. False on
    // failure.
    bool WriteDatabase();
    // The file's bytes into sink; false when the sink failed.
    bool WriteDatabase(ByteSink& sink) const;

    int GetState() const { return m_state; }
    void SetActive(bool active) { m_state = active ? kActief : kNietActief; }

    // The last record when its name is equal without regard to case, else a
    // new record appended. Only the last record is compared, so a teacher's
    // lines must follow each other.
    CDocentTijdwens& FindOrAddDocent(std::string_view naam);
    // The first record of that name without regard to case, or nullptr.
    CDocentTijdwens* FindDocent(std::string_view naam);
    const CDocentTijdwens* FindDocent(std::string_view naam) const;
    int GetDocentCount() const { return static_cast<int>(m_docenten.size()); }
    CDocentTijdwens& GetDocent(int i) { return *m_docenten.at(static_cast<std::size_t>(i)); }
    const CDocentTijdwens& GetDocent(int i) const {
        return *m_docenten.at(static_cast<std::size_t>(i));
    }

    // Appends the name unless it is there already (case-sensitive).
    void AddNaam(std::string_view naam);
    const std::vector<std::string>& GetNamen() const { return m_namen; }

    // No names, no records, the day frames zero, state 0.
    void Clear();
    void ResetMarks();
    void ComputeCounts();

    // Whether frame holds values the file may hold; nietLeeg tells whether it
    // has hours.
    static bool CheckDagIndeling(const Frame& frame, bool& nietLeeg);
    // Every day the same: frame 0 valid with hours. Otherwise frames 1..7 all
    // valid and at least one with hours.
    bool CheckDagIndelingen() const;
    // The frames table into the day frames: frame 0 for the first
    // GetAantalDagen() days when every day is the same, else frame d for day d.
    void ApplyDagIndelingen();

    // The day frames in force, Monday (0) to Sunday (6).
    const CDagIndelingen& GetDagIndelingen() const { return m_dagIndelingen; }
    CDagIndeling& GetDagIndeling(int dag) {
        return m_dagIndelingen.at(static_cast<std::size_t>(dag));
    }
    const CDagIndeling& GetDagIndeling(int dag) const {
        return m_dagIndelingen.at(static_cast<std::size_t>(dag));
    }

    // The frames as entered or read: 0 every day, 1..7 Monday..Sunday.
    const Frame& GetFrame(int frame) const { return m_frames.at(static_cast<std::size_t>(frame)); }
    void SetFrame(int frame, const Frame& value) {
        m_frames.at(static_cast<std::size_t>(frame)) = value;
    }

    bool IsIedereDagGelijk() const { return m_iedereDagGelijk; }
    void SetIedereDagGelijk(bool gelijk) { m_iedereDagGelijk = gelijk; }
    int GetNiveau() const { return m_niveau; }
    void SetNiveau(int niveau) { m_niveau = niveau; }
    int GetAantalDagen() const { return m_aantalDagen; }
    void SetAantalDagen(int dagen) { m_aantalDagen = dagen; }
    // The number of teacher lines the file gave, or the records an import made.
    int GetDocentAantal() const { return m_docentAantal; }
    void SetDocentAantal(int aantal) { m_docentAantal = aantal; }
    bool IsNamenGewijzigd() const { return m_namenGewijzigd; }
    void SetNamenGewijzigd(bool gewijzigd) { m_namenGewijzigd = gewijzigd; }

    const std::string& GetPath() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }
    bool GetToonMeldingen() const { return m_toonMeldingen; }
    void SetToonMeldingen(bool toon) { m_toonMeldingen = toon; }
    const std::string& GetLaatsteKqu() const { return m_laatsteKqu; }
    void SetLaatsteKqu(std::string path) { m_laatsteKqu = std::move(path); }
    const std::string& GetLaatsteKqn() const { return m_laatsteKqn; }
    void SetLaatsteKqn(std::string path) { m_laatsteKqn = std::move(path); }

  private:
    bool Lees(TextFile& file, bool& actief, std::string& fout);
    void LeegNaFout();
    void Meld(const std::string& text) const;

    CDagIndelingen m_dagIndelingen{};
    std::vector<std::unique_ptr<CDocentTijdwens>> m_docenten;
    std::vector<std::string> m_namen;
    // Indexes, so that a database of many teachers reads in linear time: the
    // first record of each DocentNaamSleutel, and the names in m_namen.
    std::unordered_map<std::string, std::size_t> m_eersteDocent;
    std::unordered_set<std::string> m_namenIndex;
    bool m_iedereDagGelijk = true;
    int m_niveau = kDagNiveau;
    int m_aantalDagen = 0;
    std::array<Frame, 8> m_frames{};
    int m_docentAantal = 0;
    bool m_namenGewijzigd = false;
    std::string m_path;
    bool m_toonMeldingen = false;
    std::string m_laatsteKqu;
    std::string m_laatsteKqn;
    int m_state = kGeen;
};
