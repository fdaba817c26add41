// The format interface with two small formats of the tests' own: "TST", a
// text format that reads and writes, and "BIN", a binary one that only reads
// (and refuses whatever follows its magic word).

#include <gtest/gtest.h>

#include "exchange/UitwisselFormaat.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "platform/Archive.h"
#include "support/ScriptedUserInterface.h"

namespace {

using Strings = std::vector<std::string>;

// The lengths are compared first: for a text shorter than the ending the subtraction would wrap
// round and substr would throw.
bool Eindigt(std::string_view s, std::string_view staart) {
    return s.size() >= staart.size() && s.substr(s.size() - staart.size()) == staart;
}

// "TST1" on the first line, then one command a line: "vak NAAM",
// "stamklassen N", "kqc PAD", "let op TEKST" (a remark of the reader).
class TstFormaat : public CUitwisselFormaat {
  public:
    std::string Naam() const override { return "TST"; }
    std::string Filter() const override { return "TST bestanden (*.tst)"; }
    bool KanLezen() const override { return true; }
    bool KanSchrijven() const override { return true; }

    bool Herkent(const CInvoer& invoer) const override {
        // An empty file says nothing; its name does.
        if (invoer.inhoud.empty()) return Eindigt(invoer.pad, ".tst");
        // The line end is part of the comparison, so a first line such as TST12 is not taken for
        // this format.
        return invoer.inhoud.substr(0, 5) == "TST1\n" || invoer.inhoud.substr(0, 6) == "TST1\r\n";
    }

    // Builds a new department in uit and leaves the current one as it was. On an unknown line it
    // returns with the department half filled; dropping that is up to LeesInvoer.
    std::optional<CFormaatFout> Lees(const CInvoer& invoer, const CUitwisselBron& huidig,
                                     CLeesResultaat& uit) const override {
        const CAfdeling& oud = huidig.afdeling;
        // The new department takes its size from the current one. The number of lines matters
        // below, since it limits the number of home classes.
        uit.afdeling = std::make_unique<CAfdeling>(oud.GetAantalClusterlijnen(),
                                                   oud.m_periodeCapaciteit, oud.m_aantalPerioden);
        std::string_view rest = invoer.inhoud;
        // Counts lines from 1, so that an error can name its line. A line end at the very end of
        // the text leaves rest empty and gives no extra line.
        for (std::size_t regel = 1; !rest.empty(); ++regel) {
            const auto eind = rest.find('\n');
            std::string_view r = rest.substr(0, eind);
            // Without the test for npos, eind + 1 would wrap to 0 and the last line would be read
            // for ever.
            rest = eind == std::string_view::npos ? std::string_view() : rest.substr(eind + 1);
            if (!r.empty() && r.back() == '\r') r.remove_suffix(1);
            // The first line is the magic word that Herkent has already checked.
            if (regel == 1) continue;
            const auto spatie = r.find(' ');
            const std::string_view woord = r.substr(0, spatie);
            // A line without a blank is all word, and its value is empty.
            const std::string waarde(spatie == std::string_view::npos ? "" : r.substr(spatie + 1));
            if (woord == "vak") {
                uit.afdeling->AddVakNaam(waarde);
            } else if (woord == "stamklassen") {
                uit.afdeling->SetAantalStamklassen(StringToInt(waarde));
            } else if (woord == "kqc") {
                uit.uitwissel.m_kqcPad = waarde;
            } else if (woord == "let") {
                // Goes through the same user interface as the model's own messages, so both end up
                // among the remarks in the order they came. The word is "let", so the text still
                // begins with "op".
                TheUserInterface().ShowMessage(waarde);
            } else {
                return CFormaatFout{"Onbekende regel", CFoutPlaats::Regel(regel)};
            }
        }
        return std::nullopt;
    }

