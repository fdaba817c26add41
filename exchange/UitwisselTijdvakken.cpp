// The tijdvak-mode writer: a lesson is a group, or the groups of a marked
// quarp taught together, over a run of consecutive periods in which its rest
// cluster holds it.
//
// The simultaneity blocks (BD) follow the old filter: the groups of a lesson
// examined before the first conflicting group stay in the block's sets even
// though that lesson is left out. Only real teacher and room entries (above
// 0) take part in the conflict sets, so groups without one never conflict
// through them.

#include <algorithm>
#include <map>
#include <set>

#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "exchange/UitwisselBestand.h"
#include "model/Afdeling.h"
#include "model/TekstHulp.h"

namespace {

// NieuwRecord enforces this limit; the message in WriteUitwisselTijdvakken spells out the same
// 500, so the two must change together.
constexpr std::size_t kMaxRecords = 500;

// One lesson of the file. Its periods van..tot count from 0 and include both ends; groepen holds
// more than one group only for a marked quarp, and the size of quarps goes into the UN line.
struct CTijdvakRecord {
    std::set<int> groepen;
    int van = 0;
    int tot = 0;
    std::set<int> quarps;
};

// Gives 0 when the solution is not usable or there is no current state; SchrijfBlokken lets only
// values above 0 take part in conflicts.
int HouderIndex(const DocLokCSOP& solver, bool ok, int vakNummer, int lijn) {
    if (!ok) return 0;
    const DocLokCSOPState* state = solver.GetDocLokCurrent();
    if (!state) return 0;
    int slot = 0;
    return solver.FindHouder(vakNummer, lijn, slot, *state);
}

// The groups of a cluster in a period; none outside its periods.
const DruvSet& GroepenIn(const RestCluster& cluster, int p) {
    return p >= 0 && p < cluster.m_groepen.GetSize() ? *cluster.m_groepen.GetAt(p)
                                                     : DruvSet::Empty();
}

// Works in two steps: MaakRecords collects the lessons, then Schrijf writes them, and only after
// that do LaatsteLes and CNummer hold their final values. A lesson is known everywhere by its
// index in m_records, which stays valid because records are only appended. The document and
// settings are held by reference and must outlive the object.
class CTijdvakSchrijver {
  public:
    CTijdvakSchrijver(const CUitwisselDocument& doc, const CUitwisselInstellingen& s)
        : m_doc(doc), m_afd(doc.afdeling), m_s(s), m_probleem(doc.rest.GetProbleem()) {
        // kTijdvakLos also covers the whole range of periods, but with one record per period
        // instead of one per run. The other methods look at the current period alone, so m_start
        // equals m_eind.
        m_alle = s.tijdvakMethode == kTijdvakAlle || s.tijdvakMethode == kTijdvakLos;
        m_los = s.tijdvakMethode == kTijdvakLos;
        m_laatste = m_afd.GetAantalPerioden() - 1;
        m_start = m_alle ? 0 : m_afd.GetHuidigePeriode();
        m_eind = m_alle ? m_laatste : m_afd.GetHuidigePeriode();
        m_us = s.underscore ? "_" : "";
        const RestCSOPState* state = doc.rest.GetCurrentState();
        m_q = m_probleem.GetAantalUren();
        // One extra place lets the quarp number serve as the index; place 0 stays empty.
        m_urenOpQuarp.resize(static_cast<std::size_t>(m_q) + 1);
        for (int v = 1; v <= m_q; ++v) {
            // Without a solver state hour v is taken to stand on quarp v. A value outside 1..m_q
            // leaves the hour out of the file.
            const int q = state ? state->GetValue(v) : v;
            if (q >= 1 && q <= m_q) m_urenOpQuarp[static_cast<std::size_t>(q)].push_back(v);
        }
    }

