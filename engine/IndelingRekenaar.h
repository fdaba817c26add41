#pragma once
// One student's placements reckoned without walking them one by one: their
// number, the first of them, and the first or last of the cheapest.
//
// The placements are the tuples of allowed lines (one per subject, in list
// order) of which every pair is compatible: two subjects on one line have no
// period in common, and no link of a later subject with the group of an
// earlier one forbids the pair (the tests HeeftConflict makes). The lines a
// choice leaves to the later subjects (their domains) say all that matters
// for the rest, so the count and the cheapest rest are memoised per level on
// those domains: students whose placements share the domains share the work.
//
// The walk of the passes compares costs summed term by term in list order.
// When every term is a multiple of one power of two and every partial sum
// stays within a double's exact range, every such sum is exact, in any
// order, and the cost of a placement is the plain sum of its subjects' terms:
// then the least cost is found by the same memo, and the first (or last)
// placement in walking order that reaches it is the walk's choice, bit for
// bit. Where sums round, the placements within a margin of the least (far
// above any rounding) are priced as the walk prices them; where there are
// too many of those, Goedkoopste says so and the caller walks.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Kosten.h"

class CAfdeling;
class CLeerling;
class CVak;
class CRunContext;

class CIndelingRekenaar {
  public:
    // The most placements a count tells apart: the count of the student.
    static constexpr std::uint64_t kPlafond = 0x7FFFFFFF;

    // ctx (optional) is asked for the stop now and then; a stop ends a
    // reckoning with IsGestopt set. ctx must outlive the reckoner.
    explicit CIndelingRekenaar(const CRunContext* ctx = nullptr) : m_ctx(ctx) {}

    // Takes the student's subjects and their allowed lines, as the walker
    // does. False where the walker cannot stand in for Volgende (more periods
    // than a mask holds, more lines than a mask holds); the caller walks.
    bool Begin(const CLeerling& ll);
    // The package figures of TelPakket kept over changes of the links and
    // groups between Begin calls: the key then holds all a count depends on
    // (hours, placed lines, marks and the links among the student's
    // subjects), and a Begin whose package is known skips building its parts.
    void ZetBlijvend(bool aan) { m_blijvend = aan; }
    // From here until the next call the links, the lines, the pins and the
    // packages stand still: a student counted by TelPakket is then known by
    // itself, and its later Begin takes its package's parts as built.
    void BeginRonde();
    bool IsGestopt() const { return m_gestopt; }

    // The number of placements, saturating at kPlafond.
    std::uint64_t Tel();
    // The first placement in walking order into clusters (list order); false
    // when there is none.
    bool Eerste(std::vector<std::uint16_t>& clusters);
    // Tel and Eerste of this student, kept per package over the life of the
    // reckoner: a student with the same subjects and allowed lines as an
    // earlier one gets its figures at once.
    std::uint64_t TelPakket(std::vector<std::uint16_t>& eerste, bool& heeftEerste);

    enum class Uitkomst { kGeen, kGevonden, kNietExact, kGestopt };
    // The placement the pass's walk would take against the department's
    // present group tables: metLeegloop prices as ComputeKandidaatKosten,
    // else as ComputeLeerlingKosten; laatste takes the last of equally cheap
    // ones (the improvement pass), else the first.
    Uitkomst Goedkoopste(const CAfdeling& afd, bool metLeegloop, bool laatste,
                         std::vector<std::uint16_t>& clusters);
    // The cost of the placement the last Goedkoopste found.
    double GetKosten() const { return m_kosten; }

  private:
    static constexpr double kOneindig = std::numeric_limits<double>::infinity();

    // A table from the domains of the subjects d..k-1 to a value.
    template <class W>
    class Geheugen {
      public:
        void Leeg(int breedte);
        W* Zoek(const std::uint64_t* sleutel, std::uint64_t h);
        void Voeg(const std::uint64_t* sleutel, std::uint64_t h, W waarde);

      private:
        int m_breedte = 0;
        std::vector<std::int32_t> m_vakjes;
        std::vector<std::uint64_t> m_hashes;
        std::vector<std::uint64_t> m_sleutels;
        std::vector<W> m_waarden;
    };

    // A count: exact, or (not exact) at least what was asked for.
    struct Aantal {
        std::uint64_t waarde;
        bool exact;
    };
    // The least cost of a rest: exact, or a lower bound above the budget
    // that was asked for.
    struct Minst {
        double waarde;
        bool exact;
    };

    // A set of subjects that no pair links to the others: its placements
    // combine freely with theirs. Its own subjects 0..k-1 in list order.
    struct Deel {
        int k = 0;
        std::vector<int> vak;             // the student's subject index of each
        std::vector<int> begin;           // per subject: its first line in the flat arrays
        std::vector<std::uint64_t> past;  // per own line index and own later subject
        std::vector<int> lijnBegin;       // per subject: its first row in past
        std::vector<std::uint64_t> dom;   // per level: the domains of the subjects from there on
        // Per level: the memos, the reckoner's, lent to the part in use.
        Geheugen<Aantal>* telGeheugen = nullptr;
        Geheugen<Minst>* minGeheugen = nullptr;
        // Per subject: its lines cheapest first.
        std::vector<std::uint8_t> volgorde;

        std::uint64_t* Rij(int d) { return dom.data() + static_cast<std::size_t>(d) * k; }
        // The domains after subject d takes its a-th line into row d + 1;
        // false when a later subject is left without a line.
        bool Kies(int d, int a);
        std::uint64_t Hash(int d) const;
    };

