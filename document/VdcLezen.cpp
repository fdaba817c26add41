// Reading a VDC document file, and a QDV file of the former version (the same
// layout without the tag, the header words, the filler words and the check
// words).
//
// Everything is read into a new department and new parts first, and only a
// file read to its end replaces the document's own: a refused file leaves the
// document as it was. Every count, index and length is checked against its
// bound before it is used; what the model's records check themselves is not
// checked twice. What a file may hold but the department cannot (more home
// classes than lines, say) is limited by the model's own operations, with
// their messages; those are collected and shown once after the read, and so
// is the notice of a data source name that cannot be used. The settings block
// after the trailer is read whole before any of it is used: a bad one is
// dropped with one remark, and the file opens with the defaults.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "document/Druv98Doc.h"
#include "document/VdcBestand.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/AfdelingRecord.h"
#include "model/Catalogus.h"
#include "model/Leerling.h"
#include "model/RecordContext.h"
#include "model/TekstHulp.h"
#include "model/VdcControle.h"
#include "platform/Archive.h"
#include "platform/UserInterface.h"

// What a file read puts into the document; until then the defaults of a new
// document.
struct CVdcInhoud {
    std::unique_ptr<CAfdeling> afdeling;
    std::int32_t versieMajor = CDruv98Doc::kVersieMajor;
    std::int32_t versieMinor = CDruv98Doc::kVersieMinor;
    std::optional<CLettertype> font;
    // The stored parts; the writer's working flags stay the document's.
    CUitwisselToestand uitwissel;
    std::uint8_t docOk = 0;
    std::uint8_t lokOk = 0;
    std::string reserveTekst = "XX";
    // Made for the department read when the file reaches them (or at its
    // end): most damaged files stop sooner, and the solvers are large.
    std::unique_ptr<RestCSOP> rest;
    std::unique_ptr<DocLokCSOP> docenten;
    std::unique_ptr<DocLokCSOP> lokalen;
    int statistiekModus = -1;
    // What the settings block sets, once all of it was read and found in
    // range; empty without a block, or with one that is dropped.
    std::vector<std::function<void()>> instellingen;
};

namespace {

// The bounds of the settings dialog, which no sound file exceeds.
constexpr int kMaxPeriodeCapaciteit = 1000;
constexpr int kMaxCelMaat = 1000;
constexpr std::size_t kKoppelBytes = 8;

constexpr std::int64_t kMaxI32 = std::numeric_limits<std::int32_t>::max();
// Pairs in a weight list: one per group of the scheme at most.
constexpr int kMaxGewichten = kMatrixVakken * kMatrixLijnen;

constexpr char kInstellingenBeschadigd[] =
    "De instellingen die met dit document zijn opgeslagen (opties, weergave en de gewichten "
    "van Maximaal Klassikaal) zijn beschadigd en worden niet gebruikt. De standaardwaarden "
    "gelden.";

constexpr char kOngeldigeDsn[] =
    "De gegevensbron \"%%\" in dit document is geen geldige naam van een gegevensbron. "
    "De standaardnaam \"%%\" wordt gebruikt.";

// A stored name as the planner may see it: control characters as '?', a long
// one cut.
std::string Toonbaar(const std::string& naam) {
    constexpr std::size_t kMaxTonen = 40;
    std::string uit;
    for (char c : naam.substr(0, kMaxTonen)) {
        const auto u = static_cast<unsigned char>(c);
        uit += u < 0x20 || u == 0x7F ? '?' : c;
    }
    if (naam.size() > kMaxTonen) uit += "...";
    return uit;
}

void Beschadigd(const char* wat) {
    throw ArchiveError(ArchiveError::Kind::BadValue, wat);
}

struct KoppelRecord {
    int vakA, lijnA, vakB, lijnB;
};

// Reads the body of the settings block. A value is checked against its range
// as it is read, and only kept as something to set: nothing changes unless
// the whole body is sound.
struct CInstellingenLezer {
    ArchiveReader& ar;
    std::vector<std::function<void()>> zetten;

