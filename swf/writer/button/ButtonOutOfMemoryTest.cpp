// Buttons with the n-th allocation failing, for every n until they run through (this program's
// allocation functions are replaced, see FailingAllocation.h).
#include "FailingAllocation.h"
#include "SwfTesting.h"
#include "swf/DefineButtonTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfPushButton.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using testing::failEachAllocation;

TEST(ButtonOutOfMemory, ButtonsAreMadeFilledAndEndedWholeOrNotAtAll) {
    SwfAnimation movie;
    const size_t characters = movie.characters().size();
    // The second function states what must hold after a failed attempt: no half-made button in the
    // movie's list. It would be false after a success, which adds a character.
    EXPECT_GT(failEachAllocation([&] { movie.NewPushButton(); },
                                 [&] { return movie.characters().size() == characters; }),
              1);
    SwfPushButton* button = movie.NewPushButton();
    // Scripts made before a failure stay, so the condition allows up to three instead of none. A
    // retry must find those again; the exact count afterwards shows that none was made twice.
    EXPECT_GT(failEachAllocation(
                  [&] {
                      for (int32_t condition : {1, 4, 64}) button->GetScript(condition);
                  },
                  [&] { return button->scripts.size() <= 3; }),
              0);
    ASSERT_EQ(button->scripts.size(), 3u);
    // Filled scripts make EndDefinition clone actions too, so that failures also strike in the
    // middle of copying.
    for (const auto& script : button->scripts) {
        script->AddConstant("name");
        script->PushConstant(0);
        script->PushInteger(7);
        script->AddPop();
    }
    button->BeginDefinition();
    button->upId = testing::closedClip(movie)->characterId;
    EXPECT_GT(failEachAllocation([&] { button->EndDefinition(); },
                                 [&] {
                                     // Records, actions, fallback ids and state have to be
                                     // untouched together, because a button left half changed
                                     // could not be ended again properly.
                                     return button->state == SwfDefinition::Open && button->overId == 0 &&
                                            button->hitId == 0 &&
                                            button->buttonTag->characters.records.empty() &&
                                            button->buttonTag->conditionActions.actions.empty();
                                 }),
              4);
    EXPECT_EQ(button->buttonTag->characters.records.size(), 4u);
    EXPECT_EQ(button->buttonTag->conditionActions.actions.size(), 3u);
}

}  // namespace
}  // namespace swf
