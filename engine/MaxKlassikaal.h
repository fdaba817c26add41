#pragma once
// "Maximaal Klassikaal": makes as many cluster groups as possible identical to
// home classes. A group of a subject on a line is linked (identiek) to a home
// class, so that the class's students take that group; every group left
// unlinked costs its weight. The search runs in cycles ("rondes") over sets of
// such links, keeping the set with the lowest department cost plus the
// weights of the unlinked groups, until the planner presses Escape (or the
// context's stop comes); then the best set goes into the department.
//
//     CMaxKlassikaal mk(afdeling, groepGewichten, vakGewichten, 1000);
//     if (std::string fout = mk.Check(); !fout.empty()) { show it; return; }
//     mk.Run(CRunContext(random, clock));   // until Escape; the best links are then in place
//     // the destructor writes the weights back into the two name lists
//
// Runs on the user-interface thread; nobody else touches the department
// meanwhile. Escape is polled through TheUserInterface().IsEscapePressed().

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Indeler.h"
#include "model/VoortgangMelder.h"

class CAfdeling;
class CNaamLijst;
class CRunContext;
class CVak;

// What the search needs of its document.
class MaxKlassikaalDocument {
  public:
    virtual ~MaxKlassikaalDocument() = default;
    // A class-wide link was made or removed: the rest-cluster plan is stale
    // and the class-wide links of the document have changed.
    virtual void KlassikaalGewijzigd() = 0;
    // The document's assignment of all students, after the best links are in.
    virtual void AssignAllLeerlingen() = 0;
};

// One candidate group: a subject on a line it is placed on.
struct CMkGroep {
    CVak* m_vak = nullptr;
    int m_lijn = 0;
    // What leaving the group unlinked costs.
    std::int32_t m_gewicht = 0;
};

// One subject with its groups; the home-class subject's record comes first.
struct CMkVak {
    CVak* m_vak = nullptr;
    std::vector<CMkGroep> m_groepen;
    // The subject's weight in the subject list when the search was made;
    // written back for a subject that has no groups to average.
    std::optional<std::int32_t> m_lijstGewicht;
};

// One move: link group m_groep of record m_vak to home class m_stamklas
// (0-based, line m_stamklas + 1 of the home-class subject).
struct CMkZet {
    int m_vak = 0;
    int m_groep = 0;
    int m_stamklas = 0;
    double m_kosten = 0.0;
    double m_random = 0.0;

    double Sleutel() const { return m_kosten + m_random; }
};

class CMaxKlassikaal : public CVoortgangMelder {
  public:
    static constexpr double kGeenOplossing = 1.0e200;

    // groepGewichten: the document's weights by subject name + line character;
    // vakGewichten: by subject name. Both stay the caller's; the destructor
    // writes them again.
    CMaxKlassikaal(CAfdeling& afdeling, CNaamLijst& groepGewichten, CNaamLijst& vakGewichten,
                   std::int32_t defaultGewicht, MaxKlassikaalDocument* document = nullptr);
    ~CMaxKlassikaal() override;

    CMaxKlassikaal(const CMaxKlassikaal&) = delete;
    CMaxKlassikaal& operator=(const CMaxKlassikaal&) = delete;

    // Empty when the search can start, else the text to show.
    std::string Check() const;
    // The department's current cost plus the weights of the unlinked groups
    // (every record but the home-class one). Lower is better.
    double Kwaliteit() const;

    // Adds the link of the move; false (and nothing changed) when it is
    // already there or the link table is full.
    bool ApplyZet(const CMkZet& zet);
    // Removes it; false when it is not there.
    bool UndoZet(const CMkZet& zet);
    // Every group linked to a home class is unlinked.
    void VerwijderAlle();
    // The search, until Escape or ctx's stop (which ends the trial
    // assignments too); then the best links found are put in and every
    // student is assigned, to the end.
    void Run(const CRunContext& ctx);
    // The department's option "Gebruik turbo".
    void SetTurbo(bool turbo);
    // The trials' assignments keep the counts of the packages a trial's link
    // leaves alone (on by default; off counts every package at every trial,
    // with the same outcome).
    void ZetTellingenBewaren(bool aan) { m_tellingenBewaren = aan; }

    // Empties both name lists and writes every group's and every subject's
    // weight (the average of its groups) into them. The destructor calls it.
    void BewaarGewichten();

    CAfdeling& GetAfdeling() const { return m_afd; }
    const std::vector<CMkVak>& GetVakken() const { return m_vakken; }
    std::vector<CMkVak>& GetVakken() { return m_vakken; }
    // Subject name followed by the line's character.
    static std::string GroepNaam(const CMkGroep& groep);
    // The home-class line the group is linked to; 0 when none.
    int GetStamLijn(const CMkGroep& groep) const;

    // Figures of the last run.
    double GetBesteKwaliteit() const { return m_besteKwaliteit; }
    const std::vector<CMkZet>& GetBesteLijst() const { return m_besteLijst; }
    int GetRonde() const { return m_ronde; }
    int GetVerbeteringenRun() const { return m_verbeteringenRun; }

    // The settings dialog's factors.
    std::int32_t m_grondigheid = 2;
    std::int32_t m_randomizer = 20;
    std::int32_t m_timeOutMetOplossing = 3;
    std::int32_t m_timeOutZonderOplossing = 5;

  private:
    struct Lopend;

    const CMkGroep& Groep(const CMkZet& zet) const;
    double RandomTerm();
    // Escape or the run's stop; once seen it stays seen for the run.
    bool IsGestopt();
    // The cycle's time-out test; sets the flag when the cycle must end.
    bool IsTijdOver();
    // Sorts and assigns; false when the stop cut the assignment short.
    bool Indelen(CIndeler& indeler);
    void Zoek(std::vector<CMkZet>& kandidaten);
    // Takes the evaluated candidates below the bound in order, each followed
    // by the search over the later ones.
    void Neem(std::vector<CMkZet>& kandidaten, double grens);
    void MeldVerbetering();

    CAfdeling& m_afd;
    CNaamLijst& m_groepGewichten;
    CNaamLijst& m_vakGewichten;
    std::int32_t m_defaultGewicht;
    MaxKlassikaalDocument* m_document;
    // Of the run in progress (nullptr outside Run): its context and the
    // assignment engines of the trials, which stop with it, and of the
    // closing assignments, which run whole.
    Lopend* m_run = nullptr;

    std::vector<CMkVak> m_vakken;
    std::vector<CMkZet> m_huidigeLijst;
    std::vector<CMkZet> m_besteLijst;
    double m_besteKwaliteit = kGeenOplossing;

    std::int64_t m_runStart = 0;
    std::int64_t m_rondeStart = 0;
    std::int64_t m_eersteVerbetering = 0;
    std::int64_t m_laatsteVerbetering = 0;
    int m_verbeteringenRonde = 0;
    int m_verbeteringenRun = 0;
    int m_ronde = 0;
    bool m_gestopt = false;
    bool m_timeOut = false;
    bool m_tabelVolGemeld = false;
    bool m_tellingenBewaren = true;
};

// The refusal of the command before any search: the class cluster is to be
// made, or the home classes follow a subject. Empty when neither.
std::string MaxKlassikaalNietMogelijk(const CAfdeling& afdeling);
