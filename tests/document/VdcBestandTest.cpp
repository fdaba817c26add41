// The VDC document file: round trips, files of the former version and older
// versions written from the byte layout, and damaged files.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "document/DocumentHulp.h"
#include "document/EigStore.h"
#include "document/TempHome.h"
#include "document/VdcLayout.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "model/VdcControle.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Reads a little-endian word, so the bytes 04 00 00 00 give 4. The top byte is made unsigned
// before the shift, because a value of 0x80 or more would not fit in a signed int. The caller must
// make sure that p + 3 lies inside b.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t p) {
    return static_cast<std::int32_t>(b[p] | b[p + 1] << 8 | b[p + 2] << 16 |
                                     static_cast<std::uint32_t>(b[p + 3]) << 24);
}

// Reads from memory, so there is no check of an extension, and remarks come back in the result
// instead of being shown. qdv selects the reader for the older kind of file.
CVdcLeesUitkomst Lees(CDruv98Doc& doc, const std::vector<std::uint8_t>& bytes, bool qdv = false) {
    return doc.LeesDocument(bytes.data(), bytes.size(), qdv);
}

// Built from iterators, so zero bytes inside the file are kept; the same holds for Bytes, which
// goes the other way.
std::string Tekst(const std::vector<std::uint8_t>& b) {
    return std::string(b.begin(), b.end());
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

// A document whose save fails after a number of bytes have gone to the file.
class TFaalDoc : public CDruv98Doc {
  public:
    // The budget is not filled up again after a save, so one object serves for one save.
    explicit TFaalDoc(std::size_t limiet) { m_sink.over = limiet; }

  protected:
    ByteSink& SaveSink(ByteSink& bestand) override {
        // The real sink is known only when a save starts. From then on m_sink stands in between
        // and passes on what fits.
        m_sink.doel = &bestand;
        return m_sink;
    }

  private:
    struct Sink : ByteSink {
        bool Write(const void* data, std::size_t size) override {
            // A write that does not fit is done in part, as on a full disk: with 8 bytes left, a
            // write of 20 puts 8 in the file and fails. After that over is 0 and a further write
            // with data fails too. A write of exactly the remaining size still succeeds.
            if (size > over) {
                doel->Write(data, over);
                over = 0;
                return false;
            }
            over -= size;
            return doel->Write(data, size);
        }
        ByteSink* doel = nullptr;
        std::size_t over = 0;
    };
    Sink m_sink;
};

class VdcBestand : public ::testing::Test {
  protected:
    TempHome home;
    ScopedScriptedUi ui;
    // A fixed time, because the random word in a saved file follows the clock. Documents that
    // share klok can be compared byte for byte.
    ManualClock klok{1700000000};
};

}  // namespace

TEST_F(VdcBestand, NewDocumentSavedAndReadAgain) {
    CDruv98Doc doc;
    doc.SetClock(&klok);
    const std::vector<std::uint8_t> bytes = Bewaar(doc);
    // The start of the file by offset: version 4 and 0 as two words, a length byte 3, and the
    // three letters of the tag at 9 to 11. The random word stands at 24.
    EXPECT_EQ(I32At(bytes, 0), 4);
    EXPECT_EQ(I32At(bytes, 4), 0);
    EXPECT_EQ(bytes[8], 3);
    EXPECT_EQ(Tekst(std::vector<std::uint8_t>(bytes.begin() + 9, bytes.begin() + 12)), "VDC");
    EXPECT_EQ(I32At(bytes, 12), 33);
    EXPECT_EQ(I32At(bytes, 16), 34);
    EXPECT_EQ(I32At(bytes, 20), 3);
    // The trailer, and the settings block after it.
    const std::size_t blok = InstellingenBlok(bytes);
    ASSERT_LT(blok, bytes.size());
    // The word just before the settings block is the trailer. It is computed from the random word
    // at 24, so it differs from save to save and cannot be compared with a constant.
    EXPECT_EQ(I32At(bytes, blok - 4), VdcAfsluiter(I32At(bytes, 24)));

    CDruv98Doc terug;
    terug.SetClock(&klok);
    ASSERT_TRUE(Lees(terug, bytes).Gelukt());
    ExpectGelijk(doc, terug);
    ASSERT_TRUE(terug.m_font.has_value());
    EXPECT_EQ(terug.m_font->m_naam, "Arial");
    EXPECT_EQ(terug.GetAfdeling().GetAantalStamklassen(), 1);
    // Saving what was read must give the same bytes, which proves that the reader lost nothing the
    // writer stores. It works only because terug has the same clock as doc.
    EXPECT_EQ(Bewaar(terug), bytes);
}

