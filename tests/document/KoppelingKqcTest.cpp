// The exchange commands: reading and writing QXD, Morv and KQC files through
// the document, the KQC merge into its template and the per-period files.

#include <gtest/gtest.h>

#include <filesystem>

#include "document/DocumentHulp.h"
#include "document/TempHome.h"
#include "exchange/KqcBestand.h"
#include "exchange/QxdFormaat.h"
#include "exchange/TekstVelden.h"
#include "model/Afdeling.h"
#include "model/VakDialogen.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Builds one record of fixed width: the tag brought to 29 characters, a semicolon and CR LF. The
// texts overwrite characters at columns counted from 0, so the length stays the same as long as a
// text fits: 20 at column 14 of a B1 record fills columns 14 and 15.
std::string Rec(const std::string& tag,
                std::initializer_list<std::pair<std::size_t, std::string>> velden = {}) {
    std::string r = Gepad(tag, 29) + ";";
    for (const auto& [kolom, tekst] : velden) r.replace(kolom, tekst.size(), tekst);
    return r + "\r\n";
}

// A small KQC file: NE on lines 1 and 2, WI on 3 with teacher JAN, two
// students.
std::string KqcBestand() {
    // The S51 records give Jansen the groups NE1 and WI3 and Smit the group NE2. The K0 records
    // further on name the same three groups, so every choice has its group.
    return Rec("A0") + Rec("B1", {{14, "20"}}) + Rec("S0", {{2, "Jansen"}, {20, "1"}, {26, "M"}}) +
           Rec("S1", {{15, "1"}}) + Rec("S2", {{2, "Piet"}}) +
           Rec("S51", {{3, "NE1"}, {9, "NE*"}}) + Rec("S51", {{3, "WI3"}, {9, "WI*"}}) +
           Rec("S0", {{2, "Smit"}, {20, "2"}, {26, "W"}}) + Rec("S51", {{3, "NE2"}, {9, "NE*"}}) +
           Rec("K0", {{2, "NE1"}}) + Rec("K1", {{3, "3"}, {8, "25"}}) + Rec("K2", {{22, "0"}}) +
           Rec("K0", {{2, "NE2"}}) + Rec("K1", {{3, "3"}, {8, "25"}}) + Rec("K2", {{22, "0"}}) +
           Rec("K0", {{2, "WI3"}}) + Rec("K1", {{3, "4"}, {8, "28"}}) +
           Rec("K2", {{2, "JAN"}, {22, "0"}});
}

// Starts each test with a small KQC file on disk and an empty department to read it into. views is
// declared before doc, which keeps a pointer to it, and so outlives it.
class Koppeling : public ::testing::Test {
  protected:
    void SetUp() override {
        doc.SetViews(&views);
        // A fixed seed makes random choices come out the same on every run.
        doc.SeedRandom(3);
        doc.VervangAfdeling(std::make_unique<CAfdeling>(6, 20, 1));
        // The mixed case of this name lets a test see whether the path is kept as it was chosen.
        pad = home.File("Les.Kqc");
        TempFolder::Put(pad, KqcBestand());
    }
    void LeesKqc() {
        // The scripted interface answers a file dialog from its queue, so the path must be queued
        // before the command runs.
        ui.ui.QueueFile(pad);
        doc.OnReadKqc();
    }

    TempHome home;
    ScopedScriptedUi ui;
    TViews views;
    CDruv98Doc doc;
    std::string pad;
};