    std::int64_t I32(std::int64_t lo, std::int64_t hi, const char* wat) {
        const std::int32_t v = ar.ReadI32();
        ArchiveReader::CheckRange(v, lo, hi, wat);
        return v;
    }
    std::int64_t U16(std::int64_t lo, std::int64_t hi, const char* wat) {
        const std::uint16_t v = ar.ReadU16();
        ArchiveReader::CheckRange(v, lo, hi, wat);
        return v;
    }
    bool Vlag(const char* wat) {
        const std::uint8_t v = ar.ReadU8();
        ArchiveReader::CheckRange(v, 0, 1, wat);
        return v != 0;
    }
    template <class T, class W>
    void Zet(T& doel, W waarde) {
        zetten.push_back([&doel, waarde] { doel = static_cast<T>(waarde); });
    }
    void PeriodeSet(CPeriodeSet& doel, int capaciteit) {
        std::vector<std::uint16_t> waarden(static_cast<std::size_t>(capaciteit));
        for (std::uint16_t& w : waarden) w = ar.ReadU16();
        zetten.push_back([&doel, waarden] {
            for (std::size_t t = 0; t < waarden.size(); ++t)
                if (static_cast<int>(t) < doel.Capacity())
                    doel.At(static_cast<int>(t)) = waarden[t];
        });
    }
    // A weight list as CNaamLijst keeps it: in name order.
    void Gewichten(CNaamLijst& doel) {
        const int aantal = ar.ReadCount(kMaxGewichten, 5);
        CNaamLijst lijst;
        for (int i = 0; i < aantal; ++i) {
            CNaamPaar paar;
            paar.m_naam = ar.ReadString();
            paar.m_waarde = ar.ReadI32();
            if (i > 0 && paar < lijst[i - 1]) Beschadigd("weights out of name order");
            lijst.Append(paar);
        }
        zetten.push_back([&doel, lijst] { doel = lijst; });
    }
};

}  // namespace

struct CVdcLezer {
    CDruv98Doc& doc;
    ArchiveReader& ar;
    CVdcInhoud& in;
    bool vdc;
    RecordContext ctx;
    // The counts of the department record: the per-subject and per-student
    // items go by them, also after a home-class subject was added.
    int vakken = 0;
    int lijnen = 0;
    int leerlingen = 0;
    // The home-class count of a file from 2.0 on, as the department took it.
    std::optional<int> stamklassen = std::nullopt;

    CAfdeling& afd() { return *in.afdeling; }

    // The subject with number n of 1..count (the record made them a
    // permutation of the slots).
    CVak& Vak(int n) {
        CVak* v = afd().VindVakNummer(n);
        if (!v) Beschadigd("subject number missing");
        return *v;
    }

    void Sorteer() {
        const bool was = afd().IsGesorteerd();
        doc.m_rekenwerk->SortPakketten(afd(), doc.m_random, *doc.m_clock);
        // A rest-cluster solver not made yet has no flags to clear.
        if (!was && in.rest) in.rest->ClearRestclusterFlags();
    }

    void MaakDelen() {
        if (in.rest) return;
        in.rest = doc.MaakRestcluster(afd());
        in.docenten = doc.MaakDocLok(Cat::Docenten, afd(), *in.rest);
        in.lokalen = doc.MaakDocLok(Cat::Lokalen, afd(), *in.rest);
    }

    // The links as stored, added so that the table lists them in the stored
    // order again: within a group the table lists the newest link first.
    void LeesKoppelingen(CKoppelTabel& tabel) {
        const int aantal = ar.ReadCount(CKoppelTabel::kMaxKoppelingen, kKoppelBytes);
        std::vector<KoppelRecord> koppels(static_cast<std::size_t>(aantal));
        for (KoppelRecord& k : koppels) {
            k.vakA = ar.ReadI16();
            k.lijnA = ar.ReadI16();
            k.vakB = ar.ReadI16();
            k.lijnB = ar.ReadI16();
            if (!tabel.IsGeldigKoppel(k.vakA, k.lijnA, k.vakB, k.lijnB))
                Beschadigd("link outside the scheme");
        }
        for (auto it = koppels.rbegin(); it != koppels.rend(); ++it)
            tabel.AddKoppel(it->vakA, it->lijnA, it->vakB, it->lijnB);
    }

