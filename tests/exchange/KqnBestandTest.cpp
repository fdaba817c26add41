// The KQN line file: line kinds and their parents, the walks, fields, and
// the split of a choice line into subject and group.

#include <gtest/gtest.h>

#include "exchange/KqnBestand.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"

namespace {

using Strings = std::vector<std::string>;

// Every line of the tag, by the walk of a level; with ouder only its children.
Strings Walk(CKqnBestand& b, const std::string& tag, int ouder = -1) {
    Strings uit;
    b.SetFilter(3, tag, ouder);
    while (b.FindNext(3)) uit.push_back(b.GetRegel(3).Tekst());
    return uit;
}

CKqnRegel Regel(const std::string& tekst, const CKqnBestand* b = nullptr) {
    return CKqnRegel(tekst, b, -1);
}

TEST(KqnBestand, LinesLinkToTheLastLineOfTheirParentKind) {
    CKqnBestand b;
    b.LeesInhoud(
        "00K,\"4A\"\r\n"
        "00T,1,Jansen\r\n"
        "Su1,Piet,x,4A\r\n"
        "Sw2,101,wi1\n"
        "0U,101\n"
        "UN03\n"
        "XX,unknown\n"
        "\n"
        "Sw2,102,en2");  // no end after the last line
    ASSERT_EQ(b.GetAantalRegels(), 9);
    EXPECT_TRUE(b.Opmerkingen().empty());
    EXPECT_EQ(b.GetRegel(std::size_t{0}).GetField(1), "4A");
    EXPECT_EQ(b.GetRegel(std::size_t{0}).Ouder(), -1);
    // A Su line is a child of the student and the parent of the choices.
    EXPECT_EQ(b.GetRegel(std::size_t{2}).Ouder(), 1);
    EXPECT_EQ(b.GetRegel(std::size_t{3}).Ouder(), 2);
    EXPECT_EQ(b.GetRegel(std::size_t{5}).Ouder(), 4);
    EXPECT_EQ(b.GetRegel(std::size_t{6}).Ouder(), -1);
    EXPECT_EQ(b.GetRegel(std::size_t{7}).Tekst(), "");
    // Lines between a parent's children do not break the link.
    EXPECT_EQ(b.GetRegel(std::size_t{8}).Ouder(), 2);
    EXPECT_EQ(b.GetRegel(std::size_t{8}).Tekst(), "Sw2,102,en2");
    EXPECT_EQ(Walk(b, "Sw", 2), (Strings{"Sw2,101,wi1", "Sw2,102,en2"}));
}

TEST(KqnBestand, CtrlZEndsTheFileAndCrLfEqualsLf) {
    CKqnBestand a, b;
    a.LeesInhoud(
        "00K,4A\r\n00K,4B\r\n\x1A"
        "00K,garbage\r\n");
    b.LeesInhoud("00K,4A\n00K,4B\n");
    EXPECT_EQ(a.CollectField1("00K"), (Strings{"4A", "4B"}));
    EXPECT_EQ(b.CollectField1("00K"), (Strings{"4A", "4B"}));
}

TEST(KqnBestand, ChildBeforeItsParentIsDroppedWithARemark) {
    CKqnBestand b;
    b.LeesInhoud("Sw2,101,wi1\n00K,4A\n");
    ASSERT_EQ(b.Opmerkingen().size(), 1u);
    EXPECT_EQ(b.Opmerkingen()[0], FillPlaceholders(Cat::RegelNietDuidelijk, "Sw2,101,wi1", "Su"));
    EXPECT_TRUE(Walk(b, "Sw").empty());
    EXPECT_EQ(b.GetAantalRegels(), 1);
}

TEST(KqnBestand, DroppedStudentLineTakesItsChoicesWithIt) {
    // A dropped Su line is no parent: its choices have none and go too, each
    // with its own remark, and the next real student starts clean.
    CKqnBestand b;
    b.LeesInhoud(
        "Su1,Piet,x,4A\n"
        "Sw2,101,wi1\n"
        "Sw2,102,en2\n"
        "00T,2,Smit\n"
        "Su0,Els,x,4A\n"
        "Sw2,103,ne\n");
    ASSERT_EQ(b.Opmerkingen().size(), 3u);
    EXPECT_EQ(b.Opmerkingen()[0],
              FillPlaceholders(Cat::RegelNietDuidelijk, "Su1,Piet,x,4A", "00T"));
    EXPECT_EQ(b.Opmerkingen()[1], FillPlaceholders(Cat::RegelNietDuidelijk, "Sw2,101,wi1", "Su"));
    EXPECT_EQ(Walk(b, "Sw"), (Strings{"Sw2,103,ne"}));
    EXPECT_EQ(b.EersteSu(1, 0), 1);
}

TEST(KqnBestand, ConstrainedWalkStopsAtTheNextStudent) {
    CKqnBestand b;
    b.LeesInhoud(
        "00T,1,A\nSu1,a,x,4A\nSw2,1,wi1\nSw2,2,en1\n"
        "00T,2,B\nSu1,b,x,4A\nSw2,3,ne\n");
    EXPECT_EQ(Walk(b, "Sw", 1), (Strings{"Sw2,1,wi1", "Sw2,2,en1"}));
    EXPECT_EQ(Walk(b, "Sw", 5), (Strings{"Sw2,3,ne"}));
    EXPECT_EQ(Walk(b, "Sw").size(), 3u);
    // A student whose next Su line is another's has none of its own.
    CKqnBestand c;
    c.LeesInhoud("00T,1,A\n00T,2,B\nSu1,b,x,4A\n");
    EXPECT_EQ(c.EersteSu(0, 0), -1);
    EXPECT_EQ(c.EersteSu(0, 1), 2);
}

TEST(KqnBestand, LevelsWalkIndependently) {
    CKqnBestand b;
    b.LeesInhoud("00K,4A\n00K,4B\n00F,wi\n00K,4C\n");
    b.SetFilter(0, "00K", -1);
    b.SetFilter(1, "00F", -1);
    ASSERT_TRUE(b.FindNext(0));
    ASSERT_TRUE(b.FindNext(1));
    ASSERT_TRUE(b.FindNext(0));
    EXPECT_EQ(b.GetRegel(0).GetField(1), "4B");
    EXPECT_EQ(b.GetRegel(1).GetField(1), "wi");
    EXPECT_FALSE(b.FindNext(1));
    EXPECT_EQ(b.GetNode(1), -1);
    EXPECT_EQ(b.GetRegel(1).Tekst(), "");
    ASSERT_TRUE(b.FindNext(0));
    EXPECT_EQ(b.GetRegel(0).GetField(1), "4C");
    // Out-of-range levels and parents never index outside.
    b.SetFilter(9, "00K", 1234);
    EXPECT_TRUE(b.FindNext(-3));
}

TEST(KqnBestand, FieldsAndNumbers) {
    EXPECT_EQ(Regel("a,b").GetField(3), "");
    EXPECT_EQ(Regel("a,b").GetField(1), "b");
    EXPECT_EQ(Regel("abc").GetField(0), "abc");
    EXPECT_EQ(Regel("a,,c").GetField(1), "");
    EXPECT_EQ(Regel("a,,c").GetField(2), "c");
    EXPECT_EQ(Regel("a,b").GetField(-1), "");
    EXPECT_EQ(Regel("0U,  -42x").GetFieldInt(1), -42);
    EXPECT_EQ(Regel("0U,x42").GetFieldInt(1), 0);
    EXPECT_EQ(Regel("0U").GetFieldInt(1), 0);
    EXPECT_EQ(Regel("0U,99999999999").GetFieldInt(1), 2147483647);
    CKqnBestand leeg;
    EXPECT_TRUE(leeg.CollectField1("00F").empty());
}

TEST(KqnBestand, CleanNaam) {
    const std::pair<std::string, std::string> gevallen[] = {
        {"EN_", "EN"}, {"EN_1", "EN1"}, {"E_N_", "EN"}, {"_", ""},
        {"A__", "A_"}, {"", ""},        {"wi", "wi"},   {"_1", "_1"},
    };
    for (const auto& [in, uit] : gevallen) {
        std::string s = in;
        CleanNaam(s);
        EXPECT_EQ(s, uit) << in;
    }
}

TEST(KqnBestand, SplitVakGroep) {
    CKqnBestand b;
    b.m_klassikaal.Insert("ne");
    struct Geval {
        const char* regel;
        const char* vak;
        const char* groep;
    };
    const Geval gevallen[] = {
        {"Sw2,101,wi1", "wi", "wi1"},
        {"Sw2,101,ne", "ne", "ne0"},
        {"Sw2,101,EN_1", "EN", "EN1"},
        {"Sw2,101,,x,x,a~b", "", "0"},  // fewer than three parts
        {"Sw2,101,,x,x,a~b~gs2~z", "gs", "gs0"},
        {"Sw2,101,,x,x,a~b~~z", "", "0"},  // an empty third part
        {"Sw3,7~wi2,x", "wi", "wi2"},
        {"Sw3,ne,x", "ne", "ne0"},
        {"Sw3,a~,x,x,x,p~q~en1", "en", "en0"},
        {"Sw9,101,wi1,x,x,wiX", "wi", "wi1"},
        {"Sw9,101,wi12,x,x,wiX", "wi", "wi12"},
        {"Sw9,101, ak2 ,x,x,", "ak", "ak2"},
        {"Sw9,101,,x,x,bi3", "bi", "bi0"},
        {"Sw9,101,wi,x,x,wi", "w", "wi"},
        {"Sw", "", "0"},  // too short for a kind
        {"S", "", "0"},
    };
    for (const Geval& g : gevallen) {
        const CKqnRegel r(g.regel, &b, -1);
        std::string vak = "?", groep = "?";
        r.SplitVakGroep(vak, groep);
        EXPECT_EQ(vak, g.vak) << g.regel;
        EXPECT_EQ(groep, g.groep) << g.regel;
    }
}

TEST(KqnBestand, NaamBoomOrdersUnsigned) {
    CNaamBoom n;
    EXPECT_TRUE(n.Insert("b"));
    EXPECT_TRUE(n.Insert("\xE9"));
    EXPECT_TRUE(n.Insert("a"));
    EXPECT_TRUE(n.Insert("ab"));
    EXPECT_FALSE(n.Insert("a"));
    EXPECT_EQ(Strings(n.Namen().begin(), n.Namen().end()), (Strings{"a", "ab", "b", "\xE9"}));
}

}  // namespace
