#pragma once
// The teacher and room placement: which teacher (or, in the document's second
// instance, which room) takes which group of each subject. Every holder has a
// list of subject slots; the solver gives the groups of every subject to the
// slots of that subject so that every group has one holder, no holder takes
// two groups that can meet at the same time, fixed codes are kept and, with
// the time-wish database active, the teachers' wishes are met.
//
// The search variables are the subjects in slot order (1 .. the number of
// subjects); a subject's value is the distribution of its groups over its
// holder slots. The cost is always 0.0, so the search ends at the first
// complete consistent assignment.
//
// Threads: the placement runs on the thread that calls it (the user-interface
// thread for the document's commands, the worker inside the scheme maker).
// Escape is polled only where the caller switches it on (SetEscapePollen);
// the stop of the context a placement is given (the run controller's, on the
// worker) ends its search and its quick assignment.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DocLokHouder.h"
#include "engine/SOP.h"
#include "model/DocentTijdwens.h"

class ArchiveReader;
class ArchiveWriter;
class CAfdeling;
class CRunContext;
class CTijdwensDatabase;
class CVak;
class Random;
class TextFile;

// The groups' compatibility as the rest-cluster plan sees it: two groups may
// share a holder only when they never meet. Implemented by the rest-cluster
// solver, whose group numbers and table these are.
class DocLokGroepen {
  public:
    virtual ~DocLokGroepen() = default;
    // Brings the compatibility table up to date with the current plan.
    virtual void BuildEqualGroupTable() = 0;
    // The group number of (subject number, line), or of (subject number,
    // stamklas) for a class-wide subject; 0 when there is none.
    virtual int GetGroepNummer(int vakNummer, int lijn) const = 0;
    virtual bool IsCompatibel(int groepA, int groepB) const = 0;
};

class DocLokCSOP;

// One assignment: for every holder 1..200 and each of its slots the group it
// takes (a cluster line, or a stamklas 1..K for a class-wide subject; 0 =
// none). Fixed in size, so reading a state never moves it.
class DocLokCSOPState : public CSOPState {
  public:
    static constexpr int kHouders = 201;
    static constexpr int kSlots = DocLokHouder::kMaxSlots;

    explicit DocLokCSOPState(DocLokCSOP& solver);

    // The subject at this position gives its groups to the same holders in
    // both states (which of a holder's slots carries which of its groups does
    // not matter).
    bool Equal(const CSOPState& other, unsigned positie) const override;
    void CopyFrom(const CSOPState& other) override;
    // The random start: every slot takes a random group of its subject not
    // yet taken.
    void PrepareWork() override;

    // The subject's slots take their groups from other.
    void KopieerVak(const DocLokCSOPState& other, unsigned positie);
    // The holders of two groups of the subject exchange those groups.
    void WisselHouders(int vakNummer, int groepA, int groepB);
    // The next distribution of the subject's groups over its holders, in
    // lexicographic order of the holder sequence; after the last one the
    // first. True when it wrapped to the first.
    bool VolgendeToewijzing(unsigned positie);

    // The operations above that take a position need the solver's index
    // (DocLokCSOP::BouwIndex), which the placement builds itself.

    int GetGroep(int houder, int slot) const {
        return m_groep[static_cast<std::size_t>(houder)][static_cast<std::size_t>(slot)];
    }
    void SetGroep(int houder, int slot, int groep) {
        m_groep[static_cast<std::size_t>(houder)][static_cast<std::size_t>(slot)] =
            static_cast<std::uint16_t>(groep);
    }
    void Clear();
    // Follow the holder list when a slot or a holder is removed.
    void RemoveSlot(int houder, int slot);
    void RemoveHouder(int houder);

  private:
    DocLokCSOP& Solver() const;

    std::array<std::array<std::uint16_t, kSlots>, kHouders> m_groep{};
};

// A placement taken aside: the holders with their slots and the groups of the
// current state.
struct DocLokPlaatsing {
    std::vector<DocLokHouder> houders;  // holders 1..N in order
    std::array<std::array<std::uint16_t, DocLokCSOPState::kSlots>, DocLokCSOPState::kHouders>
        groepen{};
};

// What a pruned arrangement step tests of each group's holder: its fixed
// code (lenient: a free holder's code passes) and, with botsingen, no clash
// with the holder's other groups of subjects that have a value (tot 0: in
// this descent, else at slot positions up to tot). aan false: plain steps,
// for tests the step cannot see (the time wishes).
struct DocLokSnoei {
    bool aan = true;
    bool lenient = false;
    bool botsingen = false;
    unsigned tot = 0;
};

class DocLokCSOP : public CSOP {
  public:
    static constexpr int kMaxHouders = DocLokCSOPState::kHouders - 1;
    static constexpr int kMaxSlots = DocLokHouder::kMaxSlots;
    static constexpr int kVakken = 122;
    static constexpr int kLijnen = 62;
    static constexpr int kStandaardSnelLimiet = 1000;

