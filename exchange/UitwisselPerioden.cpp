// The period-mode writer: every group of the scheme is one lesson in every
// period; the records are gathered in a store first and then written once per
// own period.

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "exchange/UitwisselBestand.h"
#include "model/Afdeling.h"
#include "model/TekstHulp.h"

// The code of the holder that the solver's current state has for this vak on this line. Empty
// without a usable solution, a state or a holder; holders count from 1, so 0 and below mean none.
// An empty code stays out of the LE and RA lists.
std::string UitwisselHouderCode(const DocLokCSOP& solver, bool ok, int vakNummer, int lijn) {
    if (!ok) return {};
    const DocLokCSOPState* state = solver.GetDocLokCurrent();
    if (!state) return {};
    int slot = 0;
    const int h = solver.FindHouder(vakNummer, lijn, slot, *state);
    if (h <= 0 || h > solver.GetAantalHouders()) return {};
    return solver.GetHouder(h).m_code;
}

namespace {

struct CUitwisselVak {
    std::string code;
    int lijn = 0;
    const CVak* vak = nullptr;
};

// The data of one UN record. uren has one text per own period, which Write picks by period number;
// klassen is filled after the lesson is stored, while its students are gone through.
struct CUitwisselLes {
    int lesnummer = 0;
    int maximum = 0;
    std::string docent, lokaal, vakNaam;
    int lijn = 0;
    std::string groepNummer;
    std::vector<std::string> klassen;
    std::vector<std::string> uren;
    const CVak* vak = nullptr;
};

struct CUitwisselLeerling {
    std::string nummer, voornaam, achternaam, geslacht;
    int stamklas = 0;
};

// A student's tie to one lesson. eigenLijn is true for the line the student is on and false for
// another line of the same vak, which serves as an alternative.
struct CUitwisselKoppeling {
    std::string leerling;
    const CVak* vak = nullptr;
    int lijn = 0;
    int lesnummer = 0;
    bool eigenLijn = false;
};

// The lessons that fall on one quarp in one period. aantal rises when an equal block is merged
// into this one; the merged block stays in the list with actief false, so that the positions in
// m_blokIndex remain valid.
struct CUitwisselBlok {
    int quarp = 0;
    int periode = 0;
    int aantal = 1;
    bool actief = true;
    std::vector<std::string> items;
};

// Unique names in the order of first use.
class CNamenInVolgorde {
  public:
    void Add(const std::string& naam) {
        // The set tells whether a name is new; the vector keeps the order, which the set would
        // lose.
        if (!naam.empty() && m_gezien.insert(naam).second) m_namen.push_back(naam);
    }
    const std::vector<std::string>& Namen() const { return m_namen; }

