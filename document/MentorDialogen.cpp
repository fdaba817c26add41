/*
 * Lists the subjects a mentor subject can be chosen from and reports what else its teachers teach.
 * OnInitDialog must run first: it fills the names and subject numbers and sets the selection.
 * KiesMentorvakTekst then turns the selection back into a subject and passes it, with the teacher
 * solver's current state, to MentorTekst, which compares teachers by their code.
 */
#include "document/MentorDialogen.h"

#include <cstddef>

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "model/Afdeling.h"
#include "model/TekstHulp.h"
#include "model/Vak.h"

namespace {

// The groups a teacher can take: the home classes of a class-wide subject,
// else the lines the subject is placed on.
std::vector<int> Groepen(const CAfdeling& afd, const CVak& vak) {
    std::vector<int> groepen;
    if (vak.IsKlassikaal()) {
        for (int k = 1; k <= afd.GetAantalStamklassen(); ++k) groepen.push_back(k);
    } else {
        for (int l = 1; l <= afd.GetAantalClusterlijnen(); ++l)
            if (vak.IsPlacedAt(l)) groepen.push_back(l);
    }
    return groepen;
}

}  // namespace

std::vector<const CVak*> MentorVakken(const CAfdeling& afd) {
    std::vector<const CVak*> vakken;
    for (int i = 1; i <= afd.GetAantalVakken(); ++i) {
        // A number without a subject is skipped, so an index in the result is not a subject
        // number.
        const CVak* v = afd.VindVakNummer(i);
        if (v && v != afd.m_stamVak) vakken.push_back(v);
    }
    return vakken;
}

int MentorVoorkeuze(const std::vector<std::string>& namen) {
    for (std::size_t i = 0; i < namen.size(); ++i) {
        // A name shorter than three characters gives a shorter kop and cannot match; "Mentoruur"
        // gives "MEN".
        std::string kop = namen[i].substr(0, 3);
        // Only ASCII letters can turn into "MEN".
        for (char& c : kop)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (kop == "MEN") return static_cast<int>(i);
    }
    return -1;
}

std::string MentorTekst(const CAfdeling& afd, const DocLokCSOP& docenten,
                        const DocLokCSOPState& state, const std::vector<const CVak*>& vakken,
                        const CVak& vak) {
    std::string tekst;
    int slot = 0;
    for (int l = 1; l <= afd.GetAantalClusterlijnen(); ++l) {
        if (!vak.IsPlacedAt(l)) continue;
        // Holder 0 means that this group has no teacher; the line is then left out of the text.
        const int h = docenten.FindHouder(vak.m_nummer, l, slot, state);
        if (h == 0) continue;
        const std::string& naam = docenten.GetHouder(h).m_code;
        tekst += "\nlijn " + IntToString(l) + ", docent " + naam + "\n";
        for (const CVak* w : vakken) {
            if (w == &vak) continue;
            for (int g : Groepen(afd, *w)) {
                const int hw = docenten.FindHouder(w->m_nummer, g, slot, state);
                // Codes are compared, not holder numbers, so two holders with the same code count
                // as one teacher.
                if (hw != 0 && docenten.GetHouder(hw).m_code == naam)
                    tekst += "\tvak " + w->m_naam + " lijn " + IntToString(g) + ", docent " + naam +
                             "\n";
            }
        }
    }
    return tekst;
}

void CMentorDlgData::OnInitDialog() {
    // Cleared before the document is tested, so that without a document no old entries or
    // selection remain.
    m_vakken.clear();
    m_vakNummers.clear();
    m_selectie = -1;
    if (!m_doc) return;
    for (const CVak* v : MentorVakken(m_doc->GetAfdeling())) {
        // The two lists are filled together: entry i of one belongs to entry i of the other.
        m_vakken.push_back(v->m_naam);
        m_vakNummers.push_back(v->m_nummer);
    }
    m_selectie = MentorVoorkeuze(m_vakken);
}

std::string CMentorDlgData::KiesMentorvakTekst() const {
    if (!m_doc || m_selectie < 0 || static_cast<std::size_t>(m_selectie) >= m_vakNummers.size())
        return {};
    const CAfdeling& afd = m_doc->GetAfdeling();
    // Looked up afresh by number, since the list holds no pointers into the department. A subject
    // that no longer exists gives the empty text.
    const CVak* vak = afd.VindVakNummer(m_vakNummers[static_cast<std::size_t>(m_selectie)]);
    const DocLokCSOP& docenten = m_doc->GetDocenten();
    const DocLokCSOPState* state = docenten.GetDocLokCurrent();
    if (!vak || !state) return {};
    return MentorTekst(afd, docenten, *state, MentorVakken(afd), *vak);
}

void CMentorDlgData::OnKiesMentorvak() {
    // Tested here as well, because the empty text alone would still open a message box.
    if (!m_doc || m_selectie < 0 || static_cast<std::size_t>(m_selectie) >= m_vakNummers.size())
        return;
    TheUserInterface().ShowMessage(KiesMentorvakTekst());
}