    void LeesLettertype() {
        if (ar.ReadI32() == 0) {
            in.font.reset();
            return;
        }
        CLettertype f;
        f.m_hoogte = ar.ReadI32();
        f.m_breedte = ar.ReadI32();
        f.m_escapement = ar.ReadI32();
        f.m_orientatie = ar.ReadI32();
        f.m_gewicht = ar.ReadI32();
        f.m_cursief = ar.ReadU8();
        f.m_onderstreept = ar.ReadU8();
        f.m_doorgestreept = ar.ReadU8();
        f.m_tekenset = ar.ReadU8();
        f.m_uitvoerPrecisie = ar.ReadU8();
        f.m_clipPrecisie = ar.ReadU8();
        f.m_kwaliteit = ar.ReadU8();
        f.m_pitchEnFamilie = ar.ReadU8();
        f.m_naam = ar.ReadString();
        if (f.m_naam.size() > CLettertype::kMaxNaam) f.m_naam.resize(CLettertype::kMaxNaam);
        in.font = f;
    }

    // From 4.0: previous classes, kans and the fixed codes. A file that ends
    // inside this section keeps what was read; a bad value is damage.
    void Lees40() {
        bool kansAnders = false;
        try {
            for (int i = 1; i <= leerlingen; ++i) {
                CLeerling& ll = *afd().GetLeerling(i);
                std::string vorigeKlas = ar.ReadString();
                const std::int32_t kans = ar.ReadI32();
                ArchiveReader::CheckRange(kans, 0, CLeerling::kMaxKans, "kans");
                ll.SetVorigeKlas(vorigeKlas);
                ll.SetKans(kans);
                if (kans != CLeerling::kVolleKans) kansAnders = true;
            }
            afd().BerekenVakGewichten();
            for (int n = 1; n <= vakken; ++n)
                for (int l = 1; l <= lijnen; ++l)
                    for (DocLokCSOP* deel : {in.docenten.get(), in.lokalen.get()}) {
                        const std::string code = ar.ReadString();
                        const int positie = deel->PositieInVak(n, l);
                        if (positie >= 0) deel->SetGroepNaam(n, positie, code);
                    }
        } catch (const ArchiveError& e) {
            if (e.kind() != ArchiveError::Kind::EndOfFile) throw;
            afd().BerekenVakGewichten();
        }
        in.statistiekModus = kansAnders ? 1 : -1;
    }