  private:
    std::vector<std::string> m_namen;
    std::set<std::string> m_gezien;
};

std::string Join(const std::vector<std::string>& delen, char sep) {
    std::string s;
    for (std::size_t i = 0; i < delen.size(); ++i) {
        if (i) s += sep;
        s += delen[i];
    }
    return s;
}

std::string TrimRechts(std::string s) {
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

// Gathers the records through the Add methods until Write puts them out. The lessons must be in
// before AddBlokLes looks them up, and AddKlasToLaatsteLes works on the lesson added last. It
// holds references to the document and the settings and pointers to the CVak objects, so all of
// these must outlive it.
class CUitwisselBestand {
  public:
    CUitwisselBestand(const CUitwisselDocument& doc, const CUitwisselInstellingen& s)
        : m_doc(doc), m_afd(doc.afdeling), m_s(s) {}

    void AddPeriode(const std::string& naam) { m_perioden.push_back(naam); }

    void AddLes(int lesnummer, const CVak* vak, int groep, const std::string& docent,
                const std::string& lokaal, int lijn) {
        CUitwisselLes les;
        les.lesnummer = lesnummer;
        les.maximum =
            lijn >= 0 && lijn < kMatrixLijnen ? m_afd.m_maxima.Get(vak->m_nummer, lijn) : 0;
        les.docent = docent;
        les.lokaal = lokaal;
        les.vakNaam = vak->GetNaam();
        les.lijn = lijn;
        les.groepNummer = std::to_string(groep);
        for (int p = 0; p < m_afd.GetAantalPerioden(); ++p)
            les.uren.push_back(std::to_string(vak->m_uren.At(p)));
        les.vak = vak;
        AddVak(les.vakNaam, lijn, vak);
        m_docenten.Add(docent);
        m_lokalen.Add(lokaal);
        // emplace does not replace, so a second lesson of the same vak and line leaves the index
        // at the first.
        m_lesIndex.emplace(std::make_pair(vak, lijn), m_lessen.size());
        m_lessen.push_back(std::move(les));
    }

    void AddVak(const std::string& code, int lijn, const CVak* vak) {
        if (code.empty() || !m_vakSleutels.insert({code, lijn}).second) return;
        m_vakken.push_back({code, lijn, vak});
    }

    void AddLeerling(const std::string& nummer, const std::string& achternaam,
                     const std::string& voornaam, bool man, int stamklas) {
        m_leerlingen.push_back({nummer, voornaam, achternaam, man ? "M" : "F", stamklas});
        m_klassen.Add(GetKlasCode(stamklas));
    }

    // With kKlasAfdeling every class bears the department's name. Otherwise it is the stamklas
    // name without trailing blanks or, when that is empty, the department's name with a letter: H4
    // with k = 2 gives H4C.
    std::string GetKlasCode(int k) const {
        std::string naam;
        if (k >= 0 && k < static_cast<int>(m_doc.stamklasNamen.size()))
            naam = TrimRechts(m_doc.stamklasNamen[static_cast<std::size_t>(k)]);
        if (naam.empty() || m_s.klasNaamgeving == kKlasAfdeling) {
            naam = m_doc.afdelingNaam;
            if (m_s.klasNaamgeving != kKlasAfdeling) naam += static_cast<char>('A' + k);
        }
        return naam;
    }

    void AddKlasToLaatsteLes(int k) {
        const std::string code = GetKlasCode(k);
        m_klassen.Add(code);
        if (m_lessen.empty()) return;
        std::vector<std::string>& klassen = m_lessen.back().klassen;
        if (std::find(klassen.begin(), klassen.end(), code) == klassen.end())
            klassen.push_back(code);
    }

    void AddKoppeling(const std::string& leerling, const CVak* vak, int lijn, int lesnummer,
                      bool eigen) {
        if (!m_koppelSleutels.insert({leerling, vak, lijn, lesnummer}).second) return;
        // Alternatives are kept as positions because m_koppelingen still grows, which could make
        // pointers into it dangle. The size before push_back is the position of the coupling added
        // next.
        if (!eigen) m_alternatieven[{leerling, vak}].push_back(m_koppelingen.size());
        m_koppelingen.push_back({leerling, vak, lijn, lesnummer, eigen});
    }

    void AddBlokLes(int quarp, const CVak* vak, int lijn, int periode) {
        const auto les = m_lesIndex.find({vak, lijn});
        if (les == m_lesIndex.end() || m_lessen[les->second].lesnummer == 0) return;
        auto [blok, nieuw] = m_blokIndex.try_emplace({quarp, periode}, m_blokken.size());
        if (nieuw) m_blokken.push_back({quarp, periode, 1, true, {}});
        std::vector<std::string>& items = m_blokken[blok->second].items;
        const std::string nummer = std::to_string(m_lessen[les->second].lesnummer);
        if (std::find(items.begin(), items.end(), nummer) == items.end()) items.push_back(nummer);
    }

    std::string MakeGroepCode(const std::string& naam, int lijn, bool klassikaal,
                              bool underscore) const {
        std::string code = naam;
        if (underscore && (!klassikaal || !m_s.geenKlasLetter)) code += '_';
        if (!klassikaal)
            code += std::to_string(lijn);
        else if (!m_s.geenKlasLetter)
            code += static_cast<char>('A' + lijn - 1);
        return code;
    }

    void Write(CUitwisselRegelSchrijver& w) {
        const int perioden = m_afd.GetAantalPerioden();
        for (int i = 0; i < perioden; ++i) {
            if (m_s.geselecteerdePeriode != -1 && m_s.geselecteerdePeriode != i) continue;
            m_periodeNaam = i < static_cast<int>(m_perioden.size())
                                ? m_perioden[static_cast<std::size_t>(i)]
                                : "";
            w.WriteUitwisselRegel("PS\t" + m_periodeNaam + "\n");
            for (const CUitwisselVak& v : m_vakken) {
                const bool kl = v.vak->IsKlassikaal();
                w.WriteUitwisselRegel("FA\t" + MakeGroepCode(v.code, v.lijn, kl, m_s.underscore) +
                                      "\t" + MakeGroepCode(v.code, v.lijn, kl, false) + "\n");
            }
            for (const std::string& k : m_klassen.Namen()) w.WriteUitwisselRegel("KL\t" + k + "\n");
            for (const std::string& d : m_docenten.Namen())
                w.WriteUitwisselRegel("LE\t" + d + "\n");
            for (const std::string& l : m_lokalen.Namen()) w.WriteUitwisselRegel("RA\t" + l + "\n");
            for (const CUitwisselLeerling& l : m_leerlingen)
                w.WriteUitwisselRegel("ST\t" + l.nummer + "\t" + l.achternaam + "\t" + l.voornaam +
                                      "\t" + l.geslacht + "\t" + l.nummer + "\t" +
                                      GetKlasCode(l.stamklas) + "\n");
            for (const CUitwisselLes& les : m_lessen) {
                const std::string uren = i < static_cast<int>(les.uren.size())
                                             ? les.uren[static_cast<std::size_t>(i)]
                                             : "0";
                w.WriteUitwisselRegel(
                    "UN\t" + std::to_string(les.lesnummer) + "\t" + m_periodeNaam + "\t\t" +
                    MakeGroepCode(les.vakNaam, les.lijn, les.vak->IsKlassikaal(), m_s.underscore) +
                    "\t" + les.docent + "\t" + Join(les.klassen, ',') + "\t" + les.lokaal + "\t" +
                    uren + " \t" + std::to_string(les.maximum) + "\n");
            }
            for (const CUitwisselKoppeling& k : m_koppelingen) {
                // A coupling to another line makes no record of its own but is appended to the one
                // of the student's own line. A student who is on none of the lines gets no KW
                // record for that vak.
                if (!k.eigenLijn) continue;
                const bool kl = k.vak->IsKlassikaal();
                const std::string code =
                    MakeGroepCode(k.vak->GetNaam(), k.lijn, kl, m_s.underscore);
                const std::string nummer = std::to_string(k.lesnummer);
                std::string regel = "KW\t" + k.leerling + "\t" + m_periodeNaam + "\t" + nummer +
                                    "\t" + code + "\t\t\t\t" + nummer + "\t" + code;
                if (!kl) {
                    const auto alt = m_alternatieven.find({k.leerling, k.vak});
                    if (alt != m_alternatieven.end())
                        for (std::size_t j : alt->second) {
                            const CUitwisselKoppeling& a = m_koppelingen[j];
                            regel += "\t" + std::to_string(a.lesnummer) + "\t" +
                                     MakeGroepCode(a.vak->GetNaam(), a.lijn, false, m_s.underscore);
                        }
                }
                w.WriteUitwisselRegel(regel + "\n");
            }
            // Runs again for each period written. A repeat finds the doubles already inactive, so
            // aantal is not raised twice, but the C number goes back to the basis: with cBasis 100
            // the period's BD records start at C101.
            MergeBlokken();
            for (const CUitwisselBlok& b : m_blokken) {
                if (!b.actief || b.periode != i) continue;
                ++m_cNummer;
                std::string regel = "BD\tC" + std::to_string(m_cNummer) + "\t" +
                                    std::to_string(b.aantal) + "\t" + m_periodeNaam;
                for (const std::string& item : b.items) regel += "\t" + item;
                w.WriteUitwisselRegel(regel + "\n");
            }
        }
    }

    // Equal blocks of one period become one with a count: quarps 3 and 7 of period 0 that both
    // hold lessons 12 and 15 give a single block with aantal 2. With bdPerUur they stay apart,
    // each with aantal 1.
    void MergeBlokken() {
        m_cNummer = m_s.cBasis;
        // The lessons stand in the order in which they were added, and the comparison below is
        // element by element, so without sorting the same lessons in another order would not
        // match. The sort is by text, which puts 10 before 9 but does for equality.
        if (!m_s.bdPerUur)
            for (CUitwisselBlok& b : m_blokken) std::sort(b.items.begin(), b.items.end());
        for (std::size_t a = 0; a < m_blokken.size(); ++a) {
            CUitwisselBlok& blok = m_blokken[a];
            if (!blok.actief) continue;
            // A block of fewer than two lessons ties nothing together and is not written.
            if (blok.items.size() < 2) {
                blok.actief = false;
                continue;
            }
            if (m_s.bdPerUur) continue;
            for (std::size_t b = a + 1; b < m_blokken.size(); ++b) {
                CUitwisselBlok& ander = m_blokken[b];
                if (ander.actief && ander.periode == blok.periode && ander.items == blok.items) {
                    ander.actief = false;
                    ++blok.aantal;
                }
            }
        }
    }

    int CNummer() const { return m_cNummer; }

  private:
    const CUitwisselDocument& m_doc;
    const CAfdeling& m_afd;
    const CUitwisselInstellingen& m_s;
    int m_cNummer = 0;
    std::string m_periodeNaam;
    std::vector<std::string> m_perioden;
    std::vector<CUitwisselLes> m_lessen;
    std::map<std::pair<const CVak*, int>, std::size_t> m_lesIndex;  // the first of each
    std::vector<CUitwisselVak> m_vakken;
    std::set<std::pair<std::string, int>> m_vakSleutels;
    CNamenInVolgorde m_docenten, m_klassen, m_lokalen;
    std::vector<CUitwisselLeerling> m_leerlingen;
    std::vector<CUitwisselKoppeling> m_koppelingen;
    std::set<std::tuple<std::string, const CVak*, int, int>> m_koppelSleutels;
    std::map<std::pair<std::string, const CVak*>, std::vector<std::size_t>> m_alternatieven;
    std::vector<CUitwisselBlok> m_blokken;
    std::map<std::pair<int, int>, std::size_t> m_blokIndex;
};

bool TeSchrijven(const CUitwisselInstellingen& s, int i) {
    return s.geselecteerdePeriode == -1 || s.geselecteerdePeriode == i;
}

}  // namespace

// The couplings are checked before anything is numbered, so a refusal leaves the document as it
// was. Then come the head and the PE records, the filling of the store with students, lessons and
// blocks, in that order, and last the store's own records and the closing part.
CUitwisselUitkomst WriteUitwisselPerioden(const CUitwisselDocument& doc,
                                          const CUitwisselInstellingen& s,
                                          const CUitwisselSleutels& sleutels,
                                          const std::string& datumTijd) {
    CUitwisselUitkomst uit;
    CAfdeling& afd = doc.afdeling;
    const int perioden = afd.GetAantalPerioden();
    for (int i = 0; i < perioden; ++i) {
        const int m = i < static_cast<int>(s.periodeMap.size())
                          ? s.periodeMap[static_cast<std::size_t>(i)]
                          : -1;
        // A missing entry in periodeMap counts as uncoupled. A period that is not to be written
        // may stay uncoupled.
        if (m == -1 && TeSchrijven(s, i)) {
            uit.melding = "Niet alle perioden zijn verbonden";
            return uit;
        }
    }
    CUitwisselRegelSchrijver w(sleutels);
    w.SchrijfKop(datumTijd);
    CUitwisselBestand store(doc, s);
    for (int i = 0; i < perioden; ++i) {
        const int m = i < static_cast<int>(s.periodeMap.size())
                          ? s.periodeMap[static_cast<std::size_t>(i)]
                          : -1;
        if (m < 0 || m >= static_cast<int>(s.perioden.size())) continue;
        const CUitwisselPeriode& p = s.perioden[static_cast<std::size_t>(m)];
        if (TeSchrijven(s, i))
            w.WriteUitwisselRegel("PE\t" + p.naam + "\t" + p.van + "\t" + p.tot + "\t" + p.moeder +
                                  "\n");
        // Also done for a period that is not written, because Write looks the name up by own
        // period number: with only the second period chosen, the first one's name must still stand
        // before it.
        store.AddPeriode(p.naam);
    }

    // Students: an empty number gets the next above every number in use.
    int n = s.leerlingBasis;
    // All numbers in use are seen before a new one is given, so that it cannot clash with that of
    // a later student. With a basis of 500 and 812 as the highest in use, the next is 813.
    for (int l = 1; l <= afd.GetAantalLeerlingen(); ++l)
        n = std::max(n, StringToInt(afd.GetLeerling(l)->m_nummer));
    for (int l = 1; l <= afd.GetAantalLeerlingen(); ++l) {
        CLeerling* ll = afd.GetLeerling(l);
        std::string voornaam = ll->GetVoornaam();
        ReplaceCommas(voornaam);
        // The number is set in the document's own student, so a later write finds it there again.
        if (ll->m_nummer.empty()) ll->m_nummer = std::to_string(++n);
        const int h = ll->GetStamklas();
        store.AddLeerling(ll->m_nummer, SchoonAchternaam(ll->GetAchternaam()), voornaam,
                          ll->m_geslacht != 0, h == -1 ? 0 : h);
    }

    // Lessons, the classes of their students and every student's couplings.
    const RestProbleem& probleem = doc.rest.GetProbleem();
    const int lijnen = afd.GetAantalClusterlijnen();
    const int stamklassen = afd.GetAantalStamklassen();
    int teller = s.lesBasis;
    for (int nr = 1; nr <= afd.GetAantalVakken(); ++nr) {
        const CVak* vak = afd.VindVakNummer(nr);
        if (!vak || vak == afd.m_stamVak) continue;
        const bool kl = vak->IsKlassikaal();
        for (int i = 1; i <= lijnen; ++i) {
            // A klassikaal vak gets a lesson on the line of each stamklas, placed there or not, as
            // far as there are cluster lines; another vak needs a placing.
            if (!vak->IsPlacedAt(i) && !(kl && i <= stamklassen)) continue;
            ++teller;
            store.AddLes(teller, vak, probleem.GetGroepOpPositie(vak->m_positie, i),
                         UitwisselHouderCode(doc.docenten, doc.docOk, nr, i),
                         UitwisselHouderCode(doc.lokalen, doc.lokOk, nr, i), i);
            for (int l = 1; l <= afd.GetAantalLeerlingen(); ++l) {
                const CLeerling* ll = afd.GetLeerling(l);
                const int h = ll->GetStamklas();
                const bool neemt = ll->HasVak(vak);
                if (kl) {
                    if (i == h + 1) {
                        store.AddKlasToLaatsteLes(h);
                        store.AddKoppeling(ll->m_nummer, vak, i, teller, true);
                    }
                    continue;
                }
                if (!neemt) continue;
                const bool eigen = ll->GetCluster(vak) == i;
                if (eigen) {
                    // With kKlasAlle one student on the line is enough to give the lesson every
                    // stamklas. Otherwise it gets the classes of its own students, where a student
                    // without a stamklas counts in the first.
                    if (s.klasNaamgeving == kKlasAlle)
                        for (int k = 0; k < stamklassen; ++k) store.AddKlasToLaatsteLes(k);
                    else
                        store.AddKlasToLaatsteLes(h == -1 ? 0 : h);
                }
                store.AddKoppeling(ll->m_nummer, vak, i, teller, eigen);
            }
        }
    }

    // Blocks: the groups of each hour's rest cluster on its quarp.
    RestCSOPState* state = doc.rest.GetCurrentState();
    for (int v = 1; v <= probleem.GetAantalUren(); ++v) {
        const RestCluster* cluster = probleem.GetUurCluster(v);
        if (!cluster) continue;
        // Hours that the state puts on the same quarp share a block. Without a state the hour's
        // own number stands in for the quarp, so no two hours are joined.
        const int q = state ? state->GetValue(v) : v;
        for (int p = 0; p < perioden; ++p)
            for (int g : cluster->GetGroepen(p)) {
                const RestGroep& groep = probleem.GetGroep(g);
                const CVak* vak = afd.VindVakNummer(groep.vakNummer);
                const int lijn = cluster->m_lijn;
                if (!vak || vak->IsKlassikaal() || lijn < 0 || lijn >= kMatrixLijnen) continue;
                if (afd.m_identiekMerk[static_cast<std::size_t>(groep.vakNummer)]
                                      [static_cast<std::size_t>(lijn)])
                    continue;
                store.AddBlokLes(q, vak, lijn, p);
            }
    }

    store.Write(w);
    // Has to follow Write, since the C numbers are given out there.
    w.SchrijfSlot(teller, s.lesBasis, store.CNummer(), s.cBasis);
    uit.tekst = w.Tekst();
    uit.gelukt = true;
    return uit;
}