    DocLokCSOP(CAfdeling& afdeling, std::string naam);
    ~DocLokCSOP() override;

    // The rest-cluster plan's compatibility (not owned). Without one any two
    // different groups are compatible.
    void SetGroepen(DocLokGroepen* groepen) { m_groepen = groepen; }
    // A new department in place of an empty one: the holders and the fixed
    // codes stay; the index is rebuilt by the next placement.
    void SetAfdeling(CAfdeling& afdeling) { m_afdeling = &afdeling; }
    // The time-wish database recorded for the placement (not owned), or none.
    // Only a database in the active state makes the placement honour wishes.
    void SetTijdwensDatabase(const CTijdwensDatabase* db) { m_tijdwensDb = db; }
    const CTijdwensDatabase* GetTijdwensDatabase() const { return m_tijdwensDb; }
    // Escape ends a search only on the user-interface thread.
    void SetEscapePollen(bool pollen) { m_escapePollen = pollen; }
    bool GetEscapePollen() const { return m_escapePollen; }

    const std::string& GetNaam() const { return m_naam; }
    void SetNaam(std::string naam) { m_naam = std::move(naam); }
    // Milliseconds for the quick assignment.
    int GetSnelLimiet() const { return m_snelLimiet; }
    void SetSnelLimiet(int ms) { m_snelLimiet = ms; }
    bool GetToonMeldingen() const { return m_toonMeldingen; }
    // Off: every arrangement is stepped to and looked at, with no look ahead;
    // what the placement finds is the same either way, only slower.
    void SetSnoeien(bool aan) { m_snoeien = aan; }
    void SetToonMeldingen(bool toon) { m_toonMeldingen = toon; }

    // Holders 1..GetAantalHouders().
    int GetAantalHouders() const { return m_aantalHouders; }
    const DocLokHouder& GetHouder(int i) const { return m_houders.at(static_cast<std::size_t>(i)); }
    // The first holder with exactly this code, 0 when none.
    int FindCode(const std::string& code) const;
    // The holder whose slot of the subject holds the group in state, and the
    // slot; 0 when none.
    int FindHouder(int vakNummer, int groep, int& slot, const DocLokCSOPState& state) const;
    // Appends a slot of the subject to the code's holder (appended when new).
    // The slot takes the group when it is one of the subject's and no other
    // slot holds it, else 0. Nothing for an empty code. False, after telling
    // the planner once, when the holders or the holder's slots are full.
    bool VoegPlaatsingToe(const std::string& code, int vakNummer, int groep,
                          DocLokCSOPState& state);
    // The scheme view's entry of a code for one group: the group's old slot
    // goes (its holder with it when that was its only slot), then the code's
    // holder gets a slot with the group, unchecked. False, after telling the
    // planner and changing nothing, when the holders or the code's slots are
    // full.
    bool SetPlaatsing(const std::string& code, int vakNummer, int groep, DocLokCSOPState& state);

    // 0-based position of the group among the subject's groups (lines
    // ascending; stamklas - 1 for a class-wide subject); -1 when it has none.
    int PositieInVak(int vakNummer, int groep) const;
    std::string GetVasteCode(int vakNummer, int groep) const;
    void SetGroepNaam(int vakNummer, int positie, const std::string& code);
    // Fixes the group's holder, or frees it when it was fixed to it already.
    bool LegVast(int vakNummer, int groep);
    bool LegVakVast(int vakNummer);
    // Every fixed group of the subject is held by its code; lenient passes a
    // code of a free holder.
    bool CheckVast(int vakNummer, const DocLokCSOPState& state, bool lenient) const;
    bool IsVrijeCode(const std::string& code) const;
    // A group's fixed code is met by holder h: no code, h's code, or
    // (lenient) a free code.
    bool CodePast(const std::string& code, int h, bool lenient) const {
        return code.empty() || (h != 0 && m_houders[static_cast<std::size_t>(h)].m_code == code) ||
               (lenient && IsVrijeCode(code));
    }

    // The holder of every group in the current state into the holder table.
    void SchrijfResultaat();
    // The holder index of (subject number, line) as last written; 0 = none.
    int GetHouderVoorGroep(int vakNummer, int lijn) const;

    // Free holders of the last placement.
    int GetAantalVrijeHouders() const { return m_aantalVrij; }
    const std::string& GetVrijeCode(int i) const {
        return m_vrijeCodes.at(static_cast<std::size_t>(i));
    }

