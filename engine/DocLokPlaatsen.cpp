// The placement run of DocLokCSOP: preparing the problem, the quick
// assignment, the free holders and the time wishes.

#include <algorithm>
#include <vector>

#include "engine/DocLokCSOP.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "model/TijdwensDatabase.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

// Shown at most once per BouwProbleem call, when a slot finds no unused group of its subject left.
constexpr char kFoutInIndeling[] = "Fout in docent/lokaal-indeling. Raadpleeg uw leverancier.";

}  // namespace

// Tests the subjects at positions 1 to level against the teachers' time wishes, line by line. True
// only means that this part of the placement has no conflict yet; it is also the answer when no
// wishes are active. With viaPi the positions are translated to subjects by VakOpPositie's other
// order, so the flag must match the order the caller walks in.
bool DocLokCSOP::CheckTijdwensenTot(unsigned level, const DocLokCSOPState& state, bool viaPi) {
    if (!m_tijdwensActief || !m_tijdwensLeeg) return true;
    const CTijdwensDatabase& db = *m_tijdwensDb;
    const int lijnen = std::min(m_afdeling->GetAantalClusterlijnen(), kLijnen - 1);
    level = std::min(level, GetN());
    // The marks add up a teacher's hours over all lines, so they are cleared once here and not per
    // line. Groups on two lines of 3 and 4 hours bring a teacher to 7.
    std::fill(m_tijdwensMark.begin(), m_tijdwensMark.end(), 0);

    for (int l = 1; l <= lijnen; ++l) {
        const auto li = static_cast<std::size_t>(l);
        int lijnUren = 0;
        // A line lasts as long as its longest subject: subjects of 2 and 4 hours give lijnUren 4.
        // Class-wide subjects and groups linked to a class are left out, as they are counted by
        // their own hours below.
        for (unsigned p = 1; p <= level; ++p) {
            const auto v = static_cast<std::size_t>(VakOpPositie(p, viaPi));
            if (v == 0 || m_klassikaal[v] || m_klasGekoppeld[v][li]) continue;
            if (m_heeftGroep[v][li]) lijnUren = std::max(lijnUren, m_uren[v]);
        }

        *m_tijdwensSom = *m_tijdwensLeeg;
        bool samengevoegd = false;
        for (unsigned p = 1; p <= level; ++p) {
            const int vak = VakOpPositie(p, viaPi);
            const auto v = static_cast<std::size_t>(vak);
            // A class-wide subject's group on line l is stamklas l.
            if (v == 0 || !m_heeftGroep[v][li]) continue;
            const bool klassikaal = m_klassikaal[v];
            const int h = HouderVan(vak, l, state);
            if (h == 0) continue;
            const int t = m_tijdwensDocent[static_cast<std::size_t>(h)];
            if (t < 0) continue;
            const auto ti = static_cast<std::size_t>(t);
            const bool alsKlas = klassikaal || m_klasGekoppeld[v][li];
            // An ordinary group costs its teacher the whole line, so a 2-hour subject on a 4-hour
            // line adds 4; a class group adds just its own hours.
            m_tijdwensMark[ti] += alsKlas ? m_uren[v] : lijnUren;
            if (m_tijdwensMark[ti] > m_tijdwensVrijeUren[ti]) return false;
            // Class groups weigh on the teacher's total only; they take no part in the shared room
            // that the line needs.
            if (alsKlas) continue;
            if (lijnUren > m_tijdwensCapaciteit[ti]) return false;
            m_tijdwensSom->Merge(db.GetDocent(t));
            samengevoegd = true;
        }
        // A line none of whose teachers has wishes is not bound by them.
        if (!samengevoegd || lijnUren == 0) continue;
        // The merged wishes of all the line's teachers must leave enough units at the chosen
        // level. At day level a line of 4 hours needs 4 days, so 3 days left over reject the
        // placement.
        int vrij = 0;
        switch (m_tijdwensNiveau) {
            case CTijdwensDatabase::kDagNiveau:
                vrij = m_tijdwensSom->CountDays();
                break;
            case CTijdwensDatabase::kDagdeelNiveau:
                vrij = m_tijdwensSom->CountHalfDays();
                break;
            case CTijdwensDatabase::kUurNiveau:
                vrij = m_tijdwensSom->CountHours();
                break;
            default:
                break;
        }
        if (lijnUren > vrij) return false;
    }
    return true;
}