TEST_F(VdcBestand, RichDepartmentComesBackWholeAndSavesTheSameBytes) {
    CDruv98Doc doc;
    doc.SetClock(&klok);
    VulRijk(doc);
    ASSERT_EQ(doc.GetAfdeling().m_aantalPerioden, 22);
    const std::vector<std::uint8_t> eerste = Bewaar(doc);

    // Declared before terug, which keeps a pointer to it, so that it is destroyed later.
    TViews views;
    CDruv98Doc terug;
    terug.SetClock(&klok);
    terug.SetViews(&views);
    const CVdcLeesUitkomst uitkomst = Lees(terug, eerste);
    ASSERT_TRUE(uitkomst.Gelukt()) << uitkomst.detail << " at " << uitkomst.positie;
    ExpectGelijk(doc, terug);
    // Some of it by hand, in case writer and reader agree on a mistake.
    const CAfdeling& afd = terug.GetAfdeling();
    EXPECT_EQ(afd.m_periodeCapaciteit, 25);
    // Arrays kept per period must get the capacity read from the file, 25 here for 22 periods, and
    // not the one that a new document starts with.
    EXPECT_EQ(afd.m_maxBreedte.Capacity(), 25);
    // One byte E9 for the accented letter, as in Latin-1, not the two bytes of UTF-8. The next
    // letter is written as \x65 because a plain e is a hexadecimal digit and would be taken into
    // the escape before it.
    EXPECT_EQ(afd.GetLeerling(1)->GetVoornaam(), "Ren\xE9\x65");
    EXPECT_EQ(afd.GetLeerling(1)->GetKans(), 50);
    // -1 means that the student has no home class; real ones count from 0.
    EXPECT_EQ(afd.GetLeerling(5)->GetStamklas(), -1);
    EXPECT_EQ(afd.GetAantalStamklassen(), 3);
    EXPECT_EQ(terug.GetUitwissel().GetDsn(), "ZarvoTest");
    EXPECT_EQ(terug.m_font->m_naam, "Tahoma");
    EXPECT_EQ(views.modus, 1);  // a kans other than 100
    // Filling the document while reading must not mark it as changed.
    EXPECT_FALSE(terug.IsModified());

    EXPECT_EQ(Bewaar(terug), eerste);
}

TEST_F(VdcBestand, TheRandomWordFollowsTheClock) {
    CDruv98Doc doc;
    doc.SetClock(&klok);
    VulRijk(doc, 20, 2);
    const std::vector<std::uint8_t> eerste = Bewaar(doc);
    ManualClock later(1700000077);
    doc.SetClock(&later);
    const std::vector<std::uint8_t> tweede = Bewaar(doc);
    EXPECT_NE(I32At(eerste, 24), I32At(tweede, 24));
    EXPECT_NE(eerste, tweede);
    CDruv98Doc terug;
    // terug was given no clock and still accepts the file: the trailer is checked against the
    // random word stored in the file itself.
    EXPECT_TRUE(Lees(terug, tweede).Gelukt());
}

TEST_F(VdcBestand, DocumentWithoutFont) {
    CDruv98Doc doc;
    doc.SetClock(&klok);
    doc.m_font.reset();
    const std::vector<std::uint8_t> zonder = Bewaar(doc);
    // A default CLettertype is Arial, stored as a length byte and five letters, which is the 6 in
    // the sum below. Both saves use the same clock, so the font, 20 + 8 + 6 = 34 bytes, accounts
    // for the whole difference.
    doc.m_font = CLettertype{};
    const std::vector<std::uint8_t> met = Bewaar(doc);
    // The font's 5 words, 8 bytes and "Arial" are missing.
    EXPECT_EQ(met.size() - zonder.size(), 20u + 8u + 6u);
    CDruv98Doc terug;
    ASSERT_TRUE(Lees(terug, zonder).Gelukt());
    EXPECT_FALSE(terug.m_font.has_value());
}

TEST_F(VdcBestand, LongFaceNamesAreCut) {
    TDocument d = KleinDocument();
    // Forty characters go in and 31 remain: the Windows limit for a face name is 32 characters
    // including the terminator. A longer name is shortened and does not make the read fail.
    d.fontNaam = std::string(40, 'F');
    CDruv98Doc doc;
    ASSERT_TRUE(Lees(doc, SchrijfLayout(d)).Gelukt());
    EXPECT_EQ(doc.m_font->m_naam, std::string(31, 'F'));
}

TEST_F(VdcBestand, LayoutFileReadsAsWritten) {
    const TDocument d = KleinDocument();
    CDruv98Doc doc;
    // SchrijfLayout builds the bytes without the program's own writer, so a mistake shared by that
    // writer and the reader shows up here.
    const std::vector<std::uint8_t> bytes = SchrijfLayout(d);
    const CVdcLeesUitkomst u = Lees(doc, bytes);
    ASSERT_TRUE(u.Gelukt()) << u.detail << " at " << u.positie << " of " << bytes.size();
    const CAfdeling& afd = doc.GetAfdeling();
    ASSERT_EQ(afd.m_aantalVakken, 3);
    ASSERT_EQ(afd.GetAantalLeerlingen(), 2);
    // Subjects and students are looked up by numbers that count from 1. Number 1 is the home class
    // subject, so wi is 2 and ak is 3. Home classes, checked further down, count from 0.
    const CVak* wi = afd.VindVakNummer(2);
    const CVak* ak = afd.VindVakNummer(3);
    ASSERT_TRUE(wi && ak);
    EXPECT_EQ(wi->m_naam, "wi");
    EXPECT_TRUE(wi->IsPlacedAt(3));
    EXPECT_TRUE(wi->IsVast(3));
    EXPECT_EQ(ak->m_klasIndex, 1);
    const CLeerling& an = *afd.GetLeerling(1);
    EXPECT_EQ(an.GetVoornaam(), "An");
    EXPECT_EQ(an.m_geslacht, 0);
    EXPECT_EQ(an.GetKans(), 50);
    EXPECT_EQ(an.GetVorigeKlas(), "3a");
    EXPECT_EQ(an.m_nummer, "101");
    EXPECT_EQ(an.m_dbNummer, 7);
    EXPECT_EQ(an.GetCluster(wi), 3);
    EXPECT_EQ(an.GetVastLijn(wi), 3);
    EXPECT_EQ(an.GetStamklas(), 0);
    EXPECT_EQ(afd.GetLeerling(2)->GetStamklas(), 1);
    EXPECT_EQ(afd.m_maxima(2, 1), 25);
    EXPECT_EQ(afd.m_optima(3, 4), 14);
    EXPECT_TRUE(afd.m_doorsnedeKoppelingen.HasKoppel(2, 3, 1, 2));
    EXPECT_EQ(doc.GetUitwissel().m_kqcPad, "/tmp/les.kqc");
    EXPECT_EQ(doc.m_docOk, 1);
    // Fixed codes are found by subject number and line: group 3 of wi has teacher JAN and room
    // L12.
    EXPECT_EQ(doc.GetDocenten().GetVasteCode(2, 3), "JAN");
    EXPECT_EQ(doc.GetLokalen().GetVasteCode(2, 3), "L12");
    EXPECT_EQ(Inhoud(doc.GetUitwissel().m_dbIdMap.m_lesnummers),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{3, 30}, {5, 50}}));
}