    // The pairs and parts of the student taken in by Begin, built when first
    // needed.
    void BouwDelen();
    // The parts, taken from the package when it keeps them.
    void ZorgDelen();
    // What else a kept package figure depends on, appended to m_sleutel.
    void SleutelKoppelingen(const CAfdeling& afd);
    // Whether the stop was asked for (looked at every so many steps).
    bool Peil();
    // A count the part surely reaches: per subject, in a good order, the
    // lines that the earlier ones cannot all take away.
    std::uint64_t OndergrensVan(Deel& deel);
    Aantal TelVan(Deel& deel, int d, std::uint64_t nodig);
    // strikt: the caller needs the least only when it is below the budget.
    Minst MinVan(Deel& deel, int d, double budget, bool strikt = false);
    // The cost of a cheap placement of a part, found greedily: a budget
    // that holds the least; infinite when the part has no placement.
    double Bovengrens(Deel& deel);
    // The least the subjects from van on add, each on its cheapest line in
    // the domains rij: a bound below every rest.
    double RestOndergrens(const Deel& deel, int van, const std::uint64_t* rij) const;
    bool EersteVan(Deel& deel, std::vector<std::uint16_t>& clusters);
    bool GoedkoopsteVan(Deel& deel, bool laatste, std::vector<std::uint16_t>& clusters,
                        double& kosten);
    // Prices every line against the group tables (m_gewicht, m_termen and
    // the rest); whether the sums of the terms are exact.
    bool Begroot(const CAfdeling& afd, bool metLeegloop);
    // Lines i and j add the same pieces to a sum, to the bit.
    bool ZelfdeStukken(std::size_t i, std::size_t j) const;
    // The cheapest search's memo and order for a part; false when a subject
    // of it has no line.
    bool BereidVoor(Deel& deel);
    // Where sums round: every placement whose reckoned cost comes within a
    // margin far above any rounding of the least is priced as the walk
    // prices it, and the walk's rule picks among them. kNietExact when there
    // are too many.
    Uitkomst GoedkoopsteAfgerond(bool laatste, std::vector<std::uint16_t>& clusters);
    // The rests of a part from the state at level d that come within marge
    // of its least, one per sequence of line classes (the first or last of
    // them in the walk's order), into m_staarten[uit]; false on a stop or
    // too many.
    struct Staart {
        std::string klassen;  // per subject the class of its line, as bytes
        std::vector<std::uint8_t> lijnen;
        double kosten;
    };
    bool Staarten(Deel& deel, int d, double marge, bool laatste, double budget, std::int32_t& uit);

    const CRunContext* m_ctx = nullptr;
    const CAfdeling* m_afd = nullptr;
    bool m_blijvend = false;
    bool m_delenKlaar = false;
    std::vector<std::uint8_t> m_koppel;  // per line: it needs the link tests
    bool m_gestopt = false;
    unsigned m_stappen = 0;
    // What Begin takes in of the student: its subjects in list order, their
    // periods, and per subject its first allowed line in the flat lijn.
    struct Invoer {
        int k = 0;
        int perioden = 0;
        std::vector<const CVak*> vakken;
        std::vector<std::uint64_t> masker;
        std::vector<int> begin;
        std::vector<std::uint8_t> lijn;
    };
    Invoer m_in;
    std::vector<std::uint64_t> m_sleutel;
    // Scratch of BouwDelen, OndergrensVan and Tel, kept for their room.
    std::vector<std::uint64_t> m_bouwPast;
    std::vector<int> m_bouwOuder;
    std::vector<int> m_bouwDeelVan;
    std::vector<int> m_grensMeest;
    std::vector<std::uint64_t> m_grensKan;
    std::vector<int> m_grensOrde;
    std::vector<std::uint64_t> m_telGrens;
    std::vector<Deel> m_delen;  // parts built here
    Deel* m_deel = nullptr;     // the parts in use: built here or a package's
    std::vector<std::vector<Geheugen<Aantal>>> m_telGeheugens;
    std::vector<std::vector<Geheugen<Minst>>> m_minGeheugens;
    int m_aantalDelen = 0;
    // Per line: its whole part of the cost, and the pieces the walk adds.
    std::vector<double> m_gewicht;
    double m_constante = 0.0;  // the part every placement has
    std::vector<LeerlingVakTermen> m_termen;
    std::vector<std::vector<Staart>> m_staarten;
    std::vector<Geheugen<std::int32_t>> m_staartGeheugen;
    std::vector<std::uint8_t> m_klasse;  // per line: the first line of its subject alike in terms
    double m_basis = 0.0;
    double m_grootte = 0.0;
    std::int32_t m_straf = 0;
    int m_kLijn = 0;
    std::int32_t m_kStraf = 0;
    double m_kosten = 0.0;

    // What Begin takes in and BouwDelen builds of a package.
    struct Opbouw {
        Invoer in;
        std::vector<Deel> delen;
    };
    struct Telling {
        std::uint64_t aantal = 0;
        bool heeftEerste = false;
        std::vector<std::uint16_t> eerste;
        std::unique_ptr<Opbouw> opbouw;  // none once the kept ones weigh too much
    };
    void Bewaar(Telling& telling);
    void Herstel(Opbouw& opbouw);
    // Lends the memos of slot p to deel, empty.
    void GeefGeheugens(std::size_t p, Deel& deel);
    void VergeetPakketten();
    struct SleutelHash {
        std::size_t operator()(const std::vector<std::uint64_t>& sleutel) const;
    };
    std::unordered_map<std::vector<std::uint64_t>, Telling, SleutelHash> m_pakketten;
    Telling* m_huidig = nullptr;  // the present student's package, when known
    const CLeerling* m_leerling = nullptr;
    const Opbouw* m_geladen = nullptr;  // the package the working tables hold
    std::size_t m_bewaardeBytes = 0;
    bool m_ronde = false;
    std::unordered_map<const CLeerling*, Telling*> m_vanLeerling;
};
