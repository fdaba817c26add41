#pragma once
// One teacher's time wishes: per day of the week a text of one character per
// hour, '0' available, '1' a wish (the teacher prefers not to teach), 'X'
// outside the day; and the day frames that say which hours form the morning
// and the afternoon.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The frame of one day: first and last hour of the morning (SO, EO) and of the
// afternoon (SM, EM), hours counted from 1, 0 for none.
class CDagIndeling {
  public:
    void Set(int so, int eo, int sm, int em);
    int GetSO() const { return m_so; }
    int GetEO() const { return m_eo; }
    int GetSM() const { return m_sm; }
    int GetEM() const { return m_em; }

    // EO - SO + 1 when SO or EO is set, else 0.
    int GetOchtendUren() const;
    // EM - SM + 1 when SM or EM is set, else 0.
    int GetMiddagUren() const;
    // (EO - SO, plus 1 when both are set) + (EM - SM, plus 1 when both are set).
    int GetUren() const;

  private:
    int m_so = 0;
    int m_eo = 0;
    int m_sm = 0;
    int m_em = 0;
};

inline constexpr int kTijdwensDagen = 7;
using CDagIndelingen = std::array<CDagIndeling, kTijdwensDagen>;

// One day's wishes. The text always holds exactly kUren characters of '0',
// '1' and 'X', whatever it is given, so every index 0..24 can be read.
class CDagWensen {
  public:
    static constexpr int kUren = 25;

    CDagWensen() : m_wensen(kUren, '0') {}

    const std::string& Get() const { return m_wensen; }
    // A short text is filled up with 'X' (hours outside the day), a long one
    // is cut, and any character other than '0', '1' and 'X' counts as '0'.
    void Set(std::string_view wensen);
    // 'X' for an index outside the day text.
    char GetUur(int index) const;
    // Indices outside 0..24 are ignored.
    void SetUur(int index, char c);

    static std::string Normalize(std::string_view wensen);

  private:
    std::string m_wensen;
};

// A teacher's name as the database keeps it: its file separates fields with
// commas and reads line by line, so a comma becomes ';' and a control
// character a blank.
std::string CleanDocentNaam(std::string_view naam);

// Equal names without regard to case (Windows-1252 letters).
bool DocentNaamGelijk(std::string_view a, std::string_view b);
// The name with its letters folded as DocentNaamGelijk compares them: two
// names are equal exactly when their keys are, so the keys can index them.
std::string DocentNaamSleutel(std::string_view naam);

class CDocentTijdwens {
  public:
    // dagIndelingen (not owned) is the database's; without it the counts are
    // -1. The hours after each day's last hour become 'X'.
    explicit CDocentTijdwens(const CDagIndelingen* dagIndelingen, std::string_view naam = {});

    const std::string& GetNaam() const { return m_naam; }
    const CDagIndelingen* GetDagIndelingen() const { return m_dagIndelingen; }

    // Days 0..6, Monday first.
    CDagWensen& GetDag(int dag) { return m_dagen.at(static_cast<std::size_t>(dag)); }
    const CDagWensen& GetDag(int dag) const { return m_dagen.at(static_cast<std::size_t>(dag)); }

    int GetConflict() const { return m_conflict; }
    void SetConflict(int conflict) { m_conflict = conflict; }
    int GetMark() const { return m_mark; }
    void SetMark(int mark) { m_mark = mark; }

    // Free half-days: the morning or afternoon of a day that holds a '0'.
    int CountHalfDays() const;
    // Days whose text holds a '0'.
    int CountDays() const;
    // '0' characters over the whole week.
    int CountHours() const;

    // Stores the three counts for GetVrije...
    void ComputeCounts();
    int GetVrijeHalveDagen() const { return m_halveDagen; }
    int GetVrijeDagen() const { return m_vrijeDagen; }
    int GetVrijeUren() const { return m_vrijeUren; }

    // Takes over every wish of other; a wish both hold sets the conflict.
    void Merge(const CDocentTijdwens& other);

  private:
    std::string m_naam;
    std::array<CDagWensen, kTijdwensDagen> m_dagen;
    int m_conflict = 0;
    const CDagIndelingen* m_dagIndelingen;
    int m_mark = 0;
    int m_halveDagen = 0;
    int m_vrijeDagen = 0;
    int m_vrijeUren = 0;
};
