/*
 * Tests CClusterSchema, a grid with subjects as columns and lines as rows, together with the CVak
 * objects in its slots. A subject has a number that stays with it and a position that follows its
 * slot, and many tests here pull the two apart by swapping or sorting. Marks live in five matrices
 * and are copied to the subjects by SyncVakLijn, so a test that writes a matrix directly has to
 * sync afterwards. The drawing tests read colours and texts back from a recording canvas. The
 * record tests store a scheme in memory, damage it where needed, and load it into another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/ClusterSchema.h"
#include "model/RecordContext.h"
#include "platform/Archive.h"
#include "platform/Random.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUserInterface.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<int>;

// Lists the placed lines in the order NextPlace gives them. Lines count from 1, so 0 serves both
// to start the walk and to end it.
Lines Placement(const CVak& v) {
    Lines out;
    for (int p = v.NextPlace(0); p != 0; p = v.NextPlace(p)) out.push_back(p);
    return out;
}

// Turns the next slot into a subject, as the department does.
CVak* AddSubject(CClusterSchema& s, const std::string& naam, Lines lijnen = {}) {
    // The count goes up first, so the new subject takes the slot with that index. The home-class
    // subject holds slot 1 in a new scheme, so the first subject added gets 2. There is no check
    // against the number of slots.
    const int slot = ++s.m_aantalVakken;
    CVak* v = s.m_vakken[slot];
    // The slot is passed twice because number and position start out equal. The last argument is
    // the address of the scheme's own period count, which lets the subject follow later changes to
    // it.
    v->Init(naam, s.GetAantalLijnen(), slot, slot, 0, s.GetPeriodeCapaciteit(),
            &s.m_aantalPerioden);
    for (int p : lijnen) v->Place(p);
    return v;
}

// Slot 0 is left out: it holds a CVak object but is not one of the counted subjects.
std::vector<std::string> NamesInSlotOrder(const CClusterSchema& s) {
    std::vector<std::string> out;
    for (int i = 1; i <= s.GetAantalVakken(); ++i) out.push_back(s.m_vakken[i]->GetNaam());
    return out;
}

TEST(ClusterSchemaTest, NewSchemeHasTheHomeClassSubjectAndEmptySlots) {
    CClusterSchema s(12, 20, 3);
    EXPECT_EQ(s.GetAantalVakken(), 1);
    EXPECT_EQ(s.GetAantalLijnen(), 12);
    EXPECT_EQ(s.m_vakken[1]->GetNaam(), "stam");
    EXPECT_EQ(s.m_stamVak, s.m_vakken[1]);
    // Slot 0 stands for no subject, which is also what FindVak and GetVak answer when they find
    // nothing.
    EXPECT_EQ(s.m_huidigVak, s.m_vakken[0]);
    EXPECT_EQ(s.m_vakken[0]->GetPositie(), 0);
    // Slots not in use hold complete objects as well, with their own number, position and line
    // count, so they can be read without a null check.
    for (int i = 0; i < CClusterSchema::kVakSlots; ++i) {
        const CVak& v = *s.m_vakken[i];
        EXPECT_EQ(v.GetNummer(), i);
        EXPECT_EQ(v.GetPositie(), i);
        EXPECT_EQ(v.GetAantalLijnen(), 12);
        EXPECT_TRUE(Placement(v).empty());
        if (i >= 2) {
            EXPECT_EQ(v.GetNaam(), "**") << i;
        }
    }
    EXPECT_EQ(s.m_columns, 0);
    EXPECT_EQ(s.m_rows, 12);
    EXPECT_EQ(s.m_headerColumns, 8);
    // The header height depends on the number of periods: 8 rows for 3 periods here, 7 for 2
    // periods in the tests below.
    EXPECT_EQ(s.m_headerRows, 8);
    EXPECT_EQ(s.GetHuidigePeriode(), 0);
    EXPECT_EQ(s.m_vakken[5]->GetCapaciteit(), 20);
    EXPECT_EQ(s.m_vakken[5]->m_uren.PeriodCount(), 3);
    s.SetAantalPerioden(2);  // every subject's hours follow the shared count
    EXPECT_EQ(s.m_vakken[5]->m_uren.PeriodCount(), 2);
}

TEST(ClusterSchemaTest, InitializeResetsSubjectsAndMatrices) {
    CClusterSchema s(6, 20, 1);
    AddSubject(s, "Ne", {1, 2});
    s.m_vastMerk[2][1] = 1;
    // Writing the matrix does not touch the subject; this call sets the mark on it. Initialize
    // then has two copies to clear, and both are checked below.
    s.SyncVakLijn(2, 1);
    s.m_lijnMerk[3] = 1;
    s.SetCurrentPeriode(0);
    // All three sizes change at once, so the checks on slot 2 show that slots no longer in use
    // also get the new line count and capacity.
    s.Initialize(9, 10, 2);
    EXPECT_EQ(s.GetAantalVakken(), 1);
    EXPECT_EQ(s.m_vakken[2]->GetNaam(), "**");
    EXPECT_TRUE(Placement(*s.m_vakken[2]).empty());
    EXPECT_FALSE(s.m_vakken[2]->HasMark(1));
    EXPECT_EQ(s.m_vastMerk[2][1], 0);
    EXPECT_EQ(s.m_lijnMerk[3], 0);
    EXPECT_EQ(s.m_vakken[2]->GetAantalLijnen(), 9);
    EXPECT_EQ(s.m_vakken[2]->GetCapaciteit(), 10);
    EXPECT_EQ(s.m_headerRows, 7);
}

TEST(ClusterSchemaTest, FindVakIsExactAndGetVakGoesByNumber) {
    ScopedScriptedUi scoped;
    CClusterSchema s(6, 20, 1);
    CVak* ne = AddSubject(s, "Ne");
    EXPECT_EQ(s.FindVak("stam"), s.m_stamVak);
    // The comparison minds upper and lower case, and a name that is not found gives slot 0 without
    // any message.
    EXPECT_EQ(s.FindVak("Stam"), s.m_vakken[0]);
    EXPECT_EQ(s.FindVak("Ne"), ne);
    EXPECT_EQ(s.FindVak("**"), s.m_vakken[0]);  // only slots 1..count
    EXPECT_TRUE(scoped.ui.shown().empty());

    // The number finds the subject wherever it stands.
    std::swap(s.m_vakken[1], s.m_vakken[2]);
    EXPECT_EQ(s.GetVak(2), ne);
    EXPECT_EQ(s.GetVak(1), s.m_stamVak);
    ne->Place(1);
    ne->Place(2);  // C(6,2) = 15 after the home class's C(6,0) = 1
    s.SortVakken();
    EXPECT_EQ(s.m_vakken[1], s.m_stamVak);
    EXPECT_EQ(ne->GetPositie(), 2);
    EXPECT_EQ(s.GetVak(2), ne);
    EXPECT_TRUE(scoped.ui.shown().empty());

    // An unknown number also gives slot 0, but unlike an unknown name it is reported to the user.
    EXPECT_EQ(s.GetVak(200), s.m_vakken[0]);
    ASSERT_EQ(scoped.ui.Messages(), (std::vector<std::string>{"systeemfout vakplaats"}));
    EXPECT_EQ(scoped.ui.shown()[0].buttons, MessageButtons::OkCancel);
}

TEST(ClusterSchemaTest, SortVakkenIsStableOnCombinationCounts) {
    CClusterSchema s(5, 20, 1);
    CVak* tien = AddSubject(s, "Tien", {1, 2});  // C(5,2) = 10
    CVak* drieA = AddSubject(s, "DrieA", {1});
    CVak* drieB = AddSubject(s, "DrieB", {3});
    for (CVak* v : {drieA, drieB}) {  // 3 free lines, one group: 3
        v->ToggleFlag(4);
        v->ToggleFlag(5);
    }
    // The counts in slots 1 to 4 are 1, 10, 3 and 3. Sorted they are 1, 3, 3, 10, with DrieA
    // before DrieB because equal counts keep their order.
    s.SortVakken();
    EXPECT_EQ(NamesInSlotOrder(s), (std::vector<std::string>{"stam", "DrieA", "DrieB", "Tien"}));
    // Sorting rewrites the positions but not the numbers: Tien moves to slot 4 and stays number 2,
    // while DrieB in slot 3 is still found as number 4.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.m_vakken[i]->GetPositie(), i);
    EXPECT_EQ(tien->GetNummer(), 2);
    EXPECT_EQ(drieA->GetNummer(), 3);
    EXPECT_EQ(s.GetVak(4), drieB);
}

TEST(ClusterSchemaTest, SortVakkenTiesEqualLargeCountsWhicheverWayTheyWereComputed) {
    // C(61,21) and C(61,40) are one number, but the two products land on
    // either side of it even in extended precision (and in double); the
    // single-precision keys make them tie, so the order stays.
    for (bool eenentwintigEerst : {true, false}) {
        CClusterSchema s(61, 20, 1);
        Lines kort, lang;
        for (int p = 1; p <= 21; ++p) kort.push_back(p);
        for (int p = 1; p <= 40; ++p) lang.push_back(p);
        AddSubject(s, "A", eenentwintigEerst ? kort : lang);
        AddSubject(s, "B", eenentwintigEerst ? lang : kort);
        // Guards the test itself: if the two counts came out equal before rounding, the tie below
        // would prove nothing.
        ASSERT_NE(s.m_vakken[2]->CombinationCount(), s.m_vakken[3]->CombinationCount());
        s.m_stamVak->Place(1);  // C(61,1) = 61 keeps the home class in front
        s.SortVakken();
        EXPECT_EQ(NamesInSlotOrder(s), (std::vector<std::string>{"stam", "A", "B"}));
    }
}

TEST(ClusterSchemaTest, RandomSortUsesTheCallersGenerator) {
    CClusterSchema s(6, 20, 1);
    for (const char* naam : {"A", "B", "C", "D", "E"}) AddSubject(s, naam);
    Random rng(99);
    // The same seed gives the same sequence, so the twin can predict what the sort will draw from
    // the other generator.
    Random twin(99);
    std::vector<std::pair<int, std::string>> keyed;
    // One draw for each subject, in slot order from 1 to 6. This fixes how the sort consumes the
    // generator: an extra draw or another order would change the result for a given seed.
    for (int i = 1; i <= 6; ++i) keyed.emplace_back(twin.Next(), s.m_vakken[i]->GetNaam());
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    s.SortVakken(true, rng);
    std::vector<std::string> expected;
    for (const auto& k : keyed) expected.push_back(k.second);
    EXPECT_EQ(NamesInSlotOrder(s), expected);
    // The home-class subject is wherever the sort put it, and still known.
    EXPECT_EQ(s.m_stamVak->GetNaam(), "stam");
    EXPECT_EQ(s.FindVak("stam"), s.m_stamVak);
}

TEST(ClusterSchemaTest, PeriodsAndCurrentPeriodStayInRange) {
    CClusterSchema s(6, 20, 4);
    // Periods count from 0, so 3 is the last of four.
    s.SetCurrentPeriode(3);
    EXPECT_EQ(s.GetHuidigePeriode(), 3);
    // Lowering the count to 2 pulls the current period back from 3 to 1, the last one left.
    s.SetAantalPerioden(2);
    EXPECT_EQ(s.GetHuidigePeriode(), 1);
    EXPECT_EQ(s.m_headerRows, 7);
    s.SetAantalPerioden(3);
    // Too high a period becomes the last one, here 2, and a negative one becomes 0; neither is
    // refused.
    s.SetCurrentPeriode(5);
    EXPECT_EQ(s.GetHuidigePeriode(), 2);
    s.SetCurrentPeriode(-1);
    EXPECT_EQ(s.GetHuidigePeriode(), 0);
}

TEST(ClusterSchemaTest, SyncVakLijnFollowsTheFiveMatrices) {
    CClusterSchema s(6, 20, 1);
    CVak* v = AddSubject(s, "Ne", {2});
    const int nr = v->GetNummer();
    // Runs the same steps for one matrix at a time, since each of the five must be able to set and
    // clear the mark by itself. The entries are zeroed at the end of each round, so the next one
    // starts clean.
    for (CClusterSchema::MerkMatrix* m :
         {&s.m_klassenclusterMerk, &s.m_vastMerk, &s.m_leerlingVastMerk, &s.m_doorsnedeMerk,
          &s.m_identiekMerk}) {
        (*m)[nr][2] = 1;  // placed line: fixed
        (*m)[nr][4] = 1;  // unplaced line: flagged
        s.SyncVakLijn(nr, 2);
        s.SyncVakLijn(nr, 4);
        EXPECT_TRUE(v->IsVast(2));
        EXPECT_TRUE(v->IsGevlagd(4));
        // A repeated call must compare before it changes anything; one that simply toggled the
        // mark would remove it here.
        s.SyncVakLijn(nr, 2);  // in step: nothing changes
        EXPECT_TRUE(v->IsVast(2));
        (*m)[nr][2] = 0;
        (*m)[nr][4] = 0;
        s.SyncVakLijn(nr, 2);
        s.SyncVakLijn(nr, 4);
        EXPECT_FALSE(v->HasMark(2));
        EXPECT_FALSE(v->HasMark(4));
    }
    // Two matrices hold one mark: it stays until both are clear.
    s.m_vastMerk[nr][3] = 1;
    s.m_doorsnedeMerk[nr][3] = 1;
    s.SyncVakLijn(nr, 3);
    s.m_vastMerk[nr][3] = 0;
    s.SyncVakLijn(nr, 3);
    EXPECT_TRUE(v->IsGevlagd(3));
}

TEST(ClusterSchemaTest, SelectionTogglesFixedMarksButNotHomeClassOrClassWideSubjects) {
    CClusterSchema s(6, 20, 1);
    s.m_stamVak->Place(1);
    CVak* a = AddSubject(s, "A", {2});
    CVak* kl = AddSubject(s, "Kl");
    // Clearing the placement makes this a class-wide subject. That differs from having no line
    // placed: B has none either, but does take marks below.
    kl->ClearPlacement();
    CVak* b = AddSubject(s, "B");

    // A null canvas lets the selection work without drawing. The cell given here stays the fixed
    // corner of the rectangle in the calls that follow.
    s.StartSelectie(nullptr, 1, 1);  // subjects 1..4 by lines 1..3
    bool changed = false;
    s.ExtendSelectie(nullptr, 4, 3, changed);
    EXPECT_TRUE(changed);
    for (int l = 1; l <= 6; ++l) {
        EXPECT_EQ(s.m_vastMerk[1][l], 0) << l;
        EXPECT_FALSE(s.m_stamVak->HasMark(l));
        EXPECT_EQ(s.m_vastMerk[3][l], 0) << l;
        EXPECT_FALSE(kl->HasMark(l));
        EXPECT_EQ(s.m_vastMerk[2][l], l <= 3 ? 1 : 0) << l;
        EXPECT_EQ(b->HasMark(l), l <= 3) << l;
    }
    EXPECT_TRUE(a->IsVast(2));
    EXPECT_TRUE(a->IsGevlagd(1));

    // Dragging back to a smaller rectangle undoes the cells it leaves; a
    // rectangle reaching past the subjects and lines touches nothing more.
    s.ExtendSelectie(nullptr, 2, 1, changed);
    EXPECT_TRUE(a->IsGevlagd(1));
    EXPECT_FALSE(a->HasMark(2));
    EXPECT_FALSE(b->HasMark(1));
    // Cut down to the 4 subjects and 6 lines that exist, so B is marked to its last line and the
    // row of unused number 5 stays clear.
    s.ExtendSelectie(nullptr, 50, 70, changed);
    EXPECT_TRUE(b->IsGevlagd(6));
    EXPECT_EQ(s.m_vastMerk[5][1], 0);
}

// ---- Drawing ----

Color CellColour(const RecordingCanvas& dc, const CGrid& g, int column, int row) {
    // Finds the colour by the exact rectangle of the cell. The last matching fill counts, since
    // later painting covers earlier, and a cell that was never filled fails the test instead of
    // passing as black.
    const Rect r = g.GetCellRect(column, row);
    Color c = kBlack;
    bool found = false;
    for (const auto& op : dc.OpsOf(RecordingCanvas::OpKind::Fill))
        if (op.rect == r) c = op.color, found = true;
    EXPECT_TRUE(found) << "no fill at " << column << "," << row;
    return c;
}

std::string CellText(const RecordingCanvas& dc, const CGrid& g, int column, int row) {
    const Rect r = g.GetCellRect(column, row);
    // Looks for text drawn at the top left corner of the cell; the fallback text makes a missing
    // one easy to recognise in a failed comparison.
    const auto* op = dc.TextAt(r.left, r.top);
    return op ? op->text : std::string("<none>");
}

TEST(ClusterSchemaDrawTest, ColumnColoursFollowMarksAndHighlightedLines) {
    CClusterSchema s(8, 20, 1);
    CVak* v = AddSubject(s, "Wi", {1, 2, 3, 4, 5, 6, 7});
    const int k = v->GetNummer();
    v->ToggleFlag(8);  // flagged unplaced line
    s.m_identiekMerk[k][3] = 1;
    s.m_doorsnedeMerk[k][5] = 1;
    s.m_doorsnedeMerk[k][6] = 1;
    s.m_identiekMerk[k][6] = 1;
    s.m_vastMerk[k][7] = 1;
    for (int l : {3, 5, 6, 7}) s.SyncVakLijn(k, l);

    RecordingCanvas dc;
    // The last two arguments are the highlighted lines a and b, here 1 and 2, which carry no marks
    // and so show the plain highlight colours.
    s.DrawVakRow(dc, v, 1, 2);
    EXPECT_EQ(CellText(dc, s, k, 0), "Wi");
    EXPECT_EQ(CellColour(dc, s, k, 0), kWhite);
    EXPECT_EQ(CellText(dc, s, k, 4), "4");
    EXPECT_EQ(CellColour(dc, s, k, 1), Rgb(255, 170, 170));  // line a
    EXPECT_EQ(CellColour(dc, s, k, 2), Rgb(170, 175, 236));  // line b
    EXPECT_EQ(CellColour(dc, s, k, 3), Rgb(100, 110, 220));  // identiek
    EXPECT_EQ(CellColour(dc, s, k, 4), kWhite);
    EXPECT_EQ(CellColour(dc, s, k, 5), Rgb(240, 100, 100));  // doorsnede
    EXPECT_EQ(CellColour(dc, s, k, 6), Rgb(202, 115, 198));  // both
    EXPECT_EQ(CellColour(dc, s, k, 7), Rgb(35, 207, 79));    // fixed
    EXPECT_EQ(CellColour(dc, s, k, 8), Rgb(35, 207, 79));    // flagged, empty

    // Line a with an identiek mark, line b with a doorsnede mark, a equal to b.
    dc.Clear();
    s.DrawVakRow(dc, v, 3, 5);
    EXPECT_EQ(CellColour(dc, s, k, 3), Rgb(240, 125, 232));
    EXPECT_EQ(CellColour(dc, s, k, 5), Rgb(240, 125, 232));
    dc.Clear();
    s.DrawVakRow(dc, v, 4, 4);
    EXPECT_EQ(CellColour(dc, s, k, 4), Rgb(240, 125, 232));
}

TEST(ClusterSchemaDrawTest, HeaderShowsClassWideAndFinishedEnumerationAndHighlights) {
    CClusterSchema s(4, 20, 1);
    CVak* kl = AddSubject(s, "Kl");
    CVak* v = AddSubject(s, "Ak", {2});
    kl->ClearPlacement();
    RecordingCanvas dc;
    s.DrawVakRow(dc, kl, 0, 0);
    // The header cell of a class-wide subject has its own colour, where the ordinary subject in
    // the test above has white.
    EXPECT_EQ(CellColour(dc, s, kl->GetNummer(), 0), Rgb(255, 255, 128));

    v->SavePlacement();
    v->NextCombination();  // one group, line 2 free onward: 3, 4, 1, 2
    v->NextCombination();
    v->NextCombination();
    v->NextCombination();
    ASSERT_FALSE(v->IsCombinatieActief());
    s.m_lijnMerk[2] = 1;
    dc.Clear();
    s.DrawVakRow(dc, v, 0, 0);
    const int k = v->GetNummer();
    EXPECT_EQ(CellColour(dc, s, k, 0), Rgb(200, 150, 200));
    EXPECT_EQ(CellColour(dc, s, k, 2), CGrid::Darken(kWhite));
    EXPECT_EQ(CellColour(dc, s, k, 1), kWhite);

    // A column outside the clip box draws nothing.
    RecordingCanvas far(Rect{5000, 5000, 6000, 6000});
    s.DrawVakRow(far, v, 0, 0);
    EXPECT_TRUE(far.Ops().empty());
}

// ---- Records ----

Bytes Store(const CClusterSchema& s) {
    MemorySink sink;
    ArchiveWriter ar(sink);
    s.Serialize(ar, RecordContext{});
    return sink.bytes();
}

void Load(CClusterSchema& s, const Bytes& bytes) {
    ArchiveReader ar(bytes);
    s.Serialize(ar, RecordContext{});
    EXPECT_TRUE(ar.AtEnd());
}

TEST(ClusterSchemaRecordTest, RoundTripKeepsSubjectsOrderAndHomeClassSubject) {
    CClusterSchema s(7, 20, 1);
    s.m_stamVak->Place(1);
    CVak* a = AddSubject(s, "Ak", {2, 5});
    a->ToggleFlag(5);
    a->SetUren(0, 4);
    AddSubject(s, "Bi", {3, 4, 5, 6});
    // The slots now hold numbers 3, 2 and 1: Bi, Ak and stam.
    std::swap(s.m_vakken[1], s.m_vakken[3]);  // a stored order with numbers off their slots
    // The positions must match the slots again after the swap, because a record with a position
    // off its slot is refused on loading, as the damaged cases below show.
    for (int i = 1; i <= 3; ++i) s.m_vakken[i]->m_positie = static_cast<std::uint16_t>(i);

    // Built with 20 lines on purpose, so the 7 found after loading must have come from the record.
    CClusterSchema back(20, 20, 1);
    back.m_vastMerk[2][2] = 1;
    Load(back, Store(s));
    EXPECT_EQ(back.GetAantalVakken(), 3);
    EXPECT_EQ(back.GetAantalLijnen(), 7);
    EXPECT_EQ(NamesInSlotOrder(back), (std::vector<std::string>{"Bi", "Ak", "stam"}));
    // The pointer has to be found again among the loaded subjects; it is slot 3 here, not the slot
    // 1 of a new scheme.
    EXPECT_EQ(back.m_stamVak, back.m_vakken[3]);
    EXPECT_EQ(back.GetVak(2)->GetNaam(), "Ak");
    EXPECT_EQ(Placement(*back.GetVak(2)), (Lines{2, 5}));
    EXPECT_TRUE(back.GetVak(2)->IsVast(5));
    EXPECT_EQ(back.GetVak(2)->GetUren(0), 4);
    EXPECT_EQ(back.m_vastMerk[2][2], 0);  // the matrices start clear
    // Unused slots are empty again and fit the line count.
    EXPECT_EQ(back.m_vakken[4]->GetNaam(), "**");
    EXPECT_EQ(back.m_vakken[4]->GetNummer(), 4);
    EXPECT_EQ(back.m_vakken[4]->GetAantalLijnen(), 7);
}

TEST(ClusterSchemaRecordTest, SchemeWithoutStamHasNoHomeClassSubject) {
    CClusterSchema s(5, 20, 1);
    // Loading recognises the home-class subject by its exact name, so a capital is enough to leave
    // the pointer null. Code that uses m_stamVak after a load has to allow for that.
    s.m_stamVak->SetNaam("Stam");
    AddSubject(s, "Ne");
    CClusterSchema back(5, 20, 1);
    Load(back, Store(s));
    EXPECT_EQ(back.m_stamVak, nullptr);
    EXPECT_EQ(back.GetAantalVakken(), 2);
    CClusterSchema leeg(5, 20, 1);
    // A scheme without subjects is a valid record. It is loaded over the two subjects already
    // there, which must disappear from the count.
    leeg.m_aantalVakken = 0;
    Load(back, Store(leeg));
    EXPECT_EQ(back.GetAantalVakken(), 0);
    EXPECT_EQ(back.m_stamVak, nullptr);
}

TEST(ClusterSchemaRecordTest, DamagedSchemesRaiseTheArchiveErrorAndLeaveAWholeScheme) {
    // A case spoils either the scheme before it is stored or the bytes afterwards; the function
    // that is null is skipped.
    struct Case {
        const char* what;
        std::function<void(CClusterSchema&)> damage;
        std::function<void(Bytes&)> patch;
    };
    // The record opens with the count, low byte first, in two bytes. The true count is 3, so 4
    // asks for one subject more than was stored. The cases that alter the scheme break the rules
    // for numbers (each from 1 to the count, none twice), for positions, and for a line count
    // shared by all subjects.
    const std::vector<Case> cases = {
        {"count 122", nullptr, [](Bytes& b) { b[0] = 122; }},
        {"count 65535", nullptr, [](Bytes& b) { b[0] = b[1] = 0xFF; }},
        {"count above the records", nullptr, [](Bytes& b) { b[0] = 4; }},
        {"number twice", [](CClusterSchema& s) { s.m_vakken[3]->m_nummer = 2; }, nullptr},
        {"number above count", [](CClusterSchema& s) { s.m_vakken[3]->m_nummer = 9; }, nullptr},
        {"number 0", [](CClusterSchema& s) { s.m_vakken[2]->m_nummer = 0; }, nullptr},
        {"position off its slot", [](CClusterSchema& s) { s.m_vakken[2]->m_positie = 3; }, nullptr},
        {"line counts differ", [](CClusterSchema& s) { s.m_vakken[3]->SetLineCount(4); }, nullptr},
        {"truncated", nullptr, [](Bytes& b) { b.resize(b.size() - 3); }},
    };
    for (const Case& c : cases) {
        CClusterSchema s(6, 20, 1);
        AddSubject(s, "Ak", {1, 2});
        AddSubject(s, "Bi", {3});
        if (c.damage) c.damage(s);
        Bytes bytes = Store(s);
        if (c.patch) c.patch(bytes);

        CClusterSchema back(6, 20, 1);
        ArchiveReader ar(bytes);
        EXPECT_THROW(back.Serialize(ar, RecordContext{}), ArchiveError) << c.what;
        // The loading scheme was new, so these checks hold both for one that kept its content and
        // for one that was reset. What they rule out is a half-loaded scheme: a wrong count, a
        // stale home-class pointer or a slot with a number that is not its own.
        EXPECT_EQ(back.GetAantalVakken(), 1) << c.what;
        EXPECT_EQ(back.m_stamVak, back.m_vakken[1]) << c.what;
        for (int i = 0; i < CClusterSchema::kVakSlots; ++i)
            EXPECT_EQ(back.m_vakken[i]->GetNummer(), i) << c.what;
    }
}

}  // namespace