    void Lees() {
        // Item 1 and the header.
        const std::int32_t major = ar.ReadI32();
        const std::int32_t minor = ar.ReadI32();
        if (major == kVersie1Woord) {
            in.versieMajor = 1;
            in.versieMinor = 0;
        } else {
            ArchiveReader::CheckRange(major, 1, CDruv98Doc::kVersieMajor, "versie");
            ArchiveReader::CheckRange(minor, 0, 999, "versie");
            in.versieMajor = major;
            in.versieMinor = minor;
        }
        ctx.oldFormat = !vdc;
        ctx.versionMajor = in.versieMajor;
        ctx.versionMinor = in.versieMinor;
        std::int32_t randomWoord = 0;
        if (vdc) {
            if (ar.ReadString() != kVdcTag)
                throw VdcControleFout(kCodeVerkeerdeTag, "not a VDC file: wrong tag");
            for (std::size_t i = 0; i < kVdcKopWoorden.size(); ++i) ar.ReadI32();
            randomWoord = ar.ReadI32();
        }
        int capaciteit = CAfdeling::kNieuwCapaciteit;
        int perioden = CAfdeling::kNieuwPerioden;
        if (ctx.IsVersionAtLeast(3, 0)) {
            capaciteit = ar.ReadI32();
            ArchiveReader::CheckRange(capaciteit, 1, kMaxPeriodeCapaciteit, "periodecapaciteit");
            perioden = ar.ReadU16();
            ArchiveReader::CheckRange(perioden, 1, capaciteit, "aantal perioden");
        }
        if (vdc) ar.ReadI32();

        // The department is made with the file's period capacity, so that
        // every period set of it holds all the periods stored.
        in.afdeling = std::make_unique<CAfdeling>(CAfdeling::kNieuwLijnen, capaciteit, perioden);

        SerializeAfdeling(afd(), ar, ctx);
        Sorteer();
        vakken = afd().m_aantalVakken;
        lijnen = afd().m_aantalLijnen;
        leerlingen = afd().GetAantalLeerlingen();

        LeesLettertype();
        const int breedte = ar.ReadU16();
        const int hoogte = ar.ReadU16();
        ArchiveReader::CheckRange(breedte, 1, kMaxCelMaat, "celbreedte");
        ArchiveReader::CheckRange(hoogte, 1, kMaxCelMaat, "celhoogte");
        for (CGrid* grid :
             {static_cast<CGrid*>(&afd()), static_cast<CGrid*>(&afd().GetLeerlingGrid())}) {
            grid->m_cellWidth = static_cast<std::uint16_t>(breedte);
            grid->m_cellHeight = static_cast<std::uint16_t>(hoogte);
        }
        in.uitwissel.m_kqcPad = ar.ReadString();

        if (ctx.IsVersionAtLeast(2, 0)) {
            afd().m_klassenclusterMaken = ar.ReadI32() == 1;
            const std::int32_t aantal = ar.ReadI32();
            if (aantal < 0) Beschadigd("negative number of home classes");
            // More than the lines: the department's limit and message. Kept
            // for a file without home-class subject, which gets one below.
            afd().SetAantalStamklassen(aantal);
            stamklassen = std::min<int>(aantal, lijnen);
            afd().m_strafLeegloopKlassencluster = ar.ReadI32();
            afd().m_strafGeenKlassencluster = ar.ReadI32();
            const int klasLijn = ar.ReadU16();
            ArchiveReader::CheckRange(klasLijn, 0, lijnen, "klassenclusterlijn");
            afd().m_klassenclusterLijn = klasLijn;
            LeesKoppelingen(afd().m_doorsnedeKoppelingen);
        }

        std::vector<std::int32_t> stamklas(static_cast<std::size_t>(leerlingen) + 1, 0);
        if (ctx.IsVersionAtLeast(2, 1)) {
            for (int n = 1; n <= vakken; ++n) {
                CVak& v = Vak(n);
                const std::int32_t klassikaal = ar.ReadI32();
                const std::int32_t klasIndex = ar.ReadI32();
                if (klassikaal != 0)
                    v.ClearPlacement();
                else
                    v.ResetClearedFlag();
                // The former program left the class index unset at times, so
                // a stored one may be anything. It counts only while the home
                // classes are divided, which sets it anew: one that cannot be
                // a home class becomes 0 rather than refusing the file.
                v.m_klasIndex =
                    klasIndex >= 0 && klasIndex <= CClusterSchema::kMaxLijnen ? klasIndex : 0;
            }
            for (int i = 1; i <= leerlingen; ++i) {
                CLeerling& ll = *afd().GetLeerling(i);
                ll.m_dbNummer = ar.ReadI32();
                ll.m_nummer = ar.ReadString();
                // One beyond the lines is limited when it is set, below.
                const std::int32_t k = ar.ReadI32();
                if (k < -1) Beschadigd("home class below -1");
                stamklas[static_cast<std::size_t>(i)] = k;
            }
            in.uitwissel.m_dbIdMap.Serialize(ar, ctx);
            in.uitwissel.m_uitDatabase = ar.ReadI32() != 0 ? 1 : 0;
            // A name that cannot be used leaves the default, and the planner
            // is told: the rest of the file is sound.
            const std::string dsn = ar.ReadString();
            if (!in.uitwissel.SetDsn(dsn))
                TheUserInterface().ShowMessage(FillPlaceholders(kOngeldigeDsn, Toonbaar(dsn),
                                                                CUitwisselToestand::kStandaardDsn));
        }

        in.docOk = 0;
        in.lokOk = 0;
        Sorteer();

        if (ctx.IsVersionAtLeast(2, 2)) {
            in.docOk = ar.ReadI32() > 0 ? 1 : 0;
            in.lokOk = ar.ReadI32() > 0 ? 1 : 0;
            MaakDelen();
            in.docenten->Serialize(ar);
            in.lokalen->Serialize(ar);
            in.rest->Serialize(ar, ctx);
            in.reserveTekst = ar.ReadString();
            LeesKoppelingen(*afd().m_identiekKoppelingen);
            if (static_cast<std::size_t>(leerlingen) * (static_cast<std::size_t>(vakken) + 1) >
                ar.remaining() / 4)
                throw ArchiveError(ArchiveError::Kind::EndOfFile, "pins past end");
            for (int i = 1; i <= leerlingen; ++i) {
                CLeerling& ll = *afd().GetLeerling(i);
                ar.ReadI32();  // the word 1
                for (int n = 1; n <= vakken; ++n) {
                    CVak& v = Vak(n);
                    // The pin takes the student's present group; the stored
                    // line counts only for a subject without one.
                    const std::int32_t vast = ar.ReadI32();
                    if (vast > 0 && ll.HasVak(&v)) ll.HerstelVast(&v, vast);
                }
            }
        }

        // Every mark a subject was stored with survives, held by the fixed
        // matrix where no other matrix holds it.
        for (int n = 1; n <= vakken; ++n) {
            CVak& v = Vak(n);
            for (int l = 1; l <= lijnen; ++l) {
                const bool hadMerk = v.HasMark(l);
                afd().SyncVakLijn(n, l);
                if (hadMerk && !v.HasMark(l)) {
                    afd().m_vastMerk[static_cast<std::size_t>(n)][static_cast<std::size_t>(l)] = 1;
                    afd().SyncVakLijn(n, l);
                }
            }
        }

        if (ctx.IsVersionAtLeast(3, 0)) {
            for (int i = 1; i <= leerlingen; ++i) {
                CLeerling& ll = *afd().GetLeerling(i);
                ll.SetAchternaam(ar.ReadString());
                ll.SetVoornaam(ar.ReadString());
                ll.m_geslacht = ar.ReadString() == "M" ? 1 : 0;
            }
            for (int n = 1; n <= vakken; ++n) {
                CVak& v = Vak(n);
                for (int t = 1; t < afd().m_aantalPerioden; ++t) v.SetUren(t, ar.ReadU16());
            }
        }
        afd().InvalidateSort();

        if (!afd().m_stamVak) VoegStamvakToe();
        if (ctx.IsVersionAtLeast(2, 1))
            for (int i = 1; i <= leerlingen; ++i)
                afd().GetLeerling(i)->SetStamklas(stamklas[static_cast<std::size_t>(i)]);

        if (ctx.IsVersionAtLeast(4, 0))
            Lees40();
        else
            in.statistiekModus = -1;

        if (vdc && ar.ReadI32() != VdcAfsluiter(randomWoord))
            throw VdcControleFout(kCodeAfsluiter, "wrong trailer");
        MaakDelen();
        if (vdc) LeesInstellingen();
    }