    std::optional<CFormaatFout> Schrijf(const CUitwisselBron& bron, ByteSink& sink) const override {
        // Checked before anything is written, so a refusal leaves the sink untouched.
        if (bron.afdeling.m_aantalVakken > 10) return CFormaatFout{"Te veel vakken voor TST", {}};
        // The sink reports failure with false; the writer turns that into an ArchiveError, which
        // leaves this method as an exception and not as a CFormaatFout.
        ArchiveWriter uit(sink);
        std::string tekst = "TST1\r\n";
        // Subjects are numbered from 1.
        for (int n = 1; n <= bron.afdeling.m_aantalVakken; ++n) {
            const CVak* v = bron.afdeling.m_vakken[static_cast<std::size_t>(n)];
            // The home-class subject is left out because a new department already has its own.
            if (v != bron.afdeling.m_stamVak) tekst += "vak " + v->m_naam + "\r\n";
        }
        if (!bron.uitwissel.m_kqcPad.empty()) tekst += "kqc " + bron.uitwissel.m_kqcPad + "\r\n";
        uit.WriteBytes(tekst.data(), tekst.size());
        return std::nullopt;
    }
};

// Overrides neither KanSchrijven nor Schrijf, so the base class answers for writing.
class BinFormaat : public CUitwisselFormaat {
  public:
    std::string Naam() const override { return "BIN"; }
    std::string Filter() const override { return "BIN bestanden (*.bin)"; }
    bool KanLezen() const override { return true; }
    bool Herkent(const CInvoer& invoer) const override {
        // The literal is split because B is a hexadecimal digit and would otherwise be read as
        // part of the escape.
        return invoer.inhoud.substr(0, 4) ==
               "\x7F"
               "BIN";
    }
    std::optional<CFormaatFout> Lees(const CInvoer&, const CUitwisselBron&,
                                     CLeesResultaat& uit) const override {
        // Made although the read fails, so that a test can see it being dropped again.
        uit.afdeling = std::make_unique<CAfdeling>();
        // Byte 4 is the first one after the four of the magic word.
        return CFormaatFout{"Beschadigd bestand", CFoutPlaats::Byte(4)};
    }
};

// Accepts the first n bytes.
class VolleSink : public ByteSink {
  public:
    explicit VolleSink(std::size_t n) : m_over(n) {}
    // A block that does not fit is refused whole, and the room left stays as it was.
    bool Write(const void*, std::size_t size) override {
        if (size > m_over) return false;
        m_over -= size;
        return true;
    }

  private:
    std::size_t m_over;
};

// BIN is registered before TST, and the tests rely on that order for the filters and for
// Formaten()[1]. The department has four lines, one subject and an old path, so that a test can
// tell what was read from what was there.
class UitwisselFormaat : public ::testing::Test {
  protected:
    UitwisselFormaat() {
        formaten.VoegToe(std::make_unique<BinFormaat>());
        formaten.VoegToe(std::make_unique<TstFormaat>());
        afdeling.AddVakNaam("wi");
        toestand.m_kqcPad = "/oud.kqc";
    }

    // Reads as a document would: the result starts from its settings.
    std::optional<CFormaatFout> Lees(const std::string& pad, std::string_view inhoud) {
        // Clears the department and remarks of an earlier read in the same test.
        uit = CLeesResultaat{};
        uit.uitwissel = toestand;
        return LeesInvoer(formaten, CInvoer{pad, inhoud}, Bron(), uit);
    }
    CUitwisselBron Bron() const { return {afdeling, toestand}; }

    ScopedScriptedUi ui;
    CFormaatLijst formaten;
    CAfdeling afdeling{4};
    CUitwisselToestand toestand;
    CLeesResultaat uit;
};

TEST_F(UitwisselFormaat, TheFirstReaderThatKnowsTheInputReadsIt) {
    struct Geval {
        const char* pad;
        std::string_view inhoud;
        const char* formaat;  // null: none
    };
    const Geval gevallen[] = {
        {"a.txt", "TST1\r\nvak ne\r\n", "TST"},
        {"a.txt", "TST1\n", "TST"},
        {"a.bin",
         "\x7F"
         "BIN\x01\x02",
         "BIN"},
        {"leeg.tst", "", "TST"},  // by its name
        {"leeg.txt", "", nullptr},
        {"a.tst", "TST2\n", nullptr},  // the bytes decide when there are any
        {"a.bin",
         "\x7F"
         "BI",
         nullptr},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.pad + std::string(" ") + std::string(g.inhoud));
        const CUitwisselFormaat* f = formaten.VindLezer(CInvoer{g.pad, g.inhoud});
        if (!g.formaat) {
            EXPECT_EQ(f, nullptr);
            continue;
        }
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Naam(), g.formaat);
    }
    // The name is found whatever its case: "tst" gives the second format, TST.
    EXPECT_EQ(formaten.Vind("tst"), formaten.Formaten()[1].get());
    EXPECT_EQ(formaten.Vind("KQC"), nullptr);
    EXPECT_EQ(formaten.Filters(false), (Strings{"BIN bestanden (*.bin)", "TST bestanden (*.tst)"}));
    // With true the list is limited to formats that can write, so BIN drops out.
    EXPECT_EQ(formaten.Filters(true), Strings{"TST bestanden (*.tst)"});

    ASSERT_FALSE(Lees("a.txt", "TST1\nvak ne\nvak en\nkqc /nieuw.kqc\n"));
    ASSERT_NE(uit.afdeling, nullptr);
    EXPECT_EQ(uit.afdeling->m_aantalVakken, 3);  // stam, ne, en
    // The text says nothing about lines; the 4 comes from the current department.
    EXPECT_EQ(uit.afdeling->GetAantalClusterlijnen(), 4);
    EXPECT_EQ(uit.uitwissel.m_kqcPad, "/nieuw.kqc");
    // The new path is in the result alone, and the document's own settings keep the old one.
    EXPECT_EQ(toestand.m_kqcPad, "/oud.kqc");
    EXPECT_TRUE(uit.opmerkingen.empty());
}