// Returns true with every subject accepted in state. On false, after the time limit, a stop or the
// exhaustion of the first subject, state stays as the pass left it and is not put back.
bool DocLokCSOP::SnelleToewijzing(DocLokCSOPState& state, bool botsingen, const CRunContext& ctx) {
    // A depth-first pass over the subjects in slot order: a subject that is
    // not accepted steps to its next distribution, and one whose
    // distributions are used up sends the pass back to step the subject
    // before it (re-accepting that one unchanged would only return to the
    // exhausted subject until the limit).
    BouwIndex();
    const unsigned n = std::min<unsigned>(m_afdeling->GetAantalVakken(), kVakken - 1);
    if (n == 0) return true;
    // The arrangement on entry is kept as the reference: stepping a subject runs through a cycle,
    // and coming back to this arrangement is how its end is recognised.
    auto start = std::make_unique<DocLokCSOPState>(*this);
    start->CopyFrom(state);
    const Clock& clock = ctx.GetClock();
    const std::int64_t begin = clock.Milliseconds();

    // Judges position p against the positions before it. CheckVastIndex and GeenBotsing take the
    // subject number, CheckTijdwensenTot the position; the false for viaPi fits the slot order of
    // this pass.
    auto geaccepteerd = [&](unsigned p) {
        const int v = m_positieVak[p];
        if (!CheckVastIndex(v, state, false)) return false;
        if (!CheckTijdwensenTot(p, state, false)) return false;
        return !botsingen || GeenBotsing(v, state, p);
    };

    DocLokSnoei snoei;
    // With aan off, StapToewijzing moves one arrangement at a time instead of jumping over groups
    // of them.
    snoei.aan = !TijdwensenBinden();
    snoei.botsingen = botsingen;

    unsigned p = 1;
    bool stap = false;
    for (;;) {
        // StapToewijzing gives up after a bounded number of jumps and returns false, so that
        // control gets back here to look at the clock. The arrangement it then leaves may still be
        // a failing one, which is why geaccepteerd tests it again.
        if (clock.Milliseconds() - begin > m_snelLimiet || Onderbroken(ctx)) return false;
        if (stap) {
            snoei.tot = p;
            // True means the subject is back at its reference. stap stays true, so after position
            // 3 is used up the next round steps position 2; once that is accepted, position 3
            // begins again from its start arrangement.
            if (StapToewijzing(state, p, *start, snoei)) {
                if (--p == 0) return false;
                continue;
            }
        } else {
            state.KopieerVak(*start, p);
        }
        if (geaccepteerd(p)) {
            if (++p > n) return true;
            stap = false;
        } else {
            stap = true;
        }
    }
}

// Resets the stop bookkeeping and builds without the clash test. Plaats does this reset itself and
// calls the overload below, so its closing build does not reset it again.
std::string DocLokCSOP::BouwProbleem(DocLokCSOPState& state, bool show, const CRunContext& ctx,
                                     bool& ok) {
    m_escapeGezien = false;
    m_escapeTeller = 0;
    return BouwProbleem(state, show, ctx, ok, false);
}

