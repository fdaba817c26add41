/*
 * Builds test documents and turns them into document bytes, item by item, without using the
 * program's own writer. KleinDocument fills a small TDocument, and SchrijfLayout walks a TDocument
 * in fixed file order, writing into a memory sink. VanafVersie decides which blocks a given
 * version holds, and the vdc flag adds the words that only that format carries. The optional
 * counts and check words replace only the word written, while the records behind them stay
 * complete, so a reader meets a count that disagrees with the data. Subjects are written by slot
 * in the scheme, but by subject number in the later tables.
 */
#include "document/VdcLayout.h"

#include "model/VdcControle.h"
#include "platform/Archive.h"

// Compares major first and minor only on a tie: (4, 0) passes for (3, 0), while (2, 1) fails for
// (2, 2). Major 600 counts as (1, 0) whatever the minor is, so such a document gets none of the
// version blocks. The file itself still receives the raw 600.
bool TDocument::VanafVersie(int a, int b) const {
    const int ma = major == 600 ? 1 : major;
    const int mi = major == 600 ? 0 : minor;
    return ma > a || (ma == a && mi >= b);
}

TDocument KleinDocument() {
    TDocument d;
    // stam (number 1) with home classes A and B; wi and ak.
    auto vak = [](std::string naam, std::vector<int> lijnen, std::vector<int> merken, int uren) {
        TVak v;
        v.naam = std::move(naam);
        v.lijnen = std::move(lijnen);
        v.merken = std::move(merken);
        v.uren0 = uren;
        return v;
    };
    d.vakken.push_back(vak("stam", {1, 2}, {1, 2}, 0));
    d.vakken.push_back(vak("wi", {1, 3}, {3}, 3));
    d.vakken.push_back(vak("ak", {2, 4}, {}, 2));
    d.vakken.back().klasIndex = 1;
    TLeerling an;
    an.achternaam = "Jansen";
    an.voornaam = "An";
    an.geslacht = "V";
    an.vorigeKlas = "3a";
    an.nummer = "101";
    an.dbNummer = 7;
    // Pairs of slot and line. Each line chosen here also occurs in that subject's lijnen, for
    // instance wi on 3 out of {1, 3}; keep that so when changing either list.
    an.vakken = {{1, 1}, {2, 3}, {3, 2}};
    an.stamklas = 0;
    an.vast = {{2, 3}};
    an.kans = 50;
    TLeerling bo;
    bo.achternaam = "Bakker";
    bo.voornaam = "Bo";
    bo.nummer = "102";
    bo.vakken = {{1, 2}, {2, 1}, {3, 4}};
    bo.stamklas = 1;
    d.leerlingen = {an, bo};
    d.limieten[{2, 1}] = {25, 12};
    d.limieten[{3, 4}] = {28, 14};
    d.kqcPad = "/tmp/les.kqc";
    d.doorsnede = {{2, 1, 3, 2}};
    // The order matters: SchrijfBoom writes the pairs as given, so 5 comes first as the root and 3
    // follows as its left child.
    d.lesnummers = {{5, 50}, {3, 30}};
    d.leerlingRecords = {{900, 1}};
    d.docOk = 1;
    d.docenten = {{"JAN", {{2, 1}, {2, 3}}}};
    d.codes[{2, 3}] = {"JAN", "L12"};
    return d;
}

namespace {

void SchrijfBoom(ArchiveWriter& ar, const std::vector<std::pair<int, int>>& paren,
                 std::optional<int> aantal) {
    // A given count replaces only this word; all the pairs still follow. With two pairs and a
    // count of 5, the reader finds 16 bytes of pairs where it expects 40.
    ar.WriteI32(aantal.value_or(static_cast<int>(paren.size())));
    // Keys in the order given: a tree stored in pre-order.
    for (const auto& [k, v] : paren) {
        ar.WriteI32(k);
        ar.WriteI32(v);
    }
}

void SchrijfKoppels(ArchiveWriter& ar, const std::vector<std::array<int, 4>>& koppels,
                    std::optional<int> aantal) {
    ar.WriteI32(aantal.value_or(static_cast<int>(koppels.size())));
    for (const auto& k : koppels)
        for (int w : k) ar.WriteI16(static_cast<std::int16_t>(w));
}

// Only the outer count can be replaced. The number of slots inside each holder is always the true
// one.
void SchrijfHouders(ArchiveWriter& ar, const std::vector<THouder>& houders,
                    std::optional<int> aantal) {
    ar.WriteI32(aantal.value_or(static_cast<int>(houders.size())));
    for (const THouder& h : houders) {
        ar.WriteString(h.code);
        ar.WriteI32(static_cast<int>(h.slots.size()));
        for (const auto& [vak, groep] : h.slots) {
            ar.WriteU16(static_cast<std::uint16_t>(vak));
            ar.WriteU16(static_cast<std::uint16_t>(groep));
        }
    }
}

// The subject with number n.
const TVak* VakNummer(const TDocument& d, int n) {
    for (std::size_t i = 0; i < d.vakken.size(); ++i) {
        const TVak& v = d.vakken[i];
        // A stored number of 0 stands for the slot, counted from 1, so the subject at index 1 is
        // number 2. With duplicate numbers the lowest slot wins, and an unused number gives
        // nullptr. The pointer points into d.vakken and lasts only while that vector is unchanged.
        if ((v.nummer ? v.nummer : static_cast<int>(i) + 1) == n) return &v;
    }
    return nullptr;
}

}  // namespace