    // The first pass makes one-group records for the unmarked quarps, the second makes joint
    // records for the marked ones. False means that the record limit was hit; the records made so
    // far are then incomplete and must not be written.
    bool MaakRecords() {
        const int lijnen = m_afd.GetAantalClusterlijnen();
        const int stamklassen = m_afd.GetAantalStamklassen();
        for (int nr = 1; nr <= m_afd.GetAantalVakken(); ++nr) {
            const CVak* vak = m_afd.VindVakNummer(nr);
            if (!vak || vak == m_afd.m_stamVak) continue;
            const int i = vak->m_positie;
            for (int k = 1; k <= lijnen; ++k) {
                if (!vak->IsPlacedAt(k) && !(vak->IsKlassikaal() && k <= stamklassen)) continue;
                const int g = m_probleem.GetGroepOpPositie(i, k);
                if (g <= 0) continue;
                // The records of this group start here. FindTijdvak searches from f on, so it can
                // never add a quarp to the lesson of another group.
                const std::size_t f = m_records.size();
                for (int l = 1; l <= m_q; ++l) {
                    if (m_doc.rest.IsQuarpGeselecteerd(l)) continue;
                    for (int v : m_urenOpQuarp[static_cast<std::size_t>(l)]) {
                        const RestCluster* cluster = m_probleem.GetUurCluster(v);
                        if (!cluster) continue;
                        for (int a = m_start; a <= m_eind; ++a) {
                            if (!GroepenIn(*cluster, a).Contains(g)) continue;
                            // Stretches the run as far as the group stays in the cluster. A group
                            // present in periods 0, 1 and 3 gives the runs 0..1 and 3..3: two
                            // records normally, three with m_los.
                            int b = a;
                            while (b + 1 <= m_eind && GroepenIn(*cluster, b + 1).Contains(g)) ++b;
                            m_gebruikt.insert(l);
                            // Without m_los this loop runs exactly once, for the whole run a..b.
                            for (int p = m_los ? a : 0; p <= (m_los ? b : 0); ++p) {
                                const int van = m_los ? p : a, tot = m_los ? p : b;
                                // The same run on another quarp is the same lesson given more
                                // often: the quarp joins the existing record and no new one is
                                // made. With m_los each quarp keeps its own record.
                                if (!m_los && FindTijdvak(f, van, tot, l)) continue;
                                if (!NieuwRecord(g, van, tot, l)) return false;
                                m_groepLessen[{i, k}].insert(
                                    static_cast<int>(m_records.size() - 1));
                            }
                            // The loop's own step then continues after the run, so no period is
                            // handled twice.
                            a = b;
                        }
                    }
                }
            }
        }
        // The marked quarps: their groups per run of equal period sets.
        for (int k = 1; k <= m_q; ++k) {
            if (!m_doc.rest.IsQuarpGeselecteerd(k)) continue;
            // For each period, the union of the groups of all clusters on this quarp.
            std::vector<DruvSet> sets(static_cast<std::size_t>(m_laatste + 1));
            for (int v : m_urenOpQuarp[static_cast<std::size_t>(k)])
                if (const RestCluster* cluster = m_probleem.GetUurCluster(v))
                    for (int p = 0; p <= m_laatste; ++p)
                        sets[static_cast<std::size_t>(p)] |= GroepenIn(*cluster, p);
            for (int a = m_start; a <= m_eind; ++a) {
                int b = a;
                // Here the whole set must stay equal, so one group that comes or goes ends the run
                // for all. The sets {1,2}, {1,2}, {1} give a lesson of groups 1 and 2 over periods
                // 0..1 and one of group 1 over period 2.
                while (b + 1 <= m_eind &&
                       sets[static_cast<std::size_t>(b + 1)] == sets[static_cast<std::size_t>(a)])
                    ++b;
                // The record is made at the first group found, so a run with no groups makes no
                // lesson and uses up no number.
                int record = -1;
                for (int m = 1; m <= m_probleem.GetAantalGroepen(); ++m) {
                    if (!sets[static_cast<std::size_t>(a)].Contains(m)) continue;
                    if (record < 0) {
                        if (!NieuwRecord(m, a, b, k)) return false;
                        record = static_cast<int>(m_records.size() - 1);
                        m_gebruikt.insert(k);
                    } else {
                        m_records[static_cast<std::size_t>(record)].groepen.insert(m);
                    }
                    const RestGroep& groep = m_probleem.GetGroep(m);
                    // Every group of the run points to the same record, which gives the pupils of
                    // all of them the same lesson number.
                    m_groepLessen[{groep.positie, groep.lijn}].insert(record);
                }
                a = b;
            }
        }
        return true;
    }

