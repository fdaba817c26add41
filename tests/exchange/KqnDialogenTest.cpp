// The KQN import dialogs' handlers: the class selection that follows the
// typed department name, the name's length, the selections on OK, and the
// exchange of the marking lists.

#include <gtest/gtest.h>

#include "exchange/KqnBestand.h"
#include "exchange/KqnDialogen.h"
#include "support/ScriptedUserInterface.h"

namespace {

using Strings = std::vector<std::string>;
using Vlaggen = std::vector<std::uint8_t>;

TEST(AfdelingKeuzeDlg, TypedNameSelectsItsClasses) {
    CAfdelingKeuzeDlgData d;
    d.m_klassen = {"H4", "H4A", " h4b ", "H41X", "H5A", "", "4"};
    d.m_geselecteerd = {0, 0, 0, 1, 1, 1, 1};
    d.OnChangeAfdelingNaam("h4");
    EXPECT_EQ(d.m_geselecteerd, (Vlaggen{1, 1, 1, 0, 0, 0, 0}));
    // The text itself is not changed by the handler.
    d.m_afdelingNaam = "h4";
    ASSERT_TRUE(d.OnOK());
    EXPECT_EQ(d.m_gekozen, (Strings{"H4", "H4A", " h4b "}));
    EXPECT_EQ(d.m_afdelingNaam, "h4");
}

TEST(AfdelingKeuzeDlg, NameOfSixteenCharactersKeepsTheDialogOpen) {
    ScopedScriptedUi s;
    CAfdelingKeuzeDlgData d;
    d.m_klassen = {"4A"};
    d.m_geselecteerd = {1};
    d.m_afdelingNaam = std::string(16, 'X');
    EXPECT_FALSE(d.OnOK());
    EXPECT_EQ(s.ui.Messages(), (Strings{CAfdelingKeuzeDlgData::kTeLang}));
    d.m_afdelingNaam = std::string(15, 'X');
    EXPECT_TRUE(d.OnOK());
    // No class selected is still OK, with none chosen.
    d.m_geselecteerd = {0};
    EXPECT_TRUE(d.OnOK());
    EXPECT_TRUE(d.m_gekozen.empty());
}

TEST(KlassikaleVakkenDlg, SelectedNamesInListOrder) {
    CKlassikaleVakkenDlgData d;
    d.m_vakken = {"ne", "en", "lo"};
    d.m_geselecteerd = {1, 0, 1};
    d.OnOK();
    EXPECT_EQ(d.m_gekozen, (Strings{"ne", "lo"}));
}

TEST(KlassikaalMarkering, ExchangeKeepsBothListsSortedAndApplies) {
    CKqnBestand b;
    for (const char* n : {"wi1", "ne", "en2", "lo", "\xE9k", "ak1"}) b.m_alleVakken.Insert(n);
    b.m_klassikaal.Insert("ne");
    b.m_klassikaal.Insert("lo");
    CKlassikaalMarkering m(b);
    EXPECT_EQ(m.m_met, (Strings{"ak1", "en2", "wi1", "\xE9k"}));
    EXPECT_EQ(m.m_zonder, (Strings{"lo", "ne"}));

    m.m_metGeselecteerd = {0, 1, 0, 1};  // en2, \xE9k
    m.m_zonderGeselecteerd = {0, 1};     // ne
    m.OnWisselGeselecteerden();
    EXPECT_EQ(m.m_met, (Strings{"ak1", "ne", "wi1"}));
    EXPECT_EQ(m.m_zonder, (Strings{"en2", "lo", "\xE9k"}));
    EXPECT_EQ(m.m_metGeselecteerd, (Vlaggen{0, 0, 0}));
    EXPECT_EQ(b.m_klassikaal.Size(), 2u);  // nothing applied yet

    m.Apply();
    EXPECT_EQ(Strings(b.m_klassikaal.Namen().begin(), b.m_klassikaal.Namen().end()),
              (Strings{"en2", "lo", "\xE9k"}));
}

TEST(KlassikaalMarkering, SortedInsertion) {
    Strings l;
    for (const char* n : {"m", "z", "a", "n", "m2"}) CKlassikaalMarkering::VoegGesorteerdToe(l, n);
    EXPECT_EQ(l, (Strings{"a", "m", "m2", "n", "z"}));
}

}  // namespace