std::vector<std::uint8_t> SchrijfLayout(const TDocument& d, std::vector<std::size_t>* grenzen) {
    MemorySink sink;
    ArchiveWriter ar(sink);
    // Notes the number of bytes written so far, so it must be called before the first write of an
    // item. The offsets are appended; the caller's vector is not cleared first.
    auto grens = [&] {
        if (grenzen) grenzen->push_back(sink.bytes().size());
    };
    // The true sizes. The loops run on these or on the vectors themselves, even where a replaced
    // count is written.
    const int m = static_cast<int>(d.vakken.size());
    const int s = static_cast<int>(d.leerlingen.size());

    // 1-6
    grens();
    ar.WriteI32(d.major);
    ar.WriteI32(d.minor);
    if (d.vdc) {
        grens();
        ar.WriteString(d.tag);
        ar.WriteI32(33);
        ar.WriteI32(34);
        ar.WriteI32(3);
        ar.WriteI32(d.randomWoord);
    }
    if (d.VanafVersie(3, 0)) {
        grens();
        ar.WriteI32(d.capaciteit);
        ar.WriteU16(static_cast<std::uint16_t>(d.perioden));
    }
    // This word has no boundary of its own: it falls in the stretch of the capacity item, or of
    // the tag item before version (3, 0).
    if (d.vdc) ar.WriteI32(45);

    // 7: the department: the scheme, the students, the limits.
    grens();
    ar.WriteU16(static_cast<std::uint16_t>(d.vakAantal.value_or(m)));
    for (int i = 0; i < m; ++i) {
        grens();
        const TVak& v = d.vakken[static_cast<std::size_t>(i)];
        // The record's own count also sets how many mark words follow, so the record agrees with
        // itself but not with the document. With 5 against 4 lines, five marks are written.
        const int n = v.lijnAantal.value_or(d.lijnen);
        if (d.vdc) {
            ar.WriteI32(2);  // filler words, any
            ar.WriteI32(11);
            ar.WriteI32(22);
        }
        ar.WriteString(v.naam);
        ar.WriteU16(static_cast<std::uint16_t>(n));
        ar.WriteU16(static_cast<std::uint16_t>(v.nummer ? v.nummer : i + 1));
        ar.WriteU16(static_cast<std::uint16_t>(v.positie ? v.positie : i + 1));
        ar.WriteU16(static_cast<std::uint16_t>(v.uren0));
        // Groups are a count and a list, marks one word per line. On four lines, wi of
        // KleinDocument gives 2, 1, 3 for its groups and then 0, 0, 1, 0 for its marks.
        ar.WriteU16(static_cast<std::uint16_t>(v.lijnen.size()));
        for (int l : v.lijnen) ar.WriteU16(static_cast<std::uint16_t>(l));
        for (int l = 1; l <= n; ++l) {
            bool merk = false;
            for (int x : v.merken) merk = merk || x == l;
            ar.WriteI32(merk ? 1 : 0);
        }
    }
    const int aantal = d.leerlingAantal.value_or(s);
    grens();
    ar.WriteU16(static_cast<std::uint16_t>(aantal));
    if (d.vdc) {
        ar.WriteI32(34);
        // Derived from the count as written, not from the real number of students. Replacing only
        // leerlingAantal therefore keeps this check in step; controleWoord is needed to break it.
        ar.WriteI32(d.controleWoord.value_or(AfdelingControleWoord(aantal)));
    }
    for (const TLeerling& ll : d.leerlingen) {
        grens();
        ar.WriteString(ll.achternaam);
        ar.WriteString(ll.kqc);
        for (const auto& [slot, cluster] : ll.vakken) {
            ar.WriteU16(static_cast<std::uint16_t>(slot));
            ar.WriteU16(static_cast<std::uint16_t>(cluster));
            if (d.vdc)
                for (int w = 0; w < 50; ++w) ar.WriteI32(w);
        }
        // A slot of 0 ends the list, as no count goes before it. A pair with slot 0 in vakken
        // would end it too early.
        ar.WriteU16(0);
    }
    grens();
    // One pair of maximum and optimum for each slot and line, without a count in front: 3 subjects
    // on 4 lines give 12 pairs. Another line count here therefore shifts everything after the
    // table.
    const int limietLijnen = d.lijnAantalLimieten.value_or(d.lijnen);
    for (int i = 1; i <= m; ++i)
        for (int l = 1; l <= limietLijnen; ++l) {
            const auto it = d.limieten.find({i, l});
            ar.WriteU16(static_cast<std::uint16_t>(it != d.limieten.end() ? it->second.first : 30));
            ar.WriteU16(static_cast<std::uint16_t>(it != d.limieten.end() ? it->second.second : 0));
        }
    ar.WriteU16(static_cast<std::uint16_t>(d.standaardMaximum));

    // 8-11
    grens();
    ar.WriteI32(d.font ? 1 : 0);
    if (d.font) {
        for (int w : {d.fontHoogte, 0, 0, 0, 400}) ar.WriteI32(w);
        for (int b : {0, 0, 0, 0, 3, 2, 1, 0x22}) ar.WriteU8(static_cast<std::uint8_t>(b));
        ar.WriteString(d.fontNaam);
    }
    grens();
    ar.WriteU16(static_cast<std::uint16_t>(d.celBreedte));
    ar.WriteU16(static_cast<std::uint16_t>(d.celHoogte));
    ar.WriteString(d.kqcPad);

    if (d.VanafVersie(2, 0)) {
        grens();
        ar.WriteI32(d.klassenclusterMaken);
        ar.WriteI32(d.stamklassen);
        ar.WriteI32(d.strafLeegloop);
        ar.WriteI32(d.strafGeen);
        ar.WriteU16(static_cast<std::uint16_t>(d.klasLijn));
        grens();
        SchrijfKoppels(ar, d.doorsnede, d.doorsnedeAantal);
    }
    if (d.VanafVersie(2, 1)) {
        grens();
        for (int n = 1; n <= m; ++n) {
            // Walks numbers instead of slots. A number no subject has still gets its two zeros, so
            // the table keeps m rows, and a subject numbered above m is left out.
            const TVak* v = VakNummer(d, n);
            ar.WriteI32(v ? v->klassikaal : 0);
            ar.WriteI32(v ? v->klasIndex : 0);
        }
        for (const TLeerling& ll : d.leerlingen) {
            ar.WriteI32(ll.dbNummer);
            ar.WriteString(ll.nummer);
            ar.WriteI32(ll.stamklas);
        }
        grens();
        SchrijfBoom(ar, d.lesnummers, d.boomAantal);
        grens();
        SchrijfBoom(ar, d.lesRecords, std::nullopt);
        grens();
        SchrijfBoom(ar, d.leerlingRecords, std::nullopt);
        grens();
        ar.WriteI32(d.nieuweStijl);
        ar.WriteI32(d.uitDatabase);
        ar.WriteString(d.dsn);
    }
    if (d.VanafVersie(2, 2)) {
        grens();
        ar.WriteI32(d.docOk);
        ar.WriteI32(d.lokOk);
        grens();
        SchrijfHouders(ar, d.docenten, d.docentAantal);
        grens();
        SchrijfHouders(ar, d.lokalen, std::nullopt);
        grens();
        ar.WriteString(d.reserve);
        grens();
        SchrijfKoppels(ar, d.identiek, std::nullopt);
        grens();
        for (const TLeerling& ll : d.leerlingen) {
            // A leading 1 and then one word per subject number, 0 for not pinned. The first
            // student of KleinDocument gives 1, 0, 3, 0.
            ar.WriteI32(1);
            for (int n = 1; n <= m; ++n) {
                const auto it = ll.vast.find(n);
                ar.WriteI32(it != ll.vast.end() ? it->second : 0);
            }
        }
    }
    if (d.VanafVersie(3, 0)) {
        grens();
        for (const TLeerling& ll : d.leerlingen) {
            ar.WriteString(ll.achternaam);
            ar.WriteString(ll.voornaam);
            ar.WriteString(ll.geslacht);
        }
        grens();
        for (int n = 1; n <= m; ++n) {
            const TVak* v = VakNummer(d, n);
            // Starts at 1 because uren0 is already in the subject's record; a document with one
            // period writes nothing here. Period t reads uren[t - 1] and falls back to uren0 where
            // the list is too short.
            for (int t = 1; t < d.perioden; ++t) {
                const std::size_t k = static_cast<std::size_t>(t - 1);
                const int uren = v && k < v->uren.size() ? v->uren[k] : (v ? v->uren0 : 0);
                ar.WriteU16(static_cast<std::uint16_t>(uren));
            }
        }
    }
    if (d.VanafVersie(4, 0)) {
        grens();
        for (const TLeerling& ll : d.leerlingen) {
            ar.WriteString(ll.vorigeKlas);
            ar.WriteI32(ll.kans);
        }
        grens();
        for (int n = 1; n <= m; ++n)
            for (int l = 1; l <= d.lijnen; ++l) {
                // Keyed by subject number, unlike the limits, which are keyed by slot.
                const auto it = d.codes.find({n, l});
                ar.WriteString(it != d.codes.end() ? it->second.first : "");
                ar.WriteString(it != d.codes.end() ? it->second.second : "");
            }
    }
    // The last boundary is noted even without a closing word; it is then the size of the whole
    // file.
    grens();
    // The closing word depends on randomWoord, which also stands near the start of the file, so
    // both must come from the same document.
    if (d.vdc) ar.WriteI32(d.afsluiter.value_or(VdcAfsluiter(d.randomWoord)));
    return sink.bytes();
}