    // The pupil loop must come before the UN lines, because it fills m_recordKlassen, from which
    // they take their classes. The KW lines arise in that same loop but are held back in kwRegels
    // until the UN and BD lines are out.
    void Schrijf(CUitwisselRegelSchrijver& w) {
        const int lijnen = m_afd.GetAantalClusterlijnen();
        for (int nr = 1; nr <= m_afd.GetAantalVakken(); ++nr) {
            const CVak* vak = m_afd.VindVakNummer(nr);
            if (!vak || vak == m_afd.m_stamVak) continue;
            const std::string naam = vak->GetNaam();
            for (int k = 1; k <= lijnen; ++k)
                if (vak->IsPlacedAt(k))
                    w.WriteUitwisselRegel("FA\t" + naam + m_us + DigitToChar(k) + "\t" + naam +
                                          DigitToChar(k) + "\n");
            // The bare name is the code that class-wide subjects use in the UN and KW lines, which
            // carry no line digit for them.
            w.WriteUitwisselRegel("FA\t" + naam + "\t" + naam + "\n");
        }
        for (int k = 0; k < m_afd.GetAantalStamklassen(); ++k)
            w.WriteUitwisselRegel("KL\t" + KlasNaam(k) + "\n");
        for (int h = 1; h <= m_doc.docenten.GetAantalHouders(); ++h)
            w.WriteUitwisselRegel("LE\t" + m_doc.docenten.GetHouder(h).m_code + "\n");
        for (int h = 1; h <= m_doc.lokalen.GetAantalHouders(); ++h)
            w.WriteUitwisselRegel("RA\t" + m_doc.lokalen.GetHouder(h).m_code + "\n");

        // Must precede the pupil loop, since both the ST and the KW lines carry the number. It
        // changes m_nummer in the department's own pupils.
        Nummer();
        std::vector<std::string> kwRegels;
        for (int l = 1; l <= m_afd.GetAantalLeerlingen(); ++l) {
            const CLeerling* ll = m_afd.GetLeerling(l);
            std::string voornaam = ll->GetVoornaam();
            ReplaceCommas(voornaam);
            const int h = std::max(ll->GetStamklas(), 0);
            w.WriteUitwisselRegel("ST\t" + ll->m_nummer + "\t" +
                                  SchoonAchternaam(ll->GetAchternaam()) + "\t" + voornaam + "\t" +
                                  (ll->m_geslacht ? "M" : "F") + "\t" + ll->m_nummer + "\t" +
                                  KlasNaam(h) + "\n");
            for (int n = 1; n <= m_afd.GetAantalVakken(); ++n) {
                const CVak* vak = m_afd.GetVakOpPositie(n);
                if (!vak || vak == m_afd.m_stamVak) continue;
                const bool kl = vak->IsKlassikaal();
                if (!kl && !ll->HasVak(vak)) continue;
                const std::string naam = vak->GetNaam();
                const int d = kl ? h + 1 : ll->GetCluster(vak);
                const auto eigen = m_groepLessen.find({n, d});
                // The pupil's own group has lessons: one KW line for each of them, and the pupil's
                // class is noted for the UN line. The set keeps a class once, however many of its
                // pupils attend.
                if (d >= 1 && eigen != m_groepLessen.end() && !eigen->second.empty()) {
                    for (int r : eigen->second) {
                        m_recordKlassen[static_cast<std::size_t>(r)].insert(h);
                        const std::string code = kl ? naam : naam + m_us + DigitToChar(d);
                        kwRegels.push_back(KwRegel(ll->m_nummer, Lesnummer(r), code));
                    }
                    continue;
                }
                // No lessons for the pupil's own group: the lowest line of the subject that has
                // any lends its first lesson. The pupil's class is not added to that lesson.
                int les = 0;
                std::string code;
                for (int k = 1; k <= lijnen && code.empty(); ++k) {
                    const auto g = m_groepLessen.find({n, k});
                    if (g == m_groepLessen.end() || g->second.empty()) continue;
                    les = Lesnummer(*g->second.begin());
                    code = kl ? naam : naam + m_us + DigitToChar(k);
                }
                // The subject has no lesson on any line, so it gets a number above those of the
                // records, shared by all pupils who need it. With lesBasis 100 and 40 records, the
                // second such subject gets 100 + 40 + 1 + 1 = 142.
                if (code.empty()) {
                    auto x = std::find(m_extra.begin(), m_extra.end(), n);
                    if (x == m_extra.end()) x = m_extra.insert(m_extra.end(), n);
                    les = m_s.lesBasis + static_cast<int>(m_records.size()) +
                          static_cast<int>(x - m_extra.begin()) + 1;
                    code = naam + m_us + "1";
                }
                kwRegels.push_back(KwRegel(ll->m_nummer, les, code));
            }
        }

        // Names every run of periods a..b, so that whatever range a UN line uses is defined before
        // it. Three periods give six lines, from TYDV0303 down to TYDV0101; with a single period
        // there is nothing to tell apart.
        if (m_alle && m_laatste > 0)
            for (int a = m_laatste; a >= 0; --a)
                for (int b = m_laatste; b >= a; --b)
                    w.WriteUitwisselRegel("LG\t" + MakeTijdvakNaam(a, b) + "\t" + Tijdvak(a).van +
                                          "\t" + Tijdvak(b).tot + "\n");

        for (std::size_t r = 0; r < m_records.size(); ++r) {
            const CTijdvakRecord& rec = m_records[r];
            m_laatsteLes = Lesnummer(static_cast<int>(r));
            // Left empty when the lesson spans all periods or only the current period is exported.
            // With four periods, a lesson over 1..2 gets TYDV0203.
            const std::string bereik = m_alle && (rec.van > 0 || rec.tot < m_laatste)
                                           ? MakeTijdvakNaam(rec.van, rec.tot)
                                           : std::string();
            std::string klassen;
            for (int k : m_recordKlassen[r]) {
                if (!klassen.empty()) klassen += ',';
                klassen += KlasNaam(k);
            }
            std::string code, docent, lokaal;
            int maximum = 0;
            // Each turn overwrites the previous one, so with several groups the highest-numbered
            // one with a known subject supplies the code, teacher, room and maximum.
            for (int g : rec.groepen) {
                const RestGroep& groep = m_probleem.GetGroep(g);
                const CVak* vak = m_afd.VindVakNummer(groep.vakNummer);
                if (!vak) continue;
                const int lijn = groep.lijn;
                // The line is checked against the width of the matrix before it is used as an
                // index; outside it the maximum is 0.
                maximum = lijn >= 0 && lijn < kMatrixLijnen
                              ? m_afd.m_maxima.Get(groep.vakNummer, lijn)
                              : 0;
                code = vak->GetNaam();
                if (lijn > 0 && !vak->IsKlassikaal()) code += m_us + DigitToChar(lijn);
                docent = UitwisselHouderCode(m_doc.docenten, m_doc.docOk, groep.vakNummer, lijn);
                lokaal = UitwisselHouderCode(m_doc.lokalen, m_doc.lokOk, groep.vakNummer, lijn);
            }
            w.WriteUitwisselRegel("UN\t" + std::to_string(m_laatsteLes) + "\t\t" + bereik + "\t" +
                                  code + "\t" + docent + "\t" + klassen + "\t" + lokaal + "\t" +
                                  std::to_string(rec.quarps.size()) + "\t" +
                                  std::to_string(maximum) + "\n");
        }

        SchrijfBlokken(w);
        for (const std::string& kw : kwRegels) w.WriteUitwisselRegel(kw);
    }