    DocLokCSOPState* GetDocLokCurrent() { return static_cast<DocLokCSOPState*>(GetCurrent()); }
    const DocLokCSOPState* GetDocLokCurrent() const {
        return static_cast<const DocLokCSOPState*>(GetCurrent());
    }
    // The states exist and fit the current number of subjects; a change of
    // that number keeps the current assignment.
    DocLokCSOPState& ZorgStates();

    // Removes surplus slots, reports missing ones, validates and completes
    // the groups of state and makes a quick assignment that keeps the fixed
    // codes and the time wishes, within the quick limit on ctx's clock and
    // until ctx's stop. ok tells whether it succeeded.
    std::string BouwProbleem(DocLokCSOPState& state, bool show, const CRunContext& ctx, bool& ok);
    // Holders that cannot clash whatever they get leave the holder list.
    void ScheidVrijeHouders();
    // The free holders come back with fresh slots and get their groups.
    bool VoegVrijeHoudersToe(const CRunContext& ctx);
    // The placement. True when every group got a holder without clash and
    // with the fixed codes and time wishes kept; message collects what went
    // wrong. ctx's stop ends the search and the quick assignments.
    bool Plaats(const CRunContext& ctx, bool show, std::string& message);
    void HideProgress();

    // Adds the teacher (or room) codes of the K records of a KQC file and
    // prepares the problem. The file only is read. False, after telling the
    // planner, when it cannot be opened.
    bool LeesKqcPlaatsingen(bool docenten, const std::string& kqcPad, const CRunContext& ctx);
    void LeesKqcPlaatsingen(bool docenten, TextFile& file, const CRunContext& ctx);

    // The holders and current groups, to put back later.
    DocLokPlaatsing BewaarPlaatsing() const;
    // The holders come back and the current, best and work states take the
    // groups.
    void HerstelPlaatsing(const DocLokPlaatsing& plaatsing);

    // int32 N; per holder its code, int32 n and n times uint16 subject, uint16
    // group from the current state.
    void Serialize(ArchiveWriter& ar) const;
    // Throws ArchiveError on a damaged record (more than 200 holders or 50
    // slots, a subject or group out of range) and then leaves the solver as it
    // was. The groups go into the current state, made when absent.
    void Serialize(ArchiveReader& ar);

    // Builds the lookup tables of the search from the holders and the
    // department; the placement does it itself.
    void BouwIndex();

  protected:
    std::unique_ptr<CSOPState> NewState() override;
    void Prepare() override;
    unsigned NumVariables() const override;
    double Cost() override { return 0.0; }
    double PartialCost() override { return 0.0; }
    double LowerBound() override { return 0.0; }
    bool NextValue(unsigned positie, const CSOPState& work, bool first) override;
    std::uint64_t NumValues(unsigned positie) const override;
    bool Consistent(unsigned level) override;
    void InitialOrder(CWrapsPermutatie& pi0) override;
    void EnterLevel(unsigned level) override;
    bool StopRequested() override;
    void ReportStatus() override;
    bool CheckTijdwensen(unsigned level) override;

  private:
    friend class DocLokCSOPState;

    struct SlotRef {
        std::uint16_t houder;
        std::uint16_t slot;
    };
    using Groepen = std::array<std::uint16_t, kLijnen>;

    const CVak* Vak(int vakNummer) const;
    std::string VakNaam(int vakNummer) const;
    int AantalStamklassen() const;
    // The subject's groups in order; their count.
    int GroepenVan(const CVak& vak, Groepen& groepen) const;
    int Capaciteit(int vakNummer) const;
    bool GroepBestaat(const CVak& vak, int groep) const;
    bool Compatibel(int vakA, int groepA, int vakB, int groepB) const;