TEST_F(VdcBestand, QdvFileReadsIntoTheSameDepartment) {
    TDocument d = KleinDocument();
    CDruv98Doc uitVdc;
    ASSERT_TRUE(Lees(uitVdc, SchrijfLayout(d)).Gelukt());
    // The same contents in the older form; the reader has to be told so through the last argument
    // of Lees.
    d.vdc = false;
    const std::vector<std::uint8_t> qdv = SchrijfLayout(d);
    CDruv98Doc uitQdv;
    const CVdcLeesUitkomst u = Lees(uitQdv, qdv, true);
    ASSERT_TRUE(u.Gelukt()) << u.detail;
    // Ending exactly at the size shows that no bytes were skipped or left over.
    EXPECT_EQ(u.positie, qdv.size());
    ExpectGelijk(uitVdc, uitQdv);

    // Saved under its own name: refused, nothing written. Under a VDC name:
    // a whole file of version (4, 0).
    const std::string pad = home.File("oud.qdv");
    TempHome::Put(pad, Tekst(qdv));
    CDruv98Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(pad));
    EXPECT_EQ(doc.m_isVdc, 0);
    // Refused although the document came from this very path. Comparing the bytes afterwards
    // proves that the old file was not emptied first.
    EXPECT_FALSE(doc.OnSaveDocument(pad));
    EXPECT_EQ(ui.ui.Messages().back(), "Save als QDV is niet mogelijk");
    EXPECT_EQ(TempHome::Get(pad), Tekst(qdv));
    const std::string nieuw = home.File("nieuw.vdc");
    // The name decides the format: the same document is stored as VDC as soon as the extension
    // says so.
    ASSERT_TRUE(doc.OnSaveDocument(nieuw));
    const std::vector<std::uint8_t> vdc = Bytes(TempHome::Get(nieuw));
    EXPECT_EQ(I32At(vdc, 0), 4);
    EXPECT_EQ(I32At(vdc, 4), 0);
    CDruv98Doc weer;
    ASSERT_TRUE(weer.OnOpenDocument(nieuw));
    ExpectGelijk(uitQdv, weer);

    // A store for a QDV target says so and writes nothing.
    MemorySink sink;
    // The extension is compared without regard to case. This lower level refuses too, with a
    // message of its own, before a byte reaches the sink.
    EXPECT_FALSE(doc.SchrijfDocument(sink, "oud.QDV"));
    EXPECT_TRUE(sink.bytes().empty());
    EXPECT_EQ(ui.ui.Messages().back(), "Voor Q D V, gebruik bewaar als");
}

TEST_F(VdcBestand, OlderVersionsReadOnlyTheirItems) {
    struct Geval {
        int major, minor;
    };
    // The major number 600 in a file is reported as version 1 after reading; the other numbers
    // stay as they are.
    for (Geval g : {Geval{600, 0}, Geval{2, 0}, Geval{2, 1}, Geval{2, 2}, Geval{3, 0}}) {
        SCOPED_TRACE(std::to_string(g.major) + "." + std::to_string(g.minor));
        for (bool vdc : {true, false}) {
            TDocument d = KleinDocument();
            d.vdc = vdc;
            d.major = g.major;
            d.minor = g.minor;
            const std::vector<std::uint8_t> bytes = SchrijfLayout(d);
            TViews views;
            CDruv98Doc doc;
            doc.SetViews(&views);
            const CVdcLeesUitkomst u = Lees(doc, bytes, !vdc);
            ASSERT_TRUE(u.Gelukt()) << u.detail << " at " << u.positie;
            // A reader that expects an item the version does not have, or skips one that it has,
            // ends at another position.
            EXPECT_EQ(u.positie, bytes.size());
            // Files before 4.0 hold no kans, so each student gets 100 and the view is not asked to
            // switch: modus keeps its starting value -1.
            EXPECT_EQ(views.modus, -1);
            const CLeerling& an = *doc.GetAfdeling().GetLeerling(1);
            EXPECT_EQ(an.GetKans(), 100);
            // Items came in step by step: the student number with 2.1, fixed lines and m_docOk
            // with 2.2, the first name with 3.0. In an older file they take their default value.
            EXPECT_EQ(an.GetVoornaam(), d.VanafVersie(3, 0) ? "An" : "");
            EXPECT_EQ(an.m_nummer, d.VanafVersie(2, 1) ? "101" : "");
            EXPECT_EQ(an.GetVastLijn(doc.GetAfdeling().VindVakNummer(2)),
                      d.VanafVersie(2, 2) ? 3 : 0);
            EXPECT_EQ(doc.m_docOk, d.VanafVersie(2, 2) ? 1 : 0);
            EXPECT_EQ(doc.m_versieMajor, g.major == 600 ? 1 : g.major);
            // The home class comes from the student record before 2.1.
            EXPECT_EQ(doc.GetAfdeling().GetLeerling(2)->GetStamklas(), 1);
        }
    }
}