TEST_F(Koppeling, ReadKqcRebuildsTheDepartment) {
    LeesKqc();
    const CAfdeling& afd = doc.GetAfdeling();
    // The path as chosen, not upper-cased: the teacher codes come from it.
    EXPECT_EQ(doc.GetUitwissel().m_kqcPad, pad);
    ASSERT_EQ(afd.GetAantalLeerlingen(), 2);
    const CVak* wi = VindVakNaam(afd, "WI");
    ASSERT_TRUE(wi);
    EXPECT_EQ(afd.GetLeerling(1)->GetCluster(wi), 3);
    EXPECT_EQ(afd.GetLeerling(1)->m_voornaam, "Piet");
    EXPECT_EQ(doc.GetDocenten().FindCode("JAN"), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(views.updates, 0);
}

TEST_F(Koppeling, WriteKqcIntoTheFileItRead) {
    LeesKqc();
    doc.GetAfdeling().GetLeerling(2)->m_voornaam = "Anna";
    doc.GetAfdeling().GetLeerling(2)->m_kqcRecords.clear();  // rebuilt
    // The same path as the file that was read, so the output replaces its own template.
    ui.ui.QueueFile(pad);
    doc.OnWriteKqc();
    const std::string nieuw = TempFolder::Get(pad);
    EXPECT_NE(nieuw.find(Rec("S2", {{2, "Anna"}})), std::string::npos) << nieuw;
    // The number of lines fills two columns: 6 is written with a space after it, because otherwise
    // the 0 of the old 20 would remain and read as 60.
    EXPECT_NE(nieuw.find(Rec("B1", {{14, "6 "}})), std::string::npos);
    EXPECT_NE(nieuw.find(Rec("K2", {{2, "JAN"}, {22, "0"}})), std::string::npos) << nieuw;
    // Nothing left beside it: no temporary file, no .GGG.
    EXPECT_EQ(home.Count(), 1u);
    EXPECT_EQ(doc.GetUitwissel().m_kqcPad, pad);

    // And it reads back as the same department.
    CDruv98Doc terug;
    terug.VervangAfdeling(std::make_unique<CAfdeling>(6, 20, 1));
    // Reads from the text in hand, not from the disk; the path is passed along with it.
    terug.LeesKqc(pad, nieuw);
    ASSERT_EQ(terug.GetAfdeling().GetAantalLeerlingen(), 2);
    for (int i = 1; i <= 2; ++i) {
        const CLeerling* a = doc.GetAfdeling().GetLeerling(i);
        const CLeerling* b = terug.GetAfdeling().GetLeerling(i);
        EXPECT_EQ(a->m_achternaam, b->m_achternaam);
        EXPECT_EQ(a->m_voornaam, b->m_voornaam);
        // The subject is looked up by name in each department, because each document has its own
        // CVak objects and a pointer from one means nothing in the other.
        for (const char* v : {"NE", "WI"})
            EXPECT_EQ(a->GetCluster(VindVakNaam(doc.GetAfdeling(), v)),
                      b->GetCluster(VindVakNaam(terug.GetAfdeling(), v)));
    }
}

TEST_F(Koppeling, AFailedWriteLeavesTheTemplateWhole) {
    LeesKqc();
    ui.ui.Clear();
    // These folders do not exist, so the output cannot be opened and the template must stay as it
    // was, byte for byte.
    const std::string weg = home.File("geen/map/uit.kqc");
    ui.ui.QueueFile(weg);
    doc.OnWriteKqc();
    EXPECT_EQ(TempFolder::Get(pad), KqcBestand());
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    // The planner hears where the new file was to go and that the template is as it was.
    EXPECT_NE(ui.ui.Messages()[0].find(weg), std::string::npos);
    EXPECT_NE(ui.ui.Messages()[0].find(pad), std::string::npos);

    ui.ui.Clear();
    ui.ui.QueueFile(home.File("uit.txt"));
    doc.OnWriteKqc();
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{"filenaam moet eindigen op .KQC"});
}

// A document whose KQC write fails after 100 bytes, as a full disk would.
class TVolDoc : public CDruv98Doc {
  protected:
    // Puts the test's sink between the document and the real file. The sink is a member because
    // the caller goes on using the returned reference after this method ends.
    ByteSink& SaveSink(ByteSink& bestand) override {
        m_sink.doel = &bestand;
        return m_sink;
    }

  private:
    struct Sink : ByteSink {
        bool Write(const void* data, std::size_t size) override {
            // The limit holds for one call and not for the running total: a block of 250 bytes
            // passes on its first 100 and returns false, while a block of 100 or less goes through
            // whole.
            if (size > 100) {
                doel->Write(data, 100);
                return false;
            }
            return doel->Write(data, size);
        }
        // Null until SaveSink sets it, so Write may be called only after that.
        ByteSink* doel = nullptr;
    };
    Sink m_sink;
};

TEST_F(Koppeling, AFullDiskLeavesTheTemplateWhole) {
    TVolDoc vol;
    vol.VervangAfdeling(std::make_unique<CAfdeling>(6, 20, 1));
    ui.ui.QueueFile(pad);
    vol.OnReadKqc();
    // Drops whatever the read reported, so that the count of one below covers the write alone.
    ui.ui.Clear();
    ui.ui.QueueFile(pad);
    vol.OnWriteKqc();
    EXPECT_EQ(TempFolder::Get(pad), KqcBestand());
    // The template is still the only file: the partly written output has been removed.
    EXPECT_EQ(home.Count(), 1u);
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    // Finding the text at position 0 means the message starts with it; what follows is left open.
    EXPECT_EQ(ui.ui.Messages()[0].rfind("probleem met openen bestanden.", 0), 0u);
}