    // The settings block after the trailer. Bytes that do not begin with its
    // tag are ignored, as they were before the block. Whatever is wrong with
    // a block leaves the defaults and tells the planner once: the rest of the
    // file is sound.
    void LeesInstellingen() {
        const std::size_t n = std::min<std::size_t>(ar.remaining(), 4);
        if (n == 0) return;
        std::array<std::uint8_t, 4> kop{};
        ar.ReadBytes(kop.data(), n);
        for (std::size_t i = 0; i < n; ++i)
            if (kop[i] != ((static_cast<std::uint32_t>(kInstellingenTag) >> (8 * i)) & 0xFF))
                return;
        try {
            if (n < 4) throw ArchiveError(ArchiveError::Kind::EndOfFile, "settings tag cut short");
            const std::int32_t versie = ar.ReadI32();
            const std::uint32_t lengte = ar.ReadU32();
            if (versie < 1) Beschadigd("settings block version");
            // A later program's settings: this one keeps its own defaults.
            if (versie > kInstellingenVersie) return;
            std::vector<std::uint8_t> inhoud(std::min<std::size_t>(lengte, ar.remaining()));
            if (inhoud.size() < lengte)
                throw ArchiveError(ArchiveError::Kind::EndOfFile, "settings block cut short");
            ar.ReadBytes(inhoud.data(), inhoud.size());
            ArchiveReader inhoudAr(inhoud);
            CInstellingenLezer lezer{inhoudAr, {}};
            LeesInstellingenInhoud(lezer);
            if (!inhoudAr.AtEnd()) Beschadigd("settings block longer than its items");
            in.instellingen = std::move(lezer.zetten);
        } catch (const ArchiveError&) {
            TheUserInterface().ShowMessage(kInstellingenBeschadigd);
        }
    }