    int LaatsteLes() const { return m_laatsteLes; }
    int CNummer() const { return m_c; }

  private:
    // A match is also updated: the quarp is added to that record, so the caller has nothing left
    // to do.
    bool FindTijdvak(std::size_t eerste, int van, int tot, int quarp) {
        for (std::size_t r = eerste; r < m_records.size(); ++r)
            if (m_records[r].van == van && m_records[r].tot == tot) {
                m_records[r].quarps.insert(quarp);
                return true;
            }
        return false;
    }

    // Adds to m_records and m_recordKlassen together; both are read with the same index and must
    // stay equally long.
    bool NieuwRecord(int groep, int van, int tot, int quarp) {
        if (m_records.size() >= kMaxRecords) return false;
        CTijdvakRecord r;
        r.groepen.insert(groep);
        r.van = van;
        r.tot = tot;
        r.quarps.insert(quarp);
        m_records.push_back(std::move(r));
        m_recordKlassen.emplace_back();
        return true;
    }

    // Numbers start one above the base: with lesBasis 100, record 0 is lesson 101.
    int Lesnummer(int r) const { return m_s.lesBasis + r + 1; }

    std::string KlasNaam(int k) const {
        return k >= 0 && k < static_cast<int>(m_doc.stamklasNamen.size())
                   ? m_doc.stamklasNamen[static_cast<std::size_t>(k)]
                   : std::string();
    }

    CUitwisselTijdvak Tijdvak(int t) const {
        return t >= 0 && t < static_cast<int>(m_s.tijdvakken.size())
                   ? m_s.tijdvakken[static_cast<std::size_t>(t)]
                   : CUitwisselTijdvak{};
    }

    static std::string KwRegel(const std::string& nummer, int les, const std::string& code) {
        const std::string n = std::to_string(les);
        return "KW\t" + nummer + "\t\t" + n + "\t" + code + "\t\t\t\t" + n + "\t" + code + "\n";
    }

    // An empty or repeated number gets the next above the highest so far.
    void Nummer() {
        std::set<std::string> gezien;
        int hoogste = 0;
        for (int l = 1; l <= m_afd.GetAantalLeerlingen(); ++l) {
            CLeerling* ll = m_afd.GetLeerling(l);
            // The numbers "7", "" and "7" become 7, 8 and 9. Numbers handed out are remembered as
            // well, so a later pupil who already had 8 is renumbered in turn.
            if (ll->m_nummer.empty() || gezien.count(ll->m_nummer)) {
                ll->m_nummer = std::to_string(++hoogste);
            } else {
                hoogste = std::max(hoogste, StringToInt(ll->m_nummer));
            }
            gezien.insert(ll->m_nummer);
        }
    }