TEST_F(UitwisselFormaat, ARefusalNamesItsPlaceAndLeavesNoDepartment) {
    std::optional<CFormaatFout> fout = Lees("a.txt", "TST1\r\nvak ne\r\nvakken ne en\r\n");
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->Tekst(), "Onbekende regel (regel 3)");
    EXPECT_EQ(uit.afdeling, nullptr);

    fout = Lees("a.bin",
                "\x7F"
                "BIN");
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->Tekst(), "Beschadigd bestand (byte 4)");
    EXPECT_EQ(uit.afdeling, nullptr);

    // No format knows this text, so the refusal comes from LeesInvoer itself and names the path.
    fout = Lees("/tmp/x.txt", "iets");
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->Tekst(), "Het formaat van het bestand /tmp/x.txt is onbekend.");

    // A format that only reads refuses to write, and the other way round.
    MemorySink sink;
    fout = formaten.Vind("BIN")->Schrijf(Bron(), sink);
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->Tekst(), "Vorn2 kan geen BIN-bestanden schrijven.");
    EXPECT_TRUE(sink.bytes().empty());
    // The overrides are private, which does not matter to callers that go through the public base
    // class.
    class AlleenSchrijven : public TstFormaat {
        bool KanLezen() const override { return false; }
        std::optional<CFormaatFout> Lees(const CInvoer& i, const CUitwisselBron& b,
                                         CLeesResultaat& u) const override {
            // Calls the top base class directly; going through TstFormaat would read the text
            // after all.
            return CUitwisselFormaat::Lees(i, b, u);
        }
    } alleenSchrijven;
    // LeesMet is given its format, so the list and its recognition play no part.
    fout = LeesMet(alleenSchrijven, CInvoer{"a.tst", "TST1\n"}, Bron(), uit);
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->reden, "Vorn2 kan geen TST-bestanden lezen.");
    EXPECT_TRUE(ui.ui.shown().empty());
}

// What the model refuses while a reader builds the department, and what the
// reader remarks itself, come back as remarks in order, not as boxes.
TEST_F(UitwisselFormaat, RefusalsOfTheModelBecomeRemarksOfTheRead) {
    // Nine home classes do not fit on four lines. The model refuses that with a message but the
    // read goes on, so the number stays at 4 and the last remark still arrives.
    ASSERT_FALSE(Lees("a.tst", "TST1\nlet op: eerste\nvak ne\nstamklassen 9\nlet op: laatste\n"));
    EXPECT_EQ(uit.opmerkingen,
              (Strings{"op: eerste", Cat::StamklassenMaxClusterlijnen, "op: laatste"}));
    EXPECT_EQ(uit.afdeling->GetAantalStamklassen(), 4);
    EXPECT_TRUE(ui.ui.shown().empty());
    // Once the read is over the model shows its messages again.
    afdeling.SetAantalStamklassen(9);
    // Exactly one message: the same refusal during the read did not reach the screen.
    EXPECT_EQ(ui.ui.Messages(), Strings{Cat::StamklassenMaxClusterlijnen});

    // A refused read keeps its remarks for whoever wants them.
    ASSERT_TRUE(Lees("a.tst", "TST1\nstamklassen 9\nonzin\n"));
    EXPECT_EQ(uit.opmerkingen, Strings{Cat::StamklassenMaxClusterlijnen});
}

TEST_F(UitwisselFormaat, AWriterWritesToItsSink) {
    const CUitwisselFormaat& tst = *formaten.Vind("TST");
    MemorySink sink;
    ASSERT_FALSE(tst.Schrijf(Bron(), sink));
    const std::string tekst(sink.bytes().begin(), sink.bytes().end());
    EXPECT_EQ(tekst, "TST1\r\nvak wi\r\nkqc /oud.kqc\r\n");
    // What it wrote reads back.
    ASSERT_FALSE(Lees("b.txt", tekst));
    // Slot 1 holds the home-class subject, so wi is in slot 2.
    EXPECT_EQ(uit.afdeling->m_vakken[2]->m_naam, "wi");

    // The text goes out as one block, which is more than three bytes.
    VolleSink vol(3);
    EXPECT_THROW(tst.Schrijf(Bron(), vol), ArchiveError);

    // Ten more make twelve with wi and the home-class subject, above the limit of ten.
    for (int i = 0; i < 10; ++i) afdeling.AddVakNaam("v" + std::to_string(i));
    const std::optional<CFormaatFout> fout = tst.Schrijf(Bron(), sink);
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->Tekst(), "Te veel vakken voor TST");
}

TEST(Uitwisselformaten, TheProgramsListHoldsOnlyFormatsThatNameThemselves) {
    for (const auto& f : Uitwisselformaten().Formaten()) {
        EXPECT_FALSE(f->Naam().empty());
        EXPECT_TRUE(f->KanLezen() || f->KanSchrijven()) << f->Naam();
        // Comparing the pointer also shows that names are unique: of two formats with the same
        // name, the lookup could return just one.
        EXPECT_EQ(Uitwisselformaten().Vind(f->Naam()), f.get());
    }
}

}  // namespace