    void LeesInstellingenInhoud(CInstellingenLezer& z) {
        CAfdeling& a = afd();
        z.Zet(a.m_faktorMaximum, z.I32(0, kMaxI32, "faktorMaximum"));
        z.Zet(a.m_faktorOptimum, z.I32(0, kMaxI32, "faktorOptimum"));
        z.Zet(a.m_maxNietIndeelbaar, z.U16(0, 0xFFFF, "maxNietIndeelbaar"));
        z.Zet(a.m_strafNietIngedeeld, z.I32(0, kMaxI32, "strafNietIngedeeld"));
        z.Zet(a.m_nietIndeelbaarAanpassen, z.Vlag("nietIndeelbaarAanpassen"));
        const int capaciteit = static_cast<int>(
            z.U16(a.m_periodeCapaciteit, a.m_periodeCapaciteit, "periodecapaciteit"));
        z.PeriodeSet(a.m_maxBreedte, capaciteit);
        z.PeriodeSet(a.m_faktorBreedte, capaciteit);
        z.PeriodeSet(a.m_faktorOverschrijdingBreedte, capaciteit);
        z.Zet(a.m_faktorNettoBruto, z.I32(0, kMaxI32, "faktorNettoBruto"));
        // The planner's search times are 2 or more; a benchmark run saves less.
        z.Zet(a.m_zoektijd, z.I32(0, 100000000, "zoektijd"));
        z.Zet(a.m_zoektijdAangeslagen, z.I32(0, 100000000, "zoektijdAangeslagen"));
        z.Zet(a.m_stamklasKoppelVak, z.U16(0, a.m_aantalVakken, "stamklasKoppelVak"));
        z.Zet(a.m_faktorKlassencluster, z.I32(0, 100000000, "faktorKlassencluster"));
        z.Zet(a.m_gebruikTurbo, z.Vlag("gebruikTurbo"));
        z.Zet(a.m_turboWachttijd, z.I32(0, 100000, "turboWachttijd"));
        z.Zet(a.m_turboGrondigheid, z.I32(0, 100, "turboGrondigheid"));
        z.Zet(a.m_absoluutMaximum, z.Vlag("absoluutMaximum"));
        z.Zet(a.m_strafGemarkeerdeLeegloop, z.I32(0, 100000, "strafGemarkeerdeLeegloop"));
        for (int l = 0; l < kMatrixLijnen; ++l)
            if (z.Vlag("gemarkeerde lijn"))
                z.zetten.push_back([&a, l] { a.SetLijnGemarkeerd(l, true); });
        for (std::int32_t* toon : {&a.m_toonGeslacht, &a.m_toonNummer, &a.m_toonAchternaam,
                                   &a.m_toonVoornaam, &a.m_toonVorigeKlas, &a.m_toonKans})
            z.Zet(*toon, z.Vlag("toon"));
        // The margins' ranges are those of the settings dialog, down to the
        // grids' own defaults.
        for (CGrid* grid : {static_cast<CGrid*>(&a), static_cast<CGrid*>(&a.GetLeerlingGrid())}) {
            z.Zet(grid->m_leftMargin, z.U16(0, 250, "linkermarge"));
            z.Zet(grid->m_topMargin, z.U16(0, 300, "bovenmarge"));
        }

        for (std::uint8_t* vlag :
             {&doc.m_rekenOpties.randomStart, &doc.m_rekenOpties.metDocenten, &doc.m_rekenOpties.metLokalen, &doc.m_rekenOpties.slechterIsGeen})
            z.Zet(*vlag, z.Vlag("documentvlag"));
        z.Zet(doc.m_weergave.printOndermarge, z.I32(0, 300, "printOndermarge"));
        z.Zet(doc.m_weergave.parallelAfstand, z.I32(0, 5, "parallelAfstand"));
        z.Zet(doc.m_weergave.groepenPerBlok, z.I32(0, 20, "groepenPerBlok"));
        const int grondigheid = static_cast<int>(z.I32(0, 100, "grondigheid restkoppelingen"));
        RestCSOP* rest = in.rest.get();
        z.zetten.push_back([rest, grondigheid] { rest->SetGrondigheid(grondigheid); });

        z.Gewichten(doc.m_mkLijst1);
        z.Gewichten(doc.m_mkLijst2);
    }