TEST_F(VdcBestand, PinsOfSubjectsNotTakenAreIgnored) {
    TDocument d = KleinDocument();
    d.leerlingen[1].vakken = {{1, 2}, {2, 1}};  // Bo does not take ak
    // The first pin belongs to ak, which Bo no longer takes, and is dropped. The second must still
    // be read properly after it.
    d.leerlingen[1].vast = {{3, 4}, {2, 1}};
    CDruv98Doc doc;
    ASSERT_TRUE(Lees(doc, SchrijfLayout(d)).Gelukt());
    const CAfdeling& afd = doc.GetAfdeling();
    EXPECT_EQ(afd.GetLeerling(2)->GetVastLijn(afd.VindVakNummer(3)), 0);
    EXPECT_EQ(afd.GetLeerling(2)->GetVastLijn(afd.VindVakNummer(2)), 1);
}

TEST_F(VdcBestand, FileWithoutHomeClassSubjectGainsOne) {
    TDocument d = KleinDocument();
    d.vakken.erase(d.vakken.begin());  // no "stam"; wi and ak become 1 and 2
    for (TLeerling& ll : d.leerlingen) {
        // The new list is built from the old entries before it replaces them. Entries 1 and 2 keep
        // their groups and get the numbers that wi and ak have after the removal.
        ll.vakken = {{1, ll.vakken[1].second}, {2, ll.vakken[2].second}};
        ll.vast.clear();
    }
    d.doorsnede = {{1, 1, 2, 2}};
    // The stored count and home classes are the new subject's.
    d.stamklassen = 2;
    d.leerlingen[0].stamklas = 0;
    d.leerlingen[1].stamklas = 1;
    // These lists point to subjects by number and would now mean other subjects, so they are
    // emptied.
    d.docenten.clear();
    d.codes.clear();
    d.limieten.clear();
    CDruv98Doc doc;
    const std::vector<std::uint8_t> bytes = SchrijfLayout(d);
    const CVdcLeesUitkomst u = Lees(doc, bytes);
    ASSERT_TRUE(u.Gelukt()) << u.detail << " at " << u.positie << " of " << bytes.size();
    const CAfdeling& afd = doc.GetAfdeling();
    ASSERT_EQ(afd.m_aantalVakken, 3);
    ASSERT_NE(afd.m_stamVak, nullptr);
    EXPECT_EQ(afd.m_stamVak->m_naam, "stam");
    // The new subject is added at the end, as number 3, so that wi and ak keep the numbers that
    // the rest of the file uses.
    EXPECT_EQ(afd.m_stamVak->m_nummer, 3);
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
        EXPECT_TRUE(afd.GetLeerling(i)->HasVak(afd.m_stamVak));
    EXPECT_EQ(afd.GetAantalStamklassen(), 2);
    EXPECT_EQ(afd.GetLeerling(1)->GetStamklas(), 0);
    EXPECT_EQ(afd.GetLeerling(2)->GetStamklas(), 1);
    // Two home classes fit in the four lines, so nothing had to be limited and there is nothing to
    // tell the planner.
    EXPECT_TRUE(u.opmerkingen.empty());
}

// A pin outlives a cleared group (the student unplaced, say): the stored
// line comes back for a subject without a group.
TEST_F(VdcBestand, PinsOfSubjectsWithoutAGroupComeBack) {
    TDocument d = KleinDocument();
    d.leerlingen[0].vakken[1].second = 0;  // An's wi without a group, pinned at 3
    d.leerlingen[1].vakken[2].second = 0;  // Bo's ak likewise, at a line beyond the lines
    d.leerlingen[1].vast = {{3, 9}};
    CDruv98Doc doc;
    doc.SetClock(&klok);
    ASSERT_TRUE(Lees(doc, SchrijfLayout(d)).Gelukt());
    const CAfdeling& afd = doc.GetAfdeling();
    CVak* wi = afd.VindVakNummer(2);
    CVak* ak = afd.VindVakNummer(3);
    EXPECT_EQ(afd.GetLeerling(1)->GetCluster(wi), 0);
    EXPECT_EQ(afd.GetLeerling(1)->GetVastLijn(wi), 3);
    EXPECT_EQ(afd.GetLeerling(2)->GetVastLijn(ak), 0);

    // The program's own writer and reader keep it so.
    CDruv98Doc weer;
    ASSERT_TRUE(Lees(weer, Bewaar(doc)).Gelukt());
    EXPECT_EQ(weer.GetAfdeling().GetLeerling(1)->GetVastLijn(weer.GetAfdeling().VindVakNummer(2)),
              3);
}

