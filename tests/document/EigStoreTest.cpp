/*
 * Checks a settings store that keeps key and value texts as an ordered list, splits values into
 * fields at a separator, and loads and saves them as alternating key and value lines. New pairs go
 * to the front and lookups start there, so order decides which of two equal keys wins and how a
 * file looks after a save. Reading is not passive: a missing key or field is written in with its
 * default. PairsOf and ValueOf therefore inspect the entries directly instead of through the
 * getters. Tests that use files do so in a TempHome, and tests that check messages set up a
 * ScopedScriptedUi before the call that reports.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "document/EigStore.h"
#include "document/TempHome.h"
#include "support/ScriptedUserInterface.h"
#include "support/SpecialFiles.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the pairs front to back, so that a comparison also catches a wrong order or a duplicate
// key.
Pairs PairsOf(const CEigStore& store) {
    Pairs result;
    for (const CEigEntry& e : store.Entries()) result.emplace_back(e.m_key, e.m_value);
    return result;
}

// Returns the first match from the front, as a lookup in the store does, but adds nothing. The
// marker for an absent key keeps it apart from a key with an empty value.
std::string ValueOf(const CEigStore& store, const std::string& key) {
    for (const CEigEntry& e : store.Entries())
        if (e.m_key == key) return e.m_value;
    return "<missing>";
}

TEST(EigStore, GetFieldCases) {
    struct Case {
        const char* value;
        int k;
        const char* expected;
        bool found;
    };
    // A negative field number means the whole value. An empty value still has one field, number 0,
    // and a trailing separator opens one more empty field, so a/ has a field 1. Past the last
    // field the result is empty and found is false.
    const Case cases[] = {
        {"a/b/c", -1, "a/b/c", true}, {"a/b/c", 0, "a", true}, {"a/b/c", 2, "c", true},
        {"a/b/c", 3, "", false},      {"a//c", 1, "", true},   {"", 0, "", true},
        {"", 1, "", false},           {"a/", 1, "", true},     {"a/b", -5, "a/b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " field " + std::to_string(c.k));
        // Starts as the opposite of the expected answer, so the check fails if GetField leaves the
        // flag untouched.
        bool found = !c.found;
        EXPECT_EQ(CEigStore::GetField(c.value, c.k, '/', found), c.expected);
        EXPECT_EQ(found, c.found);
    }
}

TEST(EigStore, SetFieldCases) {
    struct Case {
        const char* value;
        int k;
        const char* text;
        const char* expected;
    };
    // Here -1 replaces the whole value, while a lower number such as -3 acts as field 0, unlike in
    // GetField. A field past the end is reached by adding separators: a/b with x in field 3
    // becomes a/b//x, with field 2 empty.
    const Case cases[] = {
        {"a/b/c", -1, "x", "x"},      {"abc", 0, "x", "x"},       {"a/b/c", 0, "x", "x/b/c"},
        {"a/b/c", -3, "x", "x/b/c"},  {"a/b/c", 1, "x", "a/x/c"}, {"a/b/c", 2, "x", "a/b/x"},
        {"a/b", 3, "x", "a/b//x"},    {"", 2, "x", "//x"},        {"a//c", 1, "x", "a/x/c"},
        {"a/b/c/d", 1, "", "a//c/d"}, {"a/", 1, "x", "a/x"},      {"", 0, "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " field " + std::to_string(c.k));
        std::string value = c.value;
        CEigStore::SetField(value, c.k, c.text, '/');
        EXPECT_EQ(value, c.expected);
    }
}

TEST(EigStore, ReadingAMissingSettingStoresItsDefault) {
    TempHome home;
    CEigStore store;
    EXPECT_EQ(store.GetInt("SCRATCHSAVE", 0, -1, '/'), 0);
    EXPECT_EQ(ValueOf(store, "SCRATCHSAVE"), "0");
    ASSERT_TRUE(store.Save());
    // Save without a path writes vorn2.eig in the home folder, with CR LF after every line.
    EXPECT_EQ(TempHome::Get(home.File("vorn2.eig")), "SCRATCHSAVE\r\n0\r\n");

    // A missing field of an existing value is written in as well.
    store.SetString("K", "a/b", -1, '/');
    // The value a/b has fields 0 and 1. Asking for field 3 writes the default there and leaves
    // field 2 empty, which gives a/b//d.
    EXPECT_EQ(store.GetString("K", "d", 3, '/'), "d");
    EXPECT_EQ(ValueOf(store, "K"), "a/b//d");
    EXPECT_EQ(store.GetString("K", "z", 1, '/'), "b");
    EXPECT_EQ(ValueOf(store, "K"), "a/b//d");
}

TEST(EigStore, SettingAFieldOfAMissingKeyLeavesTheFieldsBeforeItEmpty) {
    CEigStore store;
    store.SetString("K", "x", 2, '/');
    EXPECT_EQ(ValueOf(store, "K"), "//x");
    // Field 1 exists but is empty, so the empty text is returned and the default is neither used
    // nor stored.
    EXPECT_EQ(store.GetString("K", "d", 1, '/'), "");
    EXPECT_EQ(ValueOf(store, "K"), "//x");

    store.SetInt("N", -42, -1, '/');
    EXPECT_EQ(store.GetInt("N", 7, -1, '/'), -42);
    store.SetString("N", "12abc", -1, '/');
    EXPECT_EQ(store.GetInt("N", 7, -1, '/'), 12);  // atoi
    // A new key goes to the front.
    EXPECT_EQ(store.Entries().front().m_key, "N");
}

TEST(EigStore, LoadAndSaveReverseThePairs) {
    TempHome home;
    const std::string path = home.File("vorn2.eig");
    TempHome::Put(path, "A\r\n1\r\nB\r\n2/3\r\nC\r\n\r\n");
    CEigStore store;
    // This entry must be gone after the load: a successful Load replaces the contents and does not
    // add to them.
    store.Add("OLD", "gone");
    ASSERT_TRUE(store.Load());
    // Each pair read goes to the front, so the last one in the file comes first. Save writes front
    // to back, so one load and save turns the file's order round and a second would restore it.
    EXPECT_EQ(PairsOf(store), (Pairs{{"C", ""}, {"B", "2/3"}, {"A", "1"}}));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TempHome::Get(path), "C\r\n\r\nB\r\n2/3\r\nA\r\n1\r\n");
}

TEST(EigStore, LoadAcceptsLineFeedsAndKeepsBytes) {
    TempHome home;
    const std::string path = home.File("x.eig");
    // LF-only lines, a Windows-1252 byte, a Ctrl-Z inside a value and a last
    // line without its line end.
    TempHome::Put(path,
                  "NAAM\n\xE9\xE9n\nZ\n\x1A"
                  "b\nLAST\r\nv");
    CEigStore store;
    ASSERT_TRUE(store.Load(path));
    // The Ctrl-Z text is written as two literals because b is a hexadecimal digit: in one literal
    // the escape would swallow it.
    EXPECT_EQ(PairsOf(store), (Pairs{{"LAST", "v"},
                                     {"Z",
                                      "\x1A"
                                      "b"},
                                     {"NAAM", "\xE9\xE9n"}}));
}

TEST(EigStore, TheLaterOfTwoEqualKeysIsFoundFirst) {
    TempHome home;
    const std::string path = home.File("vorn2.eig");
    TempHome::Put(path, "K\r\nfirst\r\nK\r\nsecond\r\n");
    CEigStore store;
    ASSERT_TRUE(store.Load(path));
    // Both pairs are kept; the second was put in front of the first, so the lookup meets it first.
    EXPECT_EQ(store.GetString("K", "d", -1, '/'), "second");
    // Lookups are case-sensitive.
    EXPECT_EQ(store.GetString("k", "d", -1, '/'), "d");
}

TEST(EigStore, AnOddNumberOfLinesIsReportedOnce) {
    TempHome home;
    const std::string path = home.File("vorn2.eig");
    TempHome::Put(path, "A\r\n1\r\nB\r\n");
    ScopedScriptedUi ui;
    CEigStore store;
    // An odd number of lines still counts as loaded: the last key, B, gets an empty value, and the
    // user gets one message.
    ASSERT_TRUE(store.Load(path));
    EXPECT_EQ(
        ui.ui.Messages(),
        std::vector<std::string>{"Bestand " + path + " niet correct. Raadpleeg uw leverancier."});
    EXPECT_EQ(PairsOf(store), (Pairs{{"B", ""}, {"A", "1"}}));
}

TEST(EigStore, AMissingFileLeavesTheStoreSilently) {
    TempHome home;
    ScopedScriptedUi ui;
    CEigStore store;
    store.Add("K", "v");
    // An absent file is an ordinary case: Load returns false, the entries stay as they were and
    // nothing is shown.
    EXPECT_FALSE(store.Load(home.File("absent.eig")));
    EXPECT_EQ(PairsOf(store), (Pairs{{"K", "v"}}));
    EXPECT_TRUE(ui.ui.shown().empty());

    // An empty file is a store without entries.
    TempHome::Put(home.File("empty.eig"), "");
    EXPECT_TRUE(store.Load(home.File("empty.eig")));
    EXPECT_TRUE(store.Entries().empty());
}

TEST(EigStore, AFailedSaveIsReportedAndASaveReplacesTheFileWhole) {
    TempHome home;
    ScopedScriptedUi ui;
    CEigStore store;
    store.Add("K", "v");
    // The folder does not exist and Save does not create it, so the write fails and is reported
    // with the full path.
    const std::string path = home.File("missing-folder/vorn2.eig");
    EXPECT_FALSE(store.Save(path));
    EXPECT_EQ(ui.ui.Messages(),
              std::vector<std::string>{"Kan bestand " + path + " niet schrijven"});

    // A save over an existing file replaces it whole.
    const std::string target = home.File("vorn2.eig");
    // The old file is longer than the new contents, so a tail left behind by overwriting in place
    // would show up.
    TempHome::Put(target, "OLD\r\nvalue\r\nMORE\r\nlines\r\n");
    EXPECT_TRUE(store.Save(target));
    EXPECT_EQ(TempHome::Get(target), "K\r\nv\r\n");
}

TEST(EigStore, AFileThatCannotBeReadIsReportedOnceAndNeverSavedOver) {
    for (const NotAFile kind : kNotAFile) {
        SCOPED_TRACE(NameOf(kind));
        TempHome home;
        ScopedScriptedUi ui;
        const std::string path = home.File("vorn2.eig");
        ASSERT_TRUE(MakeNotAFile(kind, path));
        const std::string entry = EntryOf(path);
        CEigStore store;
        store.Add("K", "v");
        // Starts as true, so the check below also proves that Load ran to its end and returned
        // false.
        bool loaded = true;
        // Opening some special files can block for ever, a pipe without a writer for example, so
        // the call runs under a guard against hanging.
        ASSERT_TRUE(ReturnsWithoutHanging(kind, path, [&] { loaded = store.Load(); }));
        EXPECT_FALSE(loaded);
        EXPECT_EQ(PairsOf(store), (Pairs{{"K", "v"}}));
        // After the failed load the store refuses to save to that path, since it would replace
        // contents it never read. Trying both again must add no second message: the list below
        // holds exactly one.
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Load());
        EXPECT_FALSE(store.Save());
        const std::string cause = kind == NotAFile::Sparse513MiB
                                      ? "Het bestand is te groot."
                                      : "Het pad wijst niet naar een gewoon bestand.";
        EXPECT_EQ(ui.ui.Messages(),
                  std::vector<std::string>{"Kan bestand " + path +
                                           " niet lezen. Wijzigingen in de instellingen worden "
                                           "niet bewaard.\n" +
                                           cause});
        EXPECT_EQ(EntryOf(path), entry);
        // Another file is written as ever.
        EXPECT_TRUE(store.Save(home.File("ander.eig")));
    }
}

TEST(EigStore, AFileTheUserMayWriteButNotReadStaysByteForByte) {
    TempHome home;
    // Open to the user the test acts as, who may write the file but not read it.
    ASSERT_EQ(::chmod(home.path().c_str(), 0777), 0);
    const std::string path = home.File("vorn2.eig");
    const std::string old = "MAXAFDELINGEN\r\n20\r\nSTAMKLASSEN\r\nH4A/H4B/H4C\r\n";
    TempHome::Put(path, old);
    ASSERT_EQ(::chmod(path.c_str(), 0222), 0);
    // File permissions do not hold back a superuser, so the body runs as another user. Its result
    // is a number: 1 means the load succeeded, 2 that the save did, 3 that the messages were
    // wrong, and 0 that all went as expected.
    const int answer = RunAsOtherUser([&] {
        ScopedScriptedUi ui;
        CEigStore store;
        if (store.Load(path)) return 1;
        store.SetInt("MAXAFDELINGEN", 15, -1, '/');
        if (store.Save(path)) return 2;
        const std::vector<std::string> messages = ui.ui.Messages();
        return messages.size() == 1 &&
                       messages[0].find("De toegang is geweigerd.") != std::string::npos
                   ? 0
                   : 3;
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(TempHome::Get(path), old);
}

TEST(EigStore, ALineBreakInAValueDoesNotShiftTheLaterPairs) {
    TempHome home;
    CEigStore store;
    // Add puts each pair in front, so the file gets FIRST, BROKEN, LAST. LAST comes after the
    // broken value and would be misread if that value took up more than one line.
    store.Add("LAST", "ok");
    store.Add("BROKEN", "one\ntwo\r\nthree");
    store.Add("FIRST", "ok");
    ASSERT_TRUE(store.Save());
    CEigStore loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.GetString("FIRST", "", -1, '/'), "ok");
    // Every CR and LF becomes a space of its own: the single LF gives one space and the CR LF
    // gives two.
    EXPECT_EQ(loaded.GetString("BROKEN", "", -1, '/'), "one two  three");
    EXPECT_EQ(loaded.GetString("LAST", "", -1, '/'), "ok");
}

TEST(EigStore, GetListSkipsOrKeepsEmptyItems) {
    CEigStore store;
    CSortArray<std::string> list;
    list.Add("stale");
    // A missing key returns false, but the list is still emptied, so no stale item survives.
    EXPECT_FALSE(store.GetList("L", list));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(ValueOf(store, "L"), "");  // the missing key was added

    // This value has four fields: a, an empty one, b and an empty one after the last separator. By
    // default the two empty ones are skipped; with true they are kept, which joins to a||b|.
    store.SetString("L", "a//b/", -1, '/');
    ASSERT_TRUE(store.GetList("L", list));
    EXPECT_EQ(list.Join("|"), "a|b");
    list.RemoveAll();
    ASSERT_TRUE(store.GetList("L", list, true));
    EXPECT_EQ(list.Join("|"), "a||b|");
}

TEST(EigStore, RemovingByPrefixKeepsTheOrderAndTheIteration) {
    CEigStore store;
    for (const char* key : {"E", "AFD2", "D", "AFD", "C", "AF", "B", "AFD1"}) store.Add(key, "v");
    // Front to back: AFD1 B AF C AFD D AFD2 E.
    store.ResetPosition();
    std::string key;
    // NextKey hands out the key at the position and then moves on, so the position is already at
    // the next entry when it returns.
    ASSERT_TRUE(store.NextKey(key));
    EXPECT_EQ(key, "AFD1");
    ASSERT_TRUE(store.NextKey(key));
    EXPECT_EQ(key, "B");
    // The position is at AF, which stays; removing AFD1 before it changes nothing.
    store.RemoveKeysWithPrefix("AFD");
    std::vector<std::string> rest;
    while (store.NextKey(key)) rest.push_back(key);
    EXPECT_EQ(rest, (std::vector<std::string>{"AF", "C", "D", "E"}));
    EXPECT_FALSE(store.NextKey(key));

    // A removed entry at the position moves it to the next that stays.
    store.ResetPosition();
    ASSERT_TRUE(store.NextKey(key));  // B; the position is now at AF
    store.RemoveKeysWithPrefix("AF");
    ASSERT_TRUE(store.NextKey(key));
    EXPECT_EQ(key, "C");

    EXPECT_EQ(PairsOf(store), (Pairs{{"B", "v"}, {"C", "v"}, {"D", "v"}, {"E", "v"}}));
    store.RemoveAll();
    EXPECT_FALSE(store.NextKey(key));
    EXPECT_TRUE(store.Entries().empty());
}

}  // namespace