    // Files from before home classes: the home-class subject becomes the last
    // one, taken by every student.
    void VoegStamvakToe() {
        CAfdeling& a = afd();
        if (a.m_aantalVakken >= CClusterSchema::kMaxVakken)
            Beschadigd("no slot left for the home-class subject");
        a.m_aantalVakken = static_cast<std::uint16_t>(a.m_aantalVakken + 1);
        CVak* stam = a.m_vakken[a.m_aantalVakken];
        stam->SetNaam(Cat::Stam);
        a.m_stamVak = stam;
        for (int i = 1; i <= a.GetAantalLeerlingen(); ++i) {
            CLeerling& ll = *a.GetLeerling(i);
            ll.GetEntry(stam->m_nummer).m_vak = stam;
            ll.AddVak(stam);
        }
        // The count the file stored; the department kept none without the
        // subject.
        const int h = stamklassen.value_or(a.GetAantalStamklassen());
        a.SetAantalStamklassen(0);
        a.SetAantalStamklassen(h);
    }
};

CVdcLeesUitkomst CDruv98Doc::LeesDocument(const std::uint8_t* data, std::size_t size, bool qdv) {
    CVdcLeesUitkomst uitkomst;
    ArchiveReader ar(data, size);
    CVdcInhoud inhoud;
    CVdcLezer lezer{*this, ar, inhoud, !qdv, RecordContext{}};
    std::vector<std::string> opmerkingen;
    {
        // Only the read's own messages: putting the department in place may
        // tell the planner something of its own.
        RemarkCollector verzamelaar;
        try {
            lezer.Lees();
        } catch (const VdcControleFout& e) {
            const std::string code = e.code();
            uitkomst.fout = code == kCodeVerkeerdeTag       ? VdcLeesFout::VerkeerdeTag
                            : code == kCodeAfdelingControle ? VdcLeesFout::AfdelingControle
                                                            : VdcLeesFout::Afsluiter;
            uitkomst.detail = e.what();
        } catch (const ArchiveError& e) {
            uitkomst.fout = VdcLeesFout::Beschadigd;
            uitkomst.detail = e.what();
        }
        opmerkingen = verzamelaar.Remarks();
    }
    uitkomst.positie = ar.position();
    if (uitkomst.Gelukt()) {
        uitkomst.opmerkingen = std::move(opmerkingen);
        VoerIn(inhoud);
    }
    return uitkomst;
}

void CDruv98Doc::VoerIn(CVdcInhoud& in) {
    StopRun();
    // The old parts go while the department they were made for still lives.
    m_restCsop = std::move(in.rest);
    m_docenten = std::move(in.docenten);
    m_lokalen = std::move(in.lokalen);
    m_afdeling = std::move(in.afdeling);
    m_runController.Reset(m_afdeling->m_periodeCapaciteit, &m_afdeling->m_aantalPerioden);
    m_versieMajor = in.versieMajor;
    m_versieMinor = in.versieMinor;
    m_font = std::move(in.font);
    in.uitwissel.m_uitwisselVlaggen = m_uitwissel.m_uitwisselVlaggen;
    m_uitwissel = std::move(in.uitwissel);
    m_docOk = in.docOk != 0;
    m_lokOk = in.lokOk != 0;
    m_reserveTekst = std::move(in.reserveTekst);
    for (const std::function<void()>& zet : in.instellingen) zet();
    if (!in.instellingen.empty()) m_afdeling->InvalidateSort();
    if (m_views) m_views->SetStatistiekModus(in.statistiekModus);
    UpdateAfdeling(true);
    UpdateAllViews();
}