// A name that may not reach a connection string leaves the default; the
// rest of the document opens, and the planner is told once.
TEST_F(VdcBestand, AnUnusableDataSourceNameFallsBackToTheDefault) {
    struct Geval {
        std::string dsn;
        // The name as it appears in the notice: a control character becomes a question mark, and a
        // name above 40 characters is cut and followed by dots, so 50 letters show as 40 and
        // "...".
        std::string getoond;
    };
    const Geval gevallen[] = {
        {"Zarvo;DRIVER=/tmp/x.so", "Zarvo;DRIVER=/tmp/x.so"},
        {"", ""},
        {"a\tb", "a?b"},
        {std::string(50, 'z'), std::string(40, 'z') + "..."},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getoond);
        TDocument d = KleinDocument();
        d.dsn = g.dsn;
        CDruv98Doc doc;
        const CVdcLeesUitkomst u = Lees(doc, SchrijfLayout(d));
        ASSERT_TRUE(u.Gelukt()) << u.detail;
        EXPECT_EQ(doc.GetUitwissel().GetDsn(), "Zarvo");
        // The bad name costs nothing but the name: the students are there.
        EXPECT_EQ(doc.GetAfdeling().GetAantalLeerlingen(), 2);
        EXPECT_EQ(u.opmerkingen,
                  std::vector<std::string>{"De gegevensbron \"" + g.getoond +
                                           "\" in dit document is geen geldige naam van een "
                                           "gegevensbron. De standaardnaam \"Zarvo\" wordt "
                                           "gebruikt."});
    }
    // Reading from memory puts the notice in opmerkingen and shows nothing; it is OnOpenDocument
    // that shows it, as checked below.
    EXPECT_TRUE(ui.ui.shown().empty());

    // Opened from disk, the notice is shown once, after the read.
    TDocument d = KleinDocument();
    d.dsn = "";
    const std::string pad = home.File("dsn.vdc");
    const std::vector<std::uint8_t> bytes = SchrijfLayout(d);
    TempFolder::Put(pad, std::string(bytes.begin(), bytes.end()));
    CDruv98Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(pad));
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_EQ(ui.ui.Messages()[0].rfind("De gegevensbron \"\" in dit document", 0), 0u);
    EXPECT_EQ(doc.GetUitwissel().GetDsn(), "Zarvo");
}

// More home classes than lines, and a student's home class beyond the
// lines, are limited by the department with its own messages.
TEST_F(VdcBestand, HomeClassesBeyondTheLinesAreLimited) {
    TDocument d = KleinDocument();  // four lines
    d.stamklassen = 5;
    // Counted from 0, so this is the fifth home class and the message says 5. With four lines the
    // student goes to the last one, index 3.
    d.leerlingen[1].stamklas = 4;
    CDruv98Doc doc;
    const CVdcLeesUitkomst u = Lees(doc, SchrijfLayout(d));
    ASSERT_TRUE(u.Gelukt()) << u.detail;
    const CAfdeling& afd = doc.GetAfdeling();
    EXPECT_EQ(afd.GetAantalStamklassen(), 4);
    EXPECT_EQ(afd.GetLeerling(2)->GetStamklas(), 3);
    // The order matters: first the number of home classes is limited to the lines, then the
    // student is placed within that number.
    EXPECT_EQ(u.opmerkingen, (std::vector<std::string>{
                                 Cat::StamklassenMaxClusterlijnen,
                                 FillPlaceholders(Cat::StamklasPlaatsingNietMogelijk,
                                                  afd.GetLeerling(2)->FormatNaam(), "5", "4")}));

    // Beyond the home classes but not the lines: the last home class.
    d = KleinDocument();
    d.leerlingen[1].stamklas = 3;
    CDruv98Doc twee;
    const CVdcLeesUitkomst u2 = Lees(twee, SchrijfLayout(d));
    ASSERT_TRUE(u2.Gelukt()) << u2.detail;
    // Index 3 lies within the four lines, but there are only two home classes, so the student ends
    // in the second one, index 1.
    EXPECT_EQ(twee.GetAfdeling().GetLeerling(2)->GetStamklas(), 1);
    EXPECT_EQ(u2.opmerkingen.size(), 1u);

    // The largest value still gives its own number in the message.
    d.leerlingen[1].stamklas = INT32_MAX;
    CDruv98Doc drie;
    const CVdcLeesUitkomst u3 = Lees(drie, SchrijfLayout(d));
    ASSERT_TRUE(u3.Gelukt()) << u3.detail;
    ASSERT_FALSE(u3.opmerkingen.empty());
    EXPECT_NE(u3.opmerkingen[0].find("nummer 2147483648 "), std::string::npos);
    EXPECT_TRUE(ui.ui.shown().empty());
}

// Files of the former program may hold any value as a subject's class index:
// it was not always set. The file opens; only an index that could be a home
// class is kept.
TEST_F(VdcBestand, ClassIndicesOutsideTheLinesDoNotRefuseTheFile) {
    for (bool vdc : {true, false}) {
        for (int waarde : {62, 119, -1, static_cast<int>(0xCDCDCDCDu)}) {
            SCOPED_TRACE(std::string(vdc ? "VDC " : "QDV ") + std::to_string(waarde));
            TDocument d = KleinDocument();
            d.vdc = vdc;
            // The highest index that four lines allow, so it is kept. The values put in the next
            // subject fall outside 0 to 3 and are replaced by 0.
            d.vakken[1].klasIndex = 3;
            d.vakken[2].klasIndex = waarde;
            CDruv98Doc doc;
            const CVdcLeesUitkomst u = Lees(doc, SchrijfLayout(d), !vdc);
            ASSERT_TRUE(u.Gelukt()) << u.detail << " at " << u.positie;
            EXPECT_EQ(doc.GetAfdeling().VindVakNummer(2)->m_klasIndex, 3);
            EXPECT_EQ(doc.GetAfdeling().VindVakNummer(3)->m_klasIndex, 0);
            // The replaced value must also be fit to save: a second round through writer and
            // reader has to succeed.
            CDruv98Doc weer;
            EXPECT_TRUE(Lees(weer, Bewaar(doc)).Gelukt());
        }
    }
}

TEST_F(VdcBestand, CodesForGroupsThatDoNotExistAreDropped) {
    TDocument d = KleinDocument();
    d.codes[{2, 2}] = {"KEES", "L9"};  // wi has no group on line 2
    CDruv98Doc doc;
    ASSERT_TRUE(Lees(doc, SchrijfLayout(d)).Gelukt());
    EXPECT_EQ(doc.GetDocenten().GetVasteCode(2, 2), "");
    EXPECT_EQ(doc.GetDocenten().GetVasteCode(2, 3), "JAN");
    EXPECT_EQ(doc.GetLokalen().GetVasteCode(2, 2), "");
}

