#pragma once
// The timetable product's KQN file: comma-separated tagged lines, read whole
// into a list in file order. A line of a child kind belongs to the last line
// of its parent kind before it (a student's class line to the student, a
// lesson's teacher line to the lesson); five independent walks go over the
// lines of one tag, optionally only the children of one line.
//
// Lines are indices into the list, never pointers: a line that cannot be
// placed is left out and recorded among the remarks, and it never becomes the
// parent of a later line, so a child of a dropped line is dropped too, with
// its own remark.

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A set of names; std::string orders them byte by byte as unsigned values.
class CNaamBoom {
  public:
    // True when added, false when present already.
    bool Insert(const std::string& naam) { return m_namen.insert(naam).second; }
    bool Contains(const std::string& naam) const { return m_namen.count(naam) != 0; }
    bool Remove(const std::string& naam) { return m_namen.erase(naam) != 0; }
    void Clear() { m_namen.clear(); }
    bool IsEmpty() const { return m_namen.empty(); }
    std::size_t Size() const { return m_namen.size(); }
    // In ascending order.
    const std::set<std::string>& Namen() const { return m_namen; }

  private:
    std::set<std::string> m_namen;
};

// Removes one trailing '_', then a '_' before the last character of a name
// of more than two: EN_ -> EN, EN_1 -> EN1, E_N_ -> EN.
void CleanNaam(std::string& naam);
// Blanks (ASCII white space) removed at both ends, or at the end only.
std::string KqnTrim(std::string_view s);
std::string KqnTrimRechts(std::string_view s);

class CKqnBestand;

// One line, double quotes removed. Fields are split at commas and taken as
// they stand.
class CKqnRegel {
  public:
    CKqnRegel(std::string tekst, const CKqnBestand* bestand, int ouder)
        : m_tekst(std::move(tekst)), m_bestand(bestand), m_ouder(ouder) {}

    const std::string& Tekst() const { return m_tekst; }
    // The line is of kind tag: its text starts with it.
    bool IsSoort(std::string_view tag) const { return m_tekst.starts_with(tag); }
    // The index of the parent line, -1 when the kind has no parent.
    int Ouder() const { return m_ouder; }
    // Field n; empty when the line has n fields or fewer.
    std::string GetField(int n) const;
    // The atoi rule on field n; 0 for a missing field.
    int GetFieldInt(int n) const;
    // A choice line's subject name and group name, by the kind character at
    // position 2 and the file's set of class-wide subject names.
    void SplitVakGroep(std::string& vak, std::string& groep) const;

  private:
    std::string m_tekst;
    const CKqnBestand* m_bestand;
    int m_ouder;
};

class CKqnBestand {
  public:
    static constexpr int kNiveaus = 5;
    static constexpr int kParen = 8;
    static constexpr char kParentTags[kParen][4] = {"Su", "00T", "0U", "0U",
                                                    "0U", "0U",  "0U", "0U"};
    static constexpr char kChildTags[kParen][4] = {"Sw", "Su", "UN", "Uk", "Ul", "Ur", "US", "Uf"};

    explicit CKqnBestand(std::string pad = {});
    CKqnBestand(const CKqnBestand&) = delete;
    CKqnBestand& operator=(const CKqnBestand&) = delete;

    // Reads the file at the path (regular files only); false, with no lines,
    // when it cannot be read.
    bool Load();
    // The file's bytes: Windows-1252, lines ending in LF or CR LF, the last
    // one perhaps without an end, anything after a Ctrl-Z ignored.
    void LeesInhoud(std::string_view inhoud);
    // Links a line in, or drops it with a remark; its index, or -1.
    int AddRegel(std::string tekst);
    // The first pair whose child tag the text starts with; -1 when none.
    static int FindChildType(std::string_view tekst);

    int GetAantalRegels() const { return static_cast<int>(m_regels.size()); }
    const CKqnRegel& GetRegel(std::size_t i) const { return m_regels[i]; }

    // The walks. A level stands on a line (its index) or on none (-1).
    // SetFilter restarts a level: it walks the lines of the tag from the
    // line after ouder (from the start for -1), and with an ouder only while
    // they belong to it.
    void SetFilter(int niveau, std::string prefix, int ouder);
    bool FindNext(int niveau);
    int GetNode(int niveau) const { return m_niveaus[Niveau(niveau)].huidig; }
    const CKqnRegel& GetRegel(int niveau) const;

    // Field 1 of every line of the tag, in file order; cleaned for "00F".
    // Uses level 0 and leaves it at its end.
    std::vector<std::string> CollectField1(const std::string& tag);
    // The first "Su" line of a "00T" line (the next "Su" line, when it
    // belongs to it), found on level niveau; -1 when none.
    int EersteSu(int niveau, int student);

    // Set A: the subject names that the choice lines give without a group
    // character; set B: every subject name of the chosen classes.
    CNaamBoom m_klassikaal;
    CNaamBoom m_alleVakken;

    // Lines that were left out, one remark each.
    const std::vector<std::string>& Opmerkingen() const { return m_opmerkingen; }

  private:
    struct Niveau_ {
        int huidig = -1;
        int ouder = -1;
        std::string prefix;
    };
    static std::size_t Niveau(int n);

    std::string m_pad;
    std::vector<CKqnRegel> m_regels;
    std::array<Niveau_, kNiveaus> m_niveaus;
    std::array<int, kParen> m_laatsteOuder;
    std::vector<std::string> m_opmerkingen;
};