// Repairs holders and groups in a fixed order: surplus slots, empty holders, invalid groups, open
// slots, and at last the quick assignment. The returned text reports shortages and surpluses,
// while ok tells only whether the quick assignment succeeded, so text and ok can go together.
std::string DocLokCSOP::BouwProbleem(DocLokCSOPState& state, bool show, const CRunContext& ctx,
                                     bool& ok, bool botsingen) {
    Random& random = ctx.GetRandom();
    m_limietGemeld = false;
    ok = false;
    std::string message;

    // Slots beyond a subject's number of groups go.
    std::array<int, kVakken> geteld{};
    std::string teVeel;
    for (int h = 1; h <= m_aantalHouders; ++h) {
        DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
        // The index advances only when a slot is kept, because a removal moves the next slot into
        // the same place.
        for (int s = 0; s < houder.m_aantal;) {
            const int v = houder.GetVak(s);
            // With a capacity of 3 and 5 slots, the first 3 in holder order stay and the other 2
            // are dropped and reported. The range test comes first because v indexes geteld.
            if (v >= 1 && v < kVakken && geteld[static_cast<std::size_t>(v)] < Capaciteit(v)) {
                ++geteld[static_cast<std::size_t>(v)];
                ++s;
            } else {
                teVeel += VakNaam(v) + " (" + houder.m_code + ") ";
                VerwijderSlot(h, s, &state);
            }
        }
    }

    // A shortage is reported but no slots are added: capacity 4 with 3 slots counted gives "(1)"
    // behind the subject's name.
    std::string teWeinig;
    const int aantalVakken = m_afdeling->GetAantalVakken();
    for (int p = 1; p <= aantalVakken && p < kVakken; ++p) {
        const CVak* vak = m_afdeling->GetVakOpPositie(p);
        if (vak == m_afdeling->m_stamVak) continue;
        const int v = vak->GetNummer();
        if (v < 1 || v >= kVakken) continue;
        const int tekort = Capaciteit(v) - geteld[static_cast<std::size_t>(v)];
        if (tekort > 0) teWeinig += vak->GetNaam() + " (" + IntToString(tekort) + ") ";
    }

    // Cancel switches off later notices too, since the flag is a member; the texts still go into
    // the returned message.
    auto meld = [&](const std::string& lijst, const char* kop) {
        if (!show || !m_toonMeldingen) return;
        if (TheUserInterface().ShowNotice(lijst, FillPlaceholders(kop, m_naam)) ==
            MessageAnswer::Cancel)
            m_toonMeldingen = false;
    };
    if (!teWeinig.empty()) {
        message += FillPlaceholders(Cat::VakkenMetTeWeinig, m_naam) + teWeinig;
        meld(teWeinig, Cat::TeWeinig);
    }
    if (!teVeel.empty()) {
        message += FillPlaceholders(Cat::VakkenMetTeVeel, m_naam, m_naam) + teVeel;
        meld(teVeel, Cat::TeVeel);
    }

    // Comes after the surplus pass, which can empty a holder, and runs downward so that a removal
    // cannot shift a holder still to be visited.
    for (int h = m_aantalHouders; h >= 1; --h)
        if (m_houders[static_cast<std::size_t>(h)].m_aantal == 0) VerwijderHouder(h, &state);

    // Groups that are not the subject's, or that an earlier slot took, go.
    std::vector<std::array<bool, kLijnen>> gebruikt(kVakken);
    for (auto& rij : gebruikt) rij.fill(false);
    std::vector<SlotRef> open;
    for (int h = 1; h <= m_aantalHouders; ++h) {
        const DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
        for (int s = 0; s < houder.m_aantal; ++s) {
            // Slots that keep their group go in as well; they are drawn and skipped below, so each
            // slot uses up one random number.
            open.push_back({static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(s)});
            const int g = state.GetGroep(h, s);
            if (g == 0) continue;
            const int v = houder.GetVak(s);
            const CVak* vak = Vak(v);
            if (!vak || !GroepBestaat(*vak, g) ||
                gebruikt[static_cast<std::size_t>(v)][static_cast<std::size_t>(g)]) {
                state.SetGroep(h, s, 0);
            } else {
                gebruikt[static_cast<std::size_t>(v)][static_cast<std::size_t>(g)] = true;
            }
        }
    }

    // Every slot without a group takes the first free one, in random order.
    bool gemeld = false;
    while (!open.empty()) {
        const auto r = static_cast<std::size_t>(random.Next()) % open.size();
        const SlotRef ref = open[r];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(r));
        if (state.GetGroep(ref.houder, ref.slot) != 0) continue;
        const int v = m_houders[ref.houder].GetVak(ref.slot);
        const CVak* vak = Vak(v);
        Groepen groepen{};
        const int n = vak ? GroepenVan(*vak, groepen) : 0;
        int vrij = 0;
        for (int i = 0; i < n && vrij == 0; ++i)
            if (!gebruikt[static_cast<std::size_t>(v)][groepen[static_cast<std::size_t>(i)]])
                vrij = groepen[static_cast<std::size_t>(i)];
        if (vrij != 0) {
            state.SetGroep(ref.houder, ref.slot, vrij);
            gebruikt[static_cast<std::size_t>(v)][static_cast<std::size_t>(vrij)] = true;
        } else if (!gemeld) {
            gemeld = true;
            TheUserInterface().ShowMessage(kFoutInIndeling);
        }
    }

    ok = SnelleToewijzing(state, botsingen, ctx);
    return message;
}

