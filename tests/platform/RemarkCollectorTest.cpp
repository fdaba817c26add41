// RemarkCollector: what a thread shows while a reader runs is gathered, the
// rest of the program goes on as before.

#include <gtest/gtest.h>

#include <thread>

#include "platform/UserInterface.h"
#include "support/ScriptedUserInterface.h"

namespace {

using Strings = std::vector<std::string>;

TEST(RemarkCollector, GathersThisThreadsMessagesAndPassesTheRestOn) {
    ScopedScriptedUi s;
    s.ui.QueueAnswer(MessageAnswer::No);
    {
        RemarkCollector remarks;
        TheUserInterface().ShowMessage("eerste", MessageButtons::Ok, MessageIcon::Warning);
        EXPECT_EQ(TheUserInterface().ShowNotice("notitie"), MessageAnswer::Ok);
        remarks.Add("eigen");
        // A question needs its answer; the progress is the planner's too.
        EXPECT_EQ(TheUserInterface().ShowMessage("Doorgaan?", MessageButtons::YesNo),
                  MessageAnswer::No);
        TheUserInterface().ProgressText("bezig");
        // Another thread reports as it always did.
        std::thread([] { TheUserInterface().ShowMessage("van elders"); }).join();
        EXPECT_EQ(remarks.Remarks(), (Strings{"eerste", "notitie", "eigen"}));
    }
    TheUserInterface().ShowMessage("daarna");
    EXPECT_EQ(s.ui.Messages(), (Strings{"Doorgaan?", "van elders", "daarna"}));
    ASSERT_EQ(s.ui.shown().size(), 4u);
    EXPECT_EQ(s.ui.shown()[1].kind, "progress-text");
}

TEST(RemarkCollector, NestedCollectorsGatherForTheNewestOnly) {
    ScopedScriptedUi s;
    RemarkCollector buiten;
    TheUserInterface().ShowMessage("a");
    {
        RemarkCollector binnen;
        TheUserInterface().ShowMessage("b");
        // The inner one's question goes through the outer one to the planner.
        TheUserInterface().ShowMessage("?", MessageButtons::OkCancel);
        EXPECT_EQ(binnen.Remarks(), Strings{"b"});
    }
    TheUserInterface().ShowMessage("c");
    EXPECT_EQ(buiten.Remarks(), (Strings{"a", "c"}));
    EXPECT_EQ(s.ui.Messages(), Strings{"?"});
}

TEST(RemarkCollector, ShowRemarksShowsThemOnce) {
    ScopedScriptedUi s;
    ShowRemarks({});
    EXPECT_TRUE(s.ui.shown().empty());
    ShowRemarks({"alleen"});
    EXPECT_EQ(s.ui.Messages(), Strings{"alleen"});
    s.ui.Clear();
    ShowRemarks({"regel 1\nregel 2", "twee\r\n"}, "Rapportage na openen");
    ASSERT_EQ(s.ui.shown().size(), 1u);
    EXPECT_EQ(s.ui.shown()[0].kind, "report");
    EXPECT_EQ(s.ui.shown()[0].caption, "Rapportage na openen");
    EXPECT_EQ(s.ui.shown()[0].text, "regel 1\r\nregel 2\r\n\r\ntwee\r\n\r\n");
}

}  // namespace
