#pragma once
// "Indelen mentorgroepen" as data: the subjects a mentor subject is chosen
// from, with the one that looks like it preselected, and what "Kies
// mentorvak" tells about the teachers of the chosen subject.

#include <string>
#include <vector>

#include "platform/UserInterface.h"

class CAfdeling;
class CDruv98Doc;
class CVak;
class DocLokCSOP;
class DocLokCSOPState;

// Every subject 1..count but the home-class subject, by subject number.
std::vector<const CVak*> MentorVakken(const CAfdeling& afd);
// The first name whose first three characters in capitals read "MEN"; -1
// when there is none.
int MentorVoorkeuze(const std::vector<std::string>& namen);
// For every line of vak with a teacher: that teacher, then every group of
// the other listed subjects that the same teacher takes. Empty when vak has
// no teacher.
std::string MentorTekst(const CAfdeling& afd, const DocLokCSOP& docenten,
                        const DocLokCSOPState& state, const std::vector<const CVak*>& vakken,
                        const CVak& vak);

// "Indelen mentorgroepen" (dialog 194).
struct CMentorDlgData : DialogData {
    static constexpr int kDialoog = 194;
    static constexpr int kBreedte = 482;
    static constexpr int kHoogte = 302;
    static constexpr const char* kTitel = "Indelen mentorgroepen";
    static constexpr const char* kKiesKnop = "Kies mentorvak";  // 1151
    static constexpr const char* kSluitenKnop = "Sluiten";      // 1 (OK)

    const char* Name() const override { return "CMentorDlg"; }

    // Fills the list from the document's department and preselects.
    void OnInitDialog();
    // The text for the selected subject, from the teacher solver's current
    // state; empty without a selection.
    std::string KiesMentorvakTekst() const;
    // Button 1151: that text in a message box; nothing without a selection.
    void OnKiesMentorvak();

    CDruv98Doc* m_doc = nullptr;
    std::vector<std::string> m_vakken;  // list box 1152
    std::vector<int> m_vakNummers;      // the subject number of each entry
    int m_selectie = -1;                // the selected entry, -1 for none
};