TEST_F(Koppeling, WriteKqcNeedsAKqcFile) {
    doc.OnWriteKqc();
    EXPECT_EQ(ui.ui.Messages(),
              std::vector<std::string>{"KQC schrijven kan alleen als er ook een KQC gelezen is."});
    // The command is also disabled as long as no KQC file has been read.
    EXPECT_FALSE(doc.OnUpdateWriteKqc());
}

TEST_F(Koppeling, OneFilePerPeriod) {
    doc.VervangAfdeling(std::make_unique<CAfdeling>(6, 20, 3));
    CAfdeling& afd = doc.GetAfdeling();
    CVak* lang = MaakVak(afd, "ENGELS", {1}, 0);
    CVak* ne = MaakVak(afd, "NE", {2}, 0);
    MaakLeerling(afd, "Jansen", "Piet", 1, 100, {{lang, 1}, {ne, 2}}, 0);
    // The first entry is another subject's name, then a valid one.
    ui.ui.QueueDialog([](DialogData& d) {
        dynamic_cast<CWijzigVaknaamDlgData&>(d).m_naam = "NE";
        return true;
    });
    // NE is refused because another subject has that name, so the dialog comes back with the
    // refused text still in it. The spaces around EN are stripped before the name is stored, as
    // the check on lang shows.
    ui.ui.QueueDialog([](DialogData& d) {
        auto& data = dynamic_cast<CWijzigVaknaamDlgData&>(d);
        EXPECT_EQ(data.m_naam, "NE");
        data.m_naam = " EN ";
        return true;
    });
    // The user picks the file for the first period and the others are named after it: H41.KQC
    // leads to H42.KQC and H43.KQC.
    const std::string eerste = home.File("H41.KQC");
    ui.ui.QueueFile(eerste);
    doc.OnMaakKqcPerTijdvak();
    EXPECT_EQ(lang->m_naam, "EN");
    EXPECT_EQ(doc.GetUitwissel().m_kqcPad, eerste);
    // Periods count from 0 in the model and from 1 in the file names, hence p + 1 for the file and
    // p for the hours.
    for (int p = 0; p < 3; ++p) {
        const std::string bestand =
            TempFolder::Get(home.File("H4" + std::to_string(p + 1) + ".KQC"));
        SCOPED_TRACE(p);
        ASSERT_FALSE(bestand.empty());
        // Each file has the hours of its own period.
        EXPECT_NE(bestand.find(Rec("K1", {{3, std::to_string(lang->GetUren(p))}})),
                  std::string::npos);
        EXPECT_NE(bestand.find(Rec("S51", {{3, "EN1"}, {9, "EN*"}})), std::string::npos);
    }
    EXPECT_NE(std::find(ui.ui.Messages().begin(), ui.ui.Messages().end(),
                        "Er is al een vak met deze naam"),
              ui.ui.Messages().end());
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->m_kqcRecords.size(), 90u);
}

TEST_F(Koppeling, QxdAndMorvThroughTheDocument) {
    CAfdeling& afd = doc.GetAfdeling();
    CVak* wi = MaakVak(afd, "WI", {3}, 0);
    MaakLeerling(afd, "Jansen", "", 1, 100, {{wi, 3}}, 0);
    doc.SetModifiedFlag(false);

    // Cancelling the Morv subject file's dialog keeps every student.
    doc.OnReadMorvVakken();
    EXPECT_EQ(afd.GetAantalLeerlingen(), 1);

    const std::string qxd = home.File("l.qxd");
    ui.ui.QueueFile(qxd);
    doc.OnWriteQxd();
    // Reads back the file just written, so the student must return with the same group.
    ui.ui.QueueFile(qxd);
    doc.OnReadQxdLeerlingen();
    ASSERT_EQ(doc.GetAfdeling().GetAantalLeerlingen(), 1);
    // The subject pointer from before the import is still used here, so reading students must
    // leave the subject objects in place.
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->GetCluster(wi), 3);
    // An import that replaced the students must be saved.
    EXPECT_TRUE(doc.IsModified());

    const std::string vakken = home.File("v.txt");
    TempFolder::Put(vakken, "NE / 3 / 2\n");
    // The import above left the document modified, so this command first asks whether to save. The
    // answer belongs to that question and the file to the dialog after it.
    ui.ui.QueueAnswer(MessageAnswer::No);  // do not save first
    ui.ui.QueueFile(vakken);
    doc.OnReadQxdVakken();
    // Reading a subject file starts the department afresh: the students and the old subject WI are
    // gone, so afd and wi are not used any more after this call.
    EXPECT_EQ(doc.GetAfdeling().GetAantalLeerlingen(), 0);
    ASSERT_TRUE(VindVakNaam(doc.GetAfdeling(), "NE"));
    EXPECT_FALSE(VindVakNaam(doc.GetAfdeling(), "WI"));
}

}  // namespace