// Takes out of the search the holders that cannot clash whichever groups they get: every pair of
// groups from all their subjects is compatible. Their codes and slot counts are kept for
// VoegVrijeHoudersToe.
void DocLokCSOP::ScheidVrijeHouders() {
    if (m_groepen) m_groepen->BuildEqualGroupTable();
    m_vrijVlag.fill(false);
    // Clears what the previous run filled, so it needs the old m_aantalVrij and must precede its
    // reset.
    for (int i = 1; i <= m_aantalVrij; ++i) {
        m_vrijeCodes[static_cast<std::size_t>(i)].clear();
        m_vrijeSlots[static_cast<std::size_t>(i)].fill(0);
    }
    m_aantalVrij = 0;

    struct Groep {
        int vak;
        int groep;
    };
    std::vector<Groep> groepen;
    for (int h = 1; h <= m_aantalHouders; ++h) {
        const DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
        groepen.clear();
        std::array<bool, kVakken> gehad{};
        for (int s = 0; s < houder.m_aantal; ++s) {
            const int v = houder.GetVak(s);
            const CVak* vak = Vak(v);
            // A subject held in several slots adds its groups once; otherwise a group would be
            // compared with itself.
            if (!vak || gehad[static_cast<std::size_t>(v)]) continue;
            gehad[static_cast<std::size_t>(v)] = true;
            Groepen lijst{};
            const int n = GroepenVan(*vak, lijst);
            for (int i = 0; i < n; ++i) groepen.push_back({v, lijst[static_cast<std::size_t>(i)]});
        }
        bool vrij = true;
        for (std::size_t a = 0; a < groepen.size() && vrij; ++a)
            for (std::size_t b = a + 1; b < groepen.size() && vrij; ++b)
                vrij =
                    Compatibel(groepen[a].vak, groepen[a].groep, groepen[b].vak, groepen[b].groep);
        m_vrijVlag[static_cast<std::size_t>(h)] = vrij;
    }

    // The free holders leave the list; the others keep their order.
    for (int h = 1, oud = 1; h <= m_aantalHouders; ++oud) {
        // The flags go by the old numbering, while h is the place in the shrinking list. If holder
        // 2 of 3 is free, h stays 2 while oud becomes 3, and the old holder 3 is then found at
        // place 2.
        if (!m_vrijVlag[static_cast<std::size_t>(oud)]) {
            ++h;
            continue;
        }
        const DocLokHouder& houder = m_houders[static_cast<std::size_t>(h)];
        const auto i = static_cast<std::size_t>(++m_aantalVrij);
        m_vrijeCodes[i] = houder.m_code;
        for (int s = 0; s < houder.m_aantal; ++s) {
            const int v = houder.GetVak(s);
            if (v >= 1 && v < kVakken) ++m_vrijeSlots[i][static_cast<std::size_t>(v)];
        }
        // Last in the round, because houder refers to the entry being removed.
        VerwijderHouder(h, nullptr);
    }
}

bool DocLokCSOP::VoegVrijeHoudersToe(const CRunContext& ctx) {
    m_escapeGezien = false;
    m_escapeTeller = 0;
    return VoegVrijeHoudersToe(ctx, false);
}

// Puts back one slot for each one counted, without its former group; BouwProbleem then hands out
// groups and tests the whole. Its report is dropped here.
bool DocLokCSOP::VoegVrijeHoudersToe(const CRunContext& ctx, bool botsingen) {
    DocLokCSOPState& current = ZorgStates();
    for (int i = 1; i <= m_aantalVrij; ++i)
        for (int v = 1; v < kVakken; ++v)
            for (int c = 0;
                 c < m_vrijeSlots[static_cast<std::size_t>(i)][static_cast<std::size_t>(v)]; ++c)
                VoegPlaatsingToe(m_vrijeCodes[static_cast<std::size_t>(i)], v, 0, current);
    bool ok = false;
    BouwProbleem(current, false, ctx, ok, botsingen);
    return ok;
}

bool DocLokCSOP::Plaats(const CRunContext& ctx, bool show, std::string& message) {
    m_toonVoortgang = show;
    m_escapeGezien = false;
    m_escapeTeller = 0;
    DocLokCSOPState& current = ZorgStates();
    bool ok = false;
    message = BouwProbleem(current, show, ctx, ok, false);

    ScheidVrijeHouders();
    // The free holders have just left the list, so the index made during BouwProbleem no longer
    // matches the holders.
    BouwIndex();
    Run(ctx, m_tijdwensDb ? m_tijdwensDb->GetState() : CTijdwensDatabase::kGeen);
    bool gevonden = IsFound();
    if (gevonden) {
        // Must precede the return of the free holders, which adds slots to current.
        current.CopyFrom(*GetBest());
    } else if (!IsStopped() && GetLevel() > 1) {
        // The subjects before the failing one went well; a stop by the
        // planner names no failing subject.
        const unsigned level = GetLevel();
        std::string goed;
        for (unsigned p = 1; p < level; ++p) {
            const int v = VakOpPositie(p, true);
            const CVak* vak = Vak(v);
            if (!vak || vak == m_afdeling->m_stamVak) continue;
            goed += " " + vak->GetNaam();
        }
        message += FillPlaceholders(Cat::ToewijzingNietMogelijk, m_naam, goed,
                                    VakNaam(VakOpPositie(level, true)));
    }

    // Only a found placement binds the free holders' groups to its clashes.
    if (!VoegVrijeHoudersToe(ctx, gevonden)) gevonden = false;
    // False also when the search succeeded but the closing build did not; the free holders are
    // back in the list either way.
    return gevonden;
}
