#pragma once
// One record (line) of a KQC file, the timetable product's fixed-column text
// file. Columns count from 0; columns 0 and 1 hold the tag; fields are
// left-aligned and padded with blanks, and a value longer than its field is
// cut. Every record the program writes has exactly 30 columns, ';' in the
// last. The teacher and room placement reads its codes from the K records, the
// exchange reads and writes the whole file: both go through this layout.
//
// Where a reader takes less of a field than a writer writes (the student
// number, the first name, a coupling item), both widths are given.

#include <cstddef>
#include <string>
#include <string_view>

// The columns of one field: the first and how many.
struct KqcVeld {
    std::size_t van;
    std::size_t breedte;
};

class KqcRecord {
  public:
    static constexpr std::size_t kBreedte = 30;
    static constexpr char kAfsluiter = ';';

    // S0, S1, S2: the three records of a student, then one S51 per subject.
    static constexpr KqcVeld kS0Achternaam{2, 18};
    static constexpr KqcVeld kS0Nummer{20, 5};
    static constexpr KqcVeld kS0Geslacht{26, 1};  // "M" a boy, "W" a girl
    static constexpr KqcVeld kS1Stamklas{10, 5};
    static constexpr KqcVeld kS1Nummer{15, 14};
    static constexpr KqcVeld kS1NummerGelezen{15, 8};
    static constexpr KqcVeld kS2Voornaam{2, 27};
    static constexpr KqcVeld kS2VoornaamGelezen{2, 18};
    // The student's group (subject name and group character) and the
    // subject (its name followed by "*").
    static constexpr KqcVeld kS51Groep{3, 5};
    static constexpr KqcVeld kS51Vak{9, 5};
    // K0, K1, K2: a group's subject block.
    static constexpr KqcVeld kK0Groep{2, 5};
    static constexpr KqcVeld kK0Aantal{25, 3};
    static constexpr KqcVeld kK1Uren{3, 2};
    static constexpr KqcVeld kK1Maximum{8, 3};
    static constexpr KqcVeld kK2Docent{2, 5};
    static constexpr KqcVeld kK2Lokaal{7, 5};
    static constexpr KqcVeld kK2Klassikaal{22, 1};  // "1" class-wide, "0" a cluster subject
    // N0 opens a coupling block, its N5 records hold the coupled groups,
    // four items to a record.
    static constexpr KqcVeld kN0Nummer{2, 7};
    static constexpr KqcVeld kN0Uren{9, 2};
    static constexpr KqcVeld kN0Nul{11, 1};
    static constexpr int kN5Items = 4;
    // Item i (0..3) as written: 7 columns.
    static constexpr KqcVeld N5Item(int i) { return {2 + 7 * static_cast<std::size_t>(i), 7}; }
    // What the coupling reader takes of item i: its first five columns.
    static constexpr KqcVeld N5ItemGelezen(int i) {
        return {2 + 7 * static_cast<std::size_t>(i), 5};
    }

    KqcRecord() = default;
    // A record as read, of any length.
    explicit KqcRecord(std::string tekst) : m_tekst(std::move(tekst)) {}
    // A record to write: the tag, blanks and the closing ';' in column 29.
    static KqcRecord Nieuw(std::string_view tag);

    const std::string& Tekst() const { return m_tekst; }
    // Whether the record begins with tag: "K0", or "S5" for every subject
    // record of a student.
    bool HeeftTag(std::string_view tag) const;

    // The field as it stands; shorter, or empty, when the record ends in it.
    std::string Ruw(KqcVeld veld) const;
    // Without trailing blanks: how the readers take most fields.
    std::string Veld(KqcVeld veld) const;
    // Without blanks at either end.
    std::string Getrimd(KqcVeld veld) const;
    // Writes text into the field, padded with blanks or cut to its width; a
    // shorter record is first padded to the field's end. Nothing is written
    // from column 29 on, so the closing ';' stays (the fourth coupling item
    // loses its seventh column to it).
    void Zet(KqcVeld veld, std::string_view tekst);

  private:
    std::string m_tekst;
};

// A group as a KQC file names it: the subject's name followed by the group
// character of the line (or home-class number), "*" for none (0).
std::string KqcGroep(std::string_view vak, int lijn);

// The subject name and line of a group field: the last character is the
// group character, the rest the subject's name (possibly empty). The line is
// 0 unless the character gives 1..lijnen. False for an empty field.
bool SplitsKqcGroep(std::string_view groep, int lijnen, std::string& vak, int& lijn);