    // The holder of the group through the index.
    int HouderVan(int vakNummer, int groep, const DocLokCSOPState& state) const;
    bool CheckVastIndex(int vakNummer, const DocLokCSOPState& state, bool lenient) const;
    // The subject at a position of the current order, or of the slot order.
    int VakOpPositie(unsigned positie, bool viaPi) const;
    bool CheckTijdwensenTot(unsigned level, const DocLokCSOPState& state, bool viaPi);
    // No slot of the subject clashes with another slot of its holder whose
    // subject has a value: in this descent (tot 0), else at slot positions
    // up to tot.
    bool GeenBotsing(int vakNummer, const DocLokCSOPState& state, unsigned tot) const;
    bool SnelleToewijzing(DocLokCSOPState& state, bool botsingen, const CRunContext& ctx);
    // A subject's holder sequence as VolgendeToewijzing walks it.
    struct DocLokVolgorde {
        int vak = 0;
        int n = 0;
        std::array<int, kLijnen> index{};  // the group's place among the subject's groups
        std::array<std::uint16_t, kLijnen> groep{};
        std::array<int, kLijnen> houder{};
    };
    // The first place of the sequence whose holder fails snoei, -1 when none.
    int EersteFout(const DocLokVolgorde& r, const DocLokCSOPState& state,
                   const DocLokSnoei& snoei) const;
    // VolgendeToewijzing of the subject at positie, on past the arrangements
    // that fail snoei for a reason already in their prefix; true when it came
    // back to ref's arrangement (the state then holds it). After a few
    // thousand jumps it returns a failing arrangement, so that the caller can
    // look at its limit and stop.
    bool StapToewijzing(DocLokCSOPState& state, unsigned positie, const DocLokCSOPState& ref,
                        const DocLokSnoei& snoei);
    // Whether the subject's groups can still go to its holders without a
    // clash with the groups assigned in this descent and with the fixed
    // codes (lenient), its own pairs and the time wishes left out.
    bool KanNogToewijzen(int vak, const DocLokCSOPState& state) const;
    // KanNogToewijzen for the subjects after level, up to the deepest level
    // the search has reached.
    bool VooruitMogelijk(unsigned level);
    // The time wishes can refuse an arrangement.
    bool TijdwensenBinden() const { return m_tijdwensActief && m_tijdwensLeeg.has_value(); }
    // botsingen: the quick assignment also keeps the holders free of clashes.
    bool VoegVrijeHoudersToe(const CRunContext& ctx, bool botsingen);
    std::string BouwProbleem(DocLokCSOPState& state, bool show, const CRunContext& ctx, bool& ok,
                             bool botsingen);
    void VulWillekeurig(DocLokCSOPState& work);

    // Holder list changes, followed by every state.
    int NieuweHouder(const std::string& code);
    void VerwijderSlot(int houder, int slot, DocLokCSOPState* extra);
    void VerwijderHouder(int houder, DocLokCSOPState* extra);
    std::array<DocLokCSOPState*, 4> States(DocLokCSOPState* extra);
    void MeldLimiet(const std::string& tekst);
    void MeldHoudersVol(const std::string& code);
    void MeldSlotsVol(const std::string& code, int vakNummer);
    void ToonVoortgang(const std::string& detail);
    // Escape, where polled.
    bool EscapeGedrukt();
    // Escape or ctx's stop, for the quick assignment.
    bool Onderbroken(const CRunContext& ctx);

    CAfdeling* m_afdeling;
    DocLokGroepen* m_groepen = nullptr;
    const CTijdwensDatabase* m_tijdwensDb = nullptr;

    std::array<DocLokHouder, DocLokCSOPState::kHouders> m_houders;
    int m_aantalHouders = 0;
    int m_snelLimiet = kStandaardSnelLimiet;
    std::string m_naam;
    bool m_toonMeldingen = true;
    bool m_snoeien = true;
    bool m_toonVoortgang = false;
    bool m_voortgangZichtbaar = false;
    bool m_escapePollen = false;
    // Escape, once seen, holds for the rest of the placement.
    bool m_escapeGezien = false;
    unsigned m_escapeTeller = 0;
    bool m_limietGemeld = false;

    std::array<bool, DocLokCSOPState::kHouders> m_vrijVlag{};
    int m_aantalVrij = 0;
    std::array<std::string, DocLokCSOPState::kHouders> m_vrijeCodes;
    // Per free holder and subject number, how many slots of it.
    std::vector<std::array<int, kVakken>> m_vrijeSlots;
    std::vector<std::array<std::uint16_t, kLijnen>> m_houderPerGroep;
    std::vector<std::array<std::string, kLijnen>> m_vasteCodes;

    // The index of the search, rebuilt by BouwIndex.
    std::vector<std::vector<SlotRef>> m_vakSlots;            // per subject number
    std::vector<Groepen> m_vakGroepen;                       // per subject number
    std::array<int, kVakken> m_aantalGroepen{};              // per subject number
    std::array<std::uint16_t, kVakken> m_positieVak{};       // position -> number
    std::array<std::uint16_t, kVakken> m_vakPositie{};       // number -> position
    std::vector<std::array<bool, kLijnen>> m_klasGekoppeld;  // stamklas link per group
    std::vector<std::array<bool, kLijnen>> m_heeftGroep;     // per subject number and group
    std::array<bool, kVakken> m_klassikaal{};
    std::array<int, kVakken> m_uren{};  // hours in the current period

    // The time wishes of this run: per holder its teacher in the database,
    // and the marks and capacities, local to the run.
    bool m_tijdwensActief = false;
    int m_tijdwensNiveau = 0;
    std::array<int, DocLokCSOPState::kHouders> m_tijdwensDocent{};
    std::vector<int> m_tijdwensMark;
    std::vector<int> m_tijdwensVrijeUren;
    std::vector<int> m_tijdwensCapaciteit;
    std::optional<CDocentTijdwens> m_tijdwensLeeg;
    std::optional<CDocentTijdwens> m_tijdwensSom;

    std::string m_voortgangTekst;
};