TEST_F(VdcBestand, QdvCutInsideThe40SectionKeepsWhatWasRead) {
    TDocument d = KleinDocument();
    d.vdc = false;
    std::vector<std::uint8_t> bytes = SchrijfLayout(d);
    // Version 3.0 has the same contents without the 4.0 section, so the length of that file is the
    // place where the section starts.
    TDocument zonder40 = d;
    zonder40.minor = 0;
    zonder40.major = 3;
    const std::size_t begin40 = SchrijfLayout(zonder40).size();
    // Cut in the second student's kans: An's previous class and kans stay.
    const std::size_t snede = begin40 + 1 + 2 + 4 + 1 + 2;
    // Counted from there: a length byte and "3a" (1 + 2), An's kans (4), the length byte of Bo's
    // empty previous class (1), and 2 of the 4 bytes of Bo's kans. The read stops in the middle of
    // a word.
    bytes.resize(snede);
    TViews views;
    CDruv98Doc doc;
    doc.SetViews(&views);
    ASSERT_TRUE(Lees(doc, bytes, true).Gelukt());
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->GetKans(), 50);
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->GetVorigeKlas(), "3a");
    // The codes come after the cut and are therefore empty. An's kans of 50 was read before it,
    // which is enough to switch the view.
    EXPECT_EQ(doc.GetDocenten().GetVasteCode(2, 3), "");
    EXPECT_EQ(views.modus, 1);
}

