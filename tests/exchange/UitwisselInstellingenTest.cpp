/*
 * Checks how the exchange settings get from a dialog, the ini file and a KQ-Zarvo template into
 * the settings an export uses. MaakTijdvakken is tried on its own first. The dialog tests then
 * load defaults, change fields, save, and build a CUitwisselInstellingen from the result. Both
 * dialog tests redirect VORN2_HOME before they ask for the ini path, so reads and writes stay
 * inside a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "exchange/UitwisselInstellingen.h"
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"
#include "support/TempFolder.h"

namespace {

// One row of the table below: the separator text with the first and last date, then the expected
// return value and the expected slices.
struct TijdvakGeval {
    std::string scheiding, eerste, laatste;
    bool ok;
    std::vector<CUitwisselTijdvak> tijdvakken;
};

// The program's files in a folder of the test's own.
class TempHomeFolder : public TempFolder {
  public:
    TempHomeFolder() {
        // The value is copied at once, because a later setenv may invalidate the pointer that
        // getenv returned.
        if (const char* oud = std::getenv("VORN2_HOME")) m_oud = oud;
        ::setenv("VORN2_HOME", path().c_str(), 1);
    }
    // An empty m_oud stands for "was not set", so the variable is then removed instead of being
    // restored as empty text.
    ~TempHomeFolder() {
        if (m_oud.empty())
            ::unsetenv("VORN2_HOME");
        else
            ::setenv("VORN2_HOME", m_oud.c_str(), 1);
    }

  private:
    std::string m_oud;
};

}  // namespace

TEST(UitwisselInstellingen, TimeSlices) {
    // A separator date starts a new slice and the one before it ends a day earlier, so n dates
    // give n + 1 slices. 20060301 closes the previous slice at 20060228, but 20040301 closes it at
    // 20040229 because 2004 is a leap year. The outer bounds are passed on as given, even "A" and
    // "B". The last three rows fail on an impossible day, a date of seven digits and an empty part
    // after the slash.
    const std::vector<TijdvakGeval> gevallen = {
        {"", "", "", true, {{"", ""}}},
        {"", "20060101", "20060630", true, {{"20060101", "20060630"}}},
        {"20060208/20060301",
         "",
         "",
         true,
         {{"", "20060207"}, {"20060208", "20060228"}, {"20060301", ""}}},
        {" 20060208 / 20060301 ",
         "A",
         "B",
         true,
         {{"A", "20060207"}, {"20060208", "20060228"}, {"20060301", "B"}}},
        {"20040301", "", "", true, {{"", "20040229"}, {"20040301", ""}}},
        {"20060230", "", "", false, {}},
        {"2006021", "", "", false, {}},
        {"20060208/", "", "", false, {}},
    };
    for (const TijdvakGeval& g : gevallen) {
        // The list starts with a dummy slice, so a refused separator text must empty it and an
        // accepted one must replace it.
        std::vector<CUitwisselTijdvak> uit{{"x", "y"}};
        EXPECT_EQ(MaakTijdvakken(g.scheiding, g.eerste, g.laatste, uit), g.ok) << g.scheiding;
        EXPECT_EQ(uit, g.tijdvakken) << g.scheiding;
    }
}

TEST(UitwisselInstellingen, Dialog2007RoundTripThroughTheIniFile) {
    TempHomeFolder home;
    {
        // This scope ends the first IniFile and dialog before the file is opened again, so the
        // values checked further down must have passed through the file.
        IniFile ini(ProgramPaths::IniPath());
        CUitwisselDlg2007Data d;
        d.LoadSettings(ini, 3);
        EXPECT_EQ(d.bestand, "<onbekend>");
        EXPECT_FALSE(d.toonNaar2006);
        ASSERT_EQ(d.perioden.size(), 3u);
        EXPECT_EQ(d.perioden[0], (CUitwisselPeriode{"Periode1", "", "", ""}));
        // The last field names the preceding period, and is empty for the first one.
        EXPECT_EQ(d.perioden[2], (CUitwisselPeriode{"Periode3", "", "", "Periode2"}));
        d.underscore = true;
        d.bdPerUur = true;
        d.bestand = "/tmp/uit.txt";
        d.tijdvakScheiding = "20070101";
        d.klasNaamgeving = kKlasAlle;
        d.tijdvakMethode = kTijdvakLos;
        d.mode = 1;
        d.perioden[1] = {"P2", "20060901", "20061231", "P1"};
        EXPECT_TRUE(d.SaveSettings(ini));
        // Saving also works out the slices: the single separator 20070101 gives two.
        EXPECT_EQ(d.tijdvakken.size(), 2u);
    }
    IniFile ini(ProgramPaths::IniPath());
    // Keys count from zero and default names from one, so perioden[1], "Periode2" by default, is
    // stored under PERIODE_0001.
    EXPECT_EQ(ini.GetString("PERIODESAVE", "PERIODE_0001_NAME"), "P2");
    EXPECT_EQ(ini.GetString("PERIODESAVE", "PERIODE_0001_TOM"), "20061231");
    CUitwisselDlg2007Data d;
    d.LoadSettings(ini, 3);
    EXPECT_TRUE(d.underscore);
    EXPECT_TRUE(d.bdPerUur);
    EXPECT_EQ(d.bestand, "/tmp/uit.txt");
    EXPECT_EQ(d.tijdvakScheiding, "20070101");
    EXPECT_EQ(d.klasNaamgeving, kKlasAlle);
    EXPECT_EQ(d.tijdvakMethode, kTijdvakLos);
    EXPECT_EQ(d.mode, 1);
    EXPECT_EQ(d.perioden[1], (CUitwisselPeriode{"P2", "20060901", "20061231", "P1"}));
    EXPECT_EQ(d.perioden[2].naam, "Periode3");

    // 30 February makes the save report failure, yet MaakInstellingen can still be called on the
    // same dialog afterwards.
    d.tijdvakScheiding = "20060230";
    EXPECT_FALSE(d.SaveSettings(ini));
    d.alleenGeselecteerd = true;
    d.geselecteerdeRij = 2;
    const CUitwisselInstellingen s = d.MaakInstellingen();
    EXPECT_EQ(s.geselecteerdePeriode, 2);
    EXPECT_EQ(s.periodeMap, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.cBasis, 100);
    EXPECT_TRUE(s.tijdvakModus);
}

TEST(UitwisselInstellingen, TemplateAndDialog2006) {
    TempHomeFolder home;
    // The lines cover the reader's edge cases: leading spaces, a 0P line with too few fields, a
    // quoted number, 0F2 codes without a usable C number, and a line too short to hold a record
    // code.
    const std::string pad = home.File("sjabloon.kqn");
    TempFolder::Put(pad,
                    "  0P,Herfst,x,20060901,20061231\r\n"
                    "0P,Winter,x,20070101,20070331,Herfst\r\n"
                    "0P,kort\r\n"
                    "AA02 20060901 20070630\r\n"
                    "0U,17,x\r\n0U,\"9\"\r\n0F2,C205\r\n0F2,X9\r\n0F2,C\r\n"
                    "00T,1200\r\n00T,88\r\nab\r\n");
    CKqnTemplate t(pad);
    ASSERT_TRUE(t.Read());
    // The short 0P line is counted but not stored, hence three periods against two entries.
    EXPECT_EQ(t.m_aantalPerioden, 3);
    ASSERT_EQ(t.m_perioden.size(), 2u);
    EXPECT_EQ(t.m_perioden[1], (CUitwisselPeriode{"Winter", "20070101", "20070331", "Herfst"}));
    EXPECT_EQ(t.m_eersteDatum, "20060901");
    EXPECT_EQ(t.m_laatsteDatum, "20070630");
    EXPECT_EQ(t.m_hoogsteLesnummer, 17);
    // Two 0U lines and three 0F2 lines make five lessons, although only C205 supplies a C number.
    EXPECT_EQ(t.m_aantalLessen, 5);
    EXPECT_EQ(t.m_hoogsteCNummer, 205);
    EXPECT_EQ(t.m_aantalLeerlingen, 2);
    EXPECT_EQ(t.m_hoogsteLeerlingnummer, 1200);

    IniFile ini(ProgramPaths::IniPath());
    // The template path has to be in the ini file before LoadSettings, which reads the template
    // and proposes the first free numbers: 17 + 1 and 205 + 1.
    ini.WriteString("INTERFACE", "TEMPLATE", pad);
    CUitwisselDlg2006Data d;
    d.LoadSettings(ini, 2);
    EXPECT_EQ(d.lesnummerVanaf, "18");
    EXPECT_EQ(d.cNummerVanaf, "206");
    EXPECT_EQ(d.EigenRij(1), "Vorn2 Periode 2\tWinter");
    d.geselecteerdEigen = 1;
    d.geselecteerdTemplate = 1;
    // Koppel works as a toggle on the two selected rows: own row 1 is already linked to template
    // row 1, so the first call unlinks them and the second links them again.
    d.Koppel();
    EXPECT_EQ(d.EigenRij(1), "Vorn2 Periode 2\t<Nog leeg>");
    d.Koppel();
    EXPECT_EQ(d.koppeling, (std::vector<int>{0, 1}));
    d.tijdvakScheiding = "20070101";
    ASSERT_TRUE(d.SaveSettings(ini));
    CUitwisselInstellingen s = d.MaakInstellingen();
    // A base is the highest number already in use, one below the "vanaf" value shown in the
    // dialog.
    EXPECT_EQ(s.lesBasis, 17);
    EXPECT_EQ(s.cBasis, 205);
    EXPECT_EQ(s.leerlingBasis, 1200);
    // The template's first and last dates close the outer slices, and the separator splits them at
    // 1 January.
    EXPECT_EQ(s.tijdvakken,
              (std::vector<CUitwisselTijdvak>{{"20060901", "20061231"}, {"20070101", "20070630"}}));

    // Without C numbers the edit shows 101; an unreadable template says so.
    TempFolder::Put(pad, "0U,3\r\n");
    d.LoadKqnTemplate();
    EXPECT_EQ(d.cNummerVanaf, "101");
    d.templatePad = home.File("weg.kqn");
    d.LoadKqnTemplate();
    EXPECT_EQ(d.informatie, "KQ-Zarvo bestand " + d.templatePad + " is niet juist");
    // A failed read also clears the lesson number 3 left by the previous template.
    EXPECT_EQ(d.kqn.m_hoogsteLesnummer, 0);
}
