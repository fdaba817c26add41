#pragma once
// Queues an answer for the next dialog and checks that it is of the type the
// test expects; a dialog of another type fails the test and is cancelled.

#include <gtest/gtest.h>

#include <functional>

#include "support/ScriptedUserInterface.h"

template <class Data>
void QueueDialogOf(ScriptedUserInterface& ui, std::function<bool(Data&)> edit) {
    ui.QueueDialog([edit](DialogData& d) {
        auto* data = dynamic_cast<Data*>(&d);
        EXPECT_NE(data, nullptr) << d.Name();
        return data && edit(*data);
    });
}