// Every cut of a VDC file is refused as damaged, and so is every count or
// index out of its bound; each wrong check gives its own code.
TEST_F(VdcBestand, DamagedFilesAreRefusedWithTheirCode) {
    const TDocument goed = KleinDocument();
    // Filled by SchrijfLayout with the offsets where a record ends, the places where a missing
    // length check is most likely to go unnoticed.
    std::vector<std::size_t> grenzen;
    const std::vector<std::uint8_t> heel = SchrijfLayout(goed, &grenzen);
    CDruv98Doc doc;
    ASSERT_TRUE(Lees(doc, heel).Gelukt());
    // Cut at every record boundary, a byte either side, and at random.
    std::vector<std::size_t> sneden;
    // For a boundary at 0, g - 1 wraps round to the largest size_t; the comparison with the size
    // drops it. It also drops a cut at the full length, since that file is whole.
    for (std::size_t g : grenzen)
        for (std::size_t n : {g - 1, g, g + 1})
            if (n < heel.size()) sneden.push_back(n);
    // The seed is fixed, so a failing cut can be repeated.
    Random r(7);
    for (int k = 0; k < 150; ++k)
        sneden.push_back(static_cast<std::size_t>(r.Next()) % heel.size());
    for (std::size_t n : sneden) {
        CDruv98Doc kort;
        const CVdcLeesUitkomst u =
            Lees(kort, std::vector<std::uint8_t>(heel.begin(), heel.begin() + n));
        ASSERT_EQ(u.fout, VdcLeesFout::Beschadigd) << "cut at " << n;
        // A new document has one subject, its home class subject. Still finding one means that the
        // reader put nothing in the document before the whole file had been accepted.
        EXPECT_EQ(kort.GetAfdeling().m_aantalVakken, 1) << "the document changed";
    }

    struct Geval {
        const char* naam;
        // A plain function pointer, so the lambdas in the table cannot capture anything; a case
        // has to bring its own values.
        void (*maak)(TDocument&);
        VdcLeesFout fout;
    };
    // A row changes one thing in a good document, so the code it gives belongs to that change.
    // Counts such as 1001, 122, 62, 801, 201 and 51 must be refused; raising a limit shows up
    // here. The last row is the opposite case: a string of 70000 characters, too long for a 16-bit
    // length, is valid and must be read.
    const Geval gevallen[] = {
        {"tag", [](TDocument& d) { d.tag = "VDD"; }, VdcLeesFout::VerkeerdeTag},
        {"check word", [](TDocument& d) { d.controleWoord = AfdelingControleWoord(2) + 1; },
         VdcLeesFout::AfdelingControle},
        {"trailer", [](TDocument& d) { d.afsluiter = VdcAfsluiter(d.randomWoord) ^ 0x100; },
         VdcLeesFout::Afsluiter},
        {"version", [](TDocument& d) { d.major = 5; }, VdcLeesFout::Beschadigd},
        {"capacity 0", [](TDocument& d) { d.capaciteit = 0; }, VdcLeesFout::Beschadigd},
        {"capacity 1001", [](TDocument& d) { d.capaciteit = 1001; }, VdcLeesFout::Beschadigd},
        {"periods above capacity", [](TDocument& d) { d.perioden = 21; }, VdcLeesFout::Beschadigd},
        {"subjects 122", [](TDocument& d) { d.vakAantal = 122; }, VdcLeesFout::Beschadigd},
        {"lines 62", [](TDocument& d) { d.vakken[1].lijnAantal = 62; }, VdcLeesFout::Beschadigd},
        {"lines differ", [](TDocument& d) { d.vakken[2].lijnAantal = 5; }, VdcLeesFout::Beschadigd},
        {"subject number", [](TDocument& d) { d.vakken[1].nummer = 9; }, VdcLeesFout::Beschadigd},
        {"group line",
         [](TDocument& d) {
             d.vakken[1].lijnen = {1, 5};
         },
         VdcLeesFout::Beschadigd},
        {"group twice",
         [](TDocument& d) {
             d.vakken[1].lijnen = {3, 3};
         },
         VdcLeesFout::Beschadigd},
        {"students 1001", [](TDocument& d) { d.leerlingAantal = 1001; }, VdcLeesFout::Beschadigd},
        {"student slot", [](TDocument& d) { d.leerlingen[0].vakken[1].first = 4; },
         VdcLeesFout::Beschadigd},
        {"student cluster", [](TDocument& d) { d.leerlingen[0].vakken[1].second = 5; },
         VdcLeesFout::Beschadigd},
        {"cell width 0", [](TDocument& d) { d.celBreedte = 0; }, VdcLeesFout::Beschadigd},
        {"home classes", [](TDocument& d) { d.stamklassen = -1; }, VdcLeesFout::Beschadigd},
        {"class-cluster line", [](TDocument& d) { d.klasLijn = 5; }, VdcLeesFout::Beschadigd},
        {"links 801", [](TDocument& d) { d.doorsnedeAantal = 801; }, VdcLeesFout::Beschadigd},
        {"link line",
         [](TDocument& d) {
             d.doorsnede = {{2, 1, 3, 9}};
         },
         VdcLeesFout::Beschadigd},
        {"link subject",
         [](TDocument& d) {
             d.doorsnede = {{2, 1, 4, 2}};
         },
         VdcLeesFout::Beschadigd},
        {"link within a subject",
         [](TDocument& d) {
             d.doorsnede = {{2, 1, 2, 3}};
         },
         VdcLeesFout::Beschadigd},
        {"identiek link",
         [](TDocument& d) {
             d.identiek = {{0, 1, 3, 2}};
         },
         VdcLeesFout::Beschadigd},
        {"home class", [](TDocument& d) { d.leerlingen[1].stamklas = -2; },
         VdcLeesFout::Beschadigd},
        {"tree count", [](TDocument& d) { d.boomAantal = 0x7FFFFFFF; }, VdcLeesFout::Beschadigd},
        {"tree count negative", [](TDocument& d) { d.boomAantal = -1; }, VdcLeesFout::Beschadigd},
        {"holders 201", [](TDocument& d) { d.docentAantal = 201; }, VdcLeesFout::Beschadigd},
        {"holder slots 51",
         [](TDocument& d) {
             d.docenten[0].slots.assign(51, {2, 1});
         },
         VdcLeesFout::Beschadigd},
        {"holder subject",
         [](TDocument& d) {
             d.docenten[0].slots = {{122, 1}};
         },
         VdcLeesFout::Beschadigd},
        {"holder group",
         [](TDocument& d) {
             d.docenten[0].slots = {{2, 62}};
         },
         VdcLeesFout::Beschadigd},
        {"kans", [](TDocument& d) { d.leerlingen[0].kans = -5; }, VdcLeesFout::Beschadigd},
        {"string length", [](TDocument& d) { d.kqcPad = std::string(70000, 'p'); },
         VdcLeesFout::Geen},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TDocument d = goed;
        g.maak(d);
        // The layout writer checks nothing and stores the wrong values as they are, which the
        // reader then has to find.
        std::vector<std::uint8_t> bytes = SchrijfLayout(d);
        CDruv98Doc nieuw;
        const CVdcLeesUitkomst u = Lees(nieuw, bytes);
        EXPECT_EQ(u.fout, g.fout) << u.detail << " at " << u.positie;
        if (g.fout != VdcLeesFout::Geen) {
            EXPECT_EQ(nieuw.GetAfdeling().m_aantalVakken, 1) << "the document changed";
        }
    }

    // A string length beyond the file.
    std::vector<std::uint8_t> lang = heel;
    // Offset 8 is the length byte of the tag, 3 in an undamaged file.
    lang[8] = 0xFF;
    lang[9] = 0xFF;
    lang[10] = 0xFF;
    EXPECT_EQ(Lees(doc, lang).fout, VdcLeesFout::Beschadigd);

    // Every byte of the trailer.
    for (std::size_t i = heel.size() - 4; i < heel.size(); ++i) {
        std::vector<std::uint8_t> b = heel;
        b[i] ^= 0x40;
        CDruv98Doc d2;
        EXPECT_EQ(Lees(d2, b).fout, VdcLeesFout::Afsluiter);
    }
}

TEST_F(VdcBestand, RandomDamageNeverCrashes) {
    const std::vector<std::uint8_t> heel = SchrijfLayout(KleinDocument());
    Random r(99);
    for (int k = 0; k < 300; ++k) {
        std::vector<std::uint8_t> b = heel;
        // One to four bytes get a random value, and the cut that follows leaves anything from an
        // empty file to the full length. Odd rounds go through the QDV reader, so both readers are
        // tried.
        const int wijzigingen = 1 + r.Next() % 4;
        for (int w = 0; w < wijzigingen; ++w)
            b[static_cast<std::size_t>(r.Next()) % b.size()] = static_cast<std::uint8_t>(r.Next());
        b.resize(static_cast<std::size_t>(r.Next()) % (b.size() + 1));
        CDruv98Doc doc;
        const CVdcLeesUitkomst u = Lees(doc, b, (k & 1) != 0);
        // Some damage goes unnoticed, for instance a changed letter in a name. What the reader
        // accepts must then be a document that can be saved and read again. Bewaar finishes before
        // Lees starts, so reading into the same document is in order.
        if (u.Gelukt()) {
            EXPECT_TRUE(Lees(doc, Bewaar(doc)).Gelukt());
        }
    }
}

