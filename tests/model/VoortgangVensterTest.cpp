/*
 * Checks the adapter that shows a computation's progress in the user interface, by reading back
 * what a scripted interface recorded. Its lifetime is the point: construction opens the window and
 * registers with a given melder, destruction closes the window and unregisters. That is why the
 * adapters live in inner blocks that end before the final checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/VoortgangVenster.h"
#include "support/ScriptedUserInterface.h"

namespace {

std::vector<std::string> Shown(const ScriptedUserInterface& ui) {
    std::vector<std::string> out;
    // An entry without text gives its kind alone, with no space behind it.
    for (const auto& s : ui.shown()) out.push_back(s.kind + (s.text.empty() ? "" : " " + s.text));
    return out;
}

TEST(VoortgangVensterTest, ShowsOneComputationsReportsWhileRegistered) {
    ScopedScriptedUi scoped;
    CVoortgangMelder zoeker;
    {
        CVoortgangVenster venster(zoeker);
        EXPECT_EQ(zoeker.GetObserverCount(), 1);
        zoeker.NotifyTekst("Ronde 1");
        zoeker.NotifyPercentage(40);
        zoeker.NotifyPercentage(140);  // the window clamps, the adapter passes on
    }
    EXPECT_EQ(zoeker.GetObserverCount(), 0);
    zoeker.NotifyTekst("na het einde");
    EXPECT_EQ(Shown(scoped.ui), (std::vector<std::string>{"progress-begin", "progress-text Ronde 1",
                                                          "progress-percent 40",
                                                          "progress-percent 140", "progress-end"}));
}

TEST(VoortgangVensterTest, ClosesTheWindowItOpenedEvenWhenAnotherInterfaceCameMeanwhile) {
    ScriptedUserInterface first, second;
    SetUserInterface(&first);
    {
        CVoortgangVenster venster;
        // The open window belongs to first, so both the text and the closing must go there and
        // second must see nothing.
        SetUserInterface(&second);
        venster.TekstRegel("regel");
    }
    SetUserInterface(nullptr);
    EXPECT_EQ(Shown(first),
              (std::vector<std::string>{"progress-begin", "progress-text regel", "progress-end"}));
    EXPECT_TRUE(second.shown().empty());
}

}  // namespace