    // Makes one block per used quarp, or per period and used quarp with m_los, listing the lessons
    // that can be given at the same time.
    void SchrijfBlokken(CUitwisselRegelSchrijver& w) {
        m_c = m_s.cBasis;
        for (int p = 0; p <= (m_los ? m_laatste : 0); ++p)
            for (int l : m_gebruikt) {
                // The number rises even when the block is not written, so CNummer ends at cBasis
                // plus the number of blocks tried, not of BD lines.
                ++m_c;
                std::string tekst = "C" + std::to_string(m_c) + "\t1\t";
                DruvSet leerlingen;
                std::set<int> docenten, lokalen;
                int aantal = 0;
                for (std::size_t r = 0; r < m_records.size(); ++r) {
                    const CTijdvakRecord& rec = m_records[r];
                    if (!rec.quarps.count(l) || (m_los && rec.van != p)) continue;
                    bool weg = false;
                    // With m_los there is no conflict check; every lesson of this quarp starting
                    // in period p is listed.
                    if (!m_los)
                        for (int g : rec.groepen) {
                            const RestGroep& groep = m_probleem.GetGroep(g);
                            const DruvSet& ll = m_probleem.GetGroepLeerlingen(g);
                            const int d = HouderIndex(m_doc.docenten, m_doc.docOk, groep.vakNummer,
                                                      groep.lijn);
                            const int k = HouderIndex(m_doc.lokalen, m_doc.lokOk, groep.vakNummer,
                                                      groep.lijn);
                            // The sets already hold the earlier groups of this same lesson, so two
                            // of its own groups sharing a pupil, teacher or room also leave it
                            // out.
                            if (!ll.IsDisjoint(leerlingen) || (d > 0 && docenten.count(d)) ||
                                (k > 0 && lokalen.count(k))) {
                                weg = true;
                                break;
                            }
                            leerlingen |= ll;
                            if (d > 0) docenten.insert(d);
                            if (k > 0) lokalen.insert(k);
                        }
                    if (weg) continue;
                    tekst += "\t" + std::to_string(Lesnummer(static_cast<int>(r)));
                    ++aantal;
                }
                // A block says which lessons coincide, so it needs at least two.
                if (aantal >= 2) w.WriteUitwisselRegel("BD\t" + tekst + "\n");
            }
    }

    const CUitwisselDocument& m_doc;
    CAfdeling& m_afd;
    const CUitwisselInstellingen& m_s;
    const RestProbleem& m_probleem;
    bool m_alle = false, m_los = false;
    int m_laatste = 0, m_start = 0, m_eind = 0, m_q = 0;
    std::string m_us;
    std::vector<std::vector<int>> m_urenOpQuarp;
    std::vector<CTijdvakRecord> m_records;
    // The classes per record, by the same index as m_records.
    std::vector<std::set<int>> m_recordKlassen;
    std::map<std::pair<int, int>, std::set<int>> m_groepLessen;  // (position, line)
    // Quarps with at least one lesson, in ascending order, which fixes the order of the block
    // numbers.
    std::set<int> m_gebruikt;
    // Positions of subjects without any lesson; the place in this list determines the lesson
    // number, so entries may only be added at the end.
    std::vector<int> m_extra;
    int m_laatsteLes = 0;
    int m_c = 0;
};

}  // namespace

CUitwisselUitkomst WriteUitwisselTijdvakken(const CUitwisselDocument& doc,
                                            const CUitwisselInstellingen& s,
                                            const CUitwisselSleutels& sleutels,
                                            const std::string& datumTijd) {
    CUitwisselUitkomst uit;
    CTijdvakSchrijver schrijver(doc, s);
    // Nothing is written before all records fit, so a refusal returns only the message and no
    // partial text.
    if (!schrijver.MaakRecords()) {
        uit.melding =
            "Het uitwisselbestand kan niet meer dan 500 lessen bevatten; er is niets geschreven.";
        return uit;
    }
    CUitwisselRegelSchrijver w(sleutels);
    w.SchrijfKop(datumTijd);
    schrijver.Schrijf(w);
    // Must follow Schrijf, which sets the last lesson and block numbers, and must be the last
    // write, since it closes the checksum.
    w.SchrijfSlot(schrijver.LaatsteLes(), s.lesBasis, schrijver.CNummer(), s.cBasis);
    uit.tekst = w.Tekst();
    uit.gelukt = true;
    return uit;
}