TEST_F(VdcBestand, ADamagedFileOnDiskFailsThatOpenOnly) {
    struct Geval {
        void (*maak)(TDocument&);
        // Empty for damage without a code of its own; the message is then checked for the file
        // name instead.
        std::string melding;
    };
    const std::string pad = home.File("kapot.vdc");
    for (const Geval& g : {
             Geval{[](TDocument& d) { d.tag = "XYZ"; }, "QZB052"},
             Geval{[](TDocument& d) { d.controleWoord = 1; }, "QZB053"},
             Geval{[](TDocument& d) { d.afsluiter = 2; }, "QZB054"},
             Geval{[](TDocument& d) { d.vakAantal = 200; }, ""},
         }) {
        TDocument d = KleinDocument();
        g.maak(d);
        const std::string bytes = Tekst(SchrijfLayout(d));
        TempHome::Put(pad, bytes);
        CDruv98Doc doc;
        // Five students against the two in the file on disk, so a document that was replaced in
        // part would be noticed.
        VulRijk(doc, 20, 1);
        doc.SetModifiedFlag();
        // The user interface is shared by the four rounds; without this the count of messages
        // below would include those of earlier rounds.
        ui.ui.Clear();
        EXPECT_FALSE(doc.OnOpenDocument(pad));
        ASSERT_EQ(ui.ui.Messages().size(), 1u);
        if (!g.melding.empty())
            EXPECT_EQ(ui.ui.Messages()[0], g.melding);
        else
            EXPECT_NE(ui.ui.Messages()[0].find("kapot.vdc is beschadigd"), std::string::npos);
        EXPECT_EQ(TempHome::Get(pad), bytes);
        // This document and its unsaved state are as they were.
        EXPECT_EQ(doc.GetAfdeling().GetAantalLeerlingen(), 5);
        EXPECT_TRUE(doc.IsModified());
        // The path of a file that failed to open must not be taken over, or a later save could go
        // to it.
        EXPECT_EQ(doc.GetPathName(), "");
    }
}

TEST_F(VdcBestand, OpenChecksTheExtensionAndRemembersTheFile) {
    CDruv98Doc doc;
    // This file does not exist, yet the message is about the extension: that is checked before the
    // disk is touched. The next case has a good extension and fails on the missing file.
    EXPECT_FALSE(doc.OnOpenDocument(home.File("les.txt")));
    EXPECT_EQ(ui.ui.Messages().back(), "Bestand is geen .VDC -bestand of .QDV bestand!");

    EXPECT_FALSE(doc.OnOpenDocument(home.File("weg.vdc")));
    EXPECT_NE(ui.ui.Messages().back().find("weg.vdc"), std::string::npos);

    // Declared before metStore, which keeps its address.
    CEigStore store;
    CDruv98Doc metStore(CDocumentOmgeving{&store, nullptr});
    const std::string pad = home.File("havo4.VDC");
    TempHome::Put(pad, Tekst(SchrijfLayout(KleinDocument())));
    ASSERT_TRUE(metStore.OnOpenDocument(pad));
    EXPECT_EQ(metStore.m_isVdc, 1);
    // The extension is accepted in capitals. The title keeps the file name as it is, while the
    // department name is the part before the extension in capitals.
    EXPECT_EQ(metStore.GetTitle(), "havo4.VDC");
    EXPECT_EQ(metStore.GetAfdelingNaam(), "HAVO4");
    EXPECT_EQ(store.GetString("MRU", "", -1, '/'), pad);
}

TEST_F(VdcBestand, AFailedSaveLeavesTheOldFileAndTheDocumentModified) {
    const std::string pad = home.File("havo4.vdc");
    std::vector<std::uint8_t> volledig;
    {
        // A normal save first, to learn the full size from which the limits below are taken. It
        // holds for the later documents because they have the same contents and the same clock.
        CDruv98Doc doc;
        doc.SetClock(&klok);
        VulRijk(doc, 20, 2);
        ASSERT_TRUE(doc.OnSaveDocument(pad));
        EXPECT_FALSE(doc.IsModified());
        volledig = Bytes(TempHome::Get(pad));
    }
    const std::string oud = "old contents";
    // From nothing written at all to everything but the last byte, so that the save is broken off
    // at its start, halfway and at its very end.
    for (std::size_t limiet : {std::size_t{0}, std::size_t{1}, std::size_t{100},
                               volledig.size() / 2, volledig.size() - 1}) {
        SCOPED_TRACE(limiet);
        TempHome::Put(pad, oud);
        TFaalDoc doc(limiet);
        doc.SetClock(&klok);
        VulRijk(doc, 20, 2);
        doc.SetModifiedFlag();
        ui.ui.Clear();
        EXPECT_FALSE(doc.OnSaveDocument(pad));
        // The changes are not on disk, so the document has to stay modified; otherwise it could be
        // closed without a question.
        EXPECT_TRUE(doc.IsModified());
        // The old file must be whole even when nearly all new bytes were written, so the save may
        // replace it only after the last write has succeeded.
        EXPECT_EQ(TempHome::Get(pad), oud);
        ASSERT_EQ(ui.ui.Messages().size(), 1u);
        EXPECT_NE(ui.ui.Messages()[0].find("niet opgeslagen"), std::string::npos);
        // No temporary file stays behind.
        int bestanden = 0;
        // Counts the names that contain havo4. The target itself is one, so a count of 2 means
        // that a half-written file was left in the folder.
        for (const auto& e : std::filesystem::directory_iterator(home.path()))
            bestanden += e.path().filename().string().find("havo4") != std::string::npos;
        EXPECT_EQ(bestanden, 1);
    }
    // Enough room: the save completes.
    TFaalDoc doc(volledig.size());
    doc.SetClock(&klok);
    VulRijk(doc, 20, 2);
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.OnSaveDocument(pad));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Bytes(TempHome::Get(pad)), volledig);
}
