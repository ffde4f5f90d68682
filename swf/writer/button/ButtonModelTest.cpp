/*
 * Checks how a button turns its four state ids and its scripts into button records and condition
 * actions, and how a movie treats buttons that are still open. A button goes from New through
 * BeginDefinition to Open, and through EndDefinition to Closed. The records and actions reach its
 * tag in that last step, so the tests set ids and request scripts before it. The later tests write
 * whole movies into a memory sink and use the exception's source to tell which character held up
 * the write.
 */
#include "SwfTesting.h"
#include "support/ThrownCode.h"
#include "swf/DefineButtonTag.h"
#include "swf/OStreamBuffer.h"
#include "swf/PlaceObjectTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfException.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfPushButton.h"

#include <gtest/gtest.h>

#include <array>

namespace swf {
namespace {

using testing_support::thrownCode;

struct StateRecord {
    uint8_t flags;
    uint16_t id;
    bool operator==(const StateRecord&) const = default;
};

// Reduces the tag's records to flag and id, in tag order, so that a test can compare them as one
// list. What is the same for every state (depth 1, identity matrix, no colour terms) is checked
// here on the way, so callers need not repeat it.
std::vector<StateRecord> records(const SwfButton& button) {
    std::vector<StateRecord> found;
    for (const auto& record : button.buttonTag->characters.records) {
        EXPECT_EQ(record->depth, 1);
        EXPECT_EQ(record->matrix.Effective(), TagMatrix::kIdentity);
        EXPECT_FALSE(record->colorTransform.hasMultTerms || record->colorTransform.hasAddTerms);
        found.push_back({record->stateFlags, record->characterId});
    }
    return found;
}

TEST(ButtonModel, MissingStatesTakeTheStateBeforeThem) {
    struct Case {
        const char* name;
        uint32_t up, over, down, hit;
        std::array<uint16_t, 4> shown;
    };
    // An unset id (0) takes the resolved id before it, in the order up, over, down, hit. With up 5
    // and over 6, down becomes 6 and hit then takes that 6; with up 5 and down 7, over falls back
    // to 5 while hit follows down to 7.
    const Case cases[] = {{"only up", 5, 0, 0, 0, {5, 5, 5, 5}},
                          {"up and down", 5, 0, 7, 0, {5, 5, 7, 7}},
                          {"up and over", 5, 6, 0, 0, {5, 6, 6, 6}},
                          {"up and hit", 5, 0, 0, 9, {5, 5, 5, 9}},
                          {"all four", 5, 6, 7, 9, {5, 6, 7, 9}}};
    for (const auto& c : cases) {
        SwfAnimation movie;
        SwfPushButton* button = movie.NewPushButton();
        EXPECT_EQ(button->buttonTag->code, 34);
        EXPECT_EQ(button->buttonTag->characterId, button->characterId);
        EXPECT_EQ(button->buttonTag->flags, 0);
        ASSERT_EQ(button->definitionTags.size(), 1u);
        button->BeginDefinition();
        button->upId = c.up;
        button->overId = c.over;
        button->downId = c.down;
        button->hitId = c.hit;
        button->EndDefinition();
        EXPECT_EQ(button->state, SwfDefinition::Closed) << c.name;
        EXPECT_EQ(records(*button), (std::vector<StateRecord>{{TagButtonRecord::kUp, c.shown[0]},
                                                              {TagButtonRecord::kOver, c.shown[1]},
                                                              {TagButtonRecord::kDown, c.shown[2]},
                                                              {TagButtonRecord::kHitTest, c.shown[3]}}))
            << c.name;
        // EndDefinition writes the resolved ids back into the button, so a field that was 0 now
        // names the character really shown.
        EXPECT_EQ(button->overId, c.shown[1]) << c.name;
        EXPECT_EQ(button->hitId, c.shown[3]) << c.name;
    }
}

TEST(ButtonModel, OnlyAnOpenButtonWithAnUpStateIsBuiltAndOnlyOnce) {
    SwfAnimation movie;
    SwfPushButton* button = movie.NewPushButton();
    button->upId = 3;
    button->EndDefinition();  // new: nothing happens
    EXPECT_EQ(button->state, SwfDefinition::New);
    button->BeginDefinition();
    // With the up id back at 0 there is nothing for the other states to fall back on, so
    // EndDefinition returns before it changes anything, and the over id of 4 stays as set.
    button->upId = 0;
    button->overId = 4;
    button->EndDefinition();  // no up state: stays open
    EXPECT_EQ(button->state, SwfDefinition::Open);
    EXPECT_TRUE(button->buttonTag->characters.records.empty());
    EXPECT_EQ(button->overId, 4u);
    button->upId = 3;
    button->GetScript(1)->AddStop();
    button->EndDefinition();
    // The second call finds the button Closed and returns. The counts below, four records and one
    // action, would grow if a repeated Begin and End pair appended to the tag again.
    button->EndDefinition();
    button->BeginDefinition();
    button->EndDefinition();
    EXPECT_EQ(button->state, SwfDefinition::Closed);
    EXPECT_EQ(button->buttonTag->characters.records.size(), 4u);
    EXPECT_EQ(button->buttonTag->conditionActions.actions.size(), 1u);
    EXPECT_EQ(button->definitionTags.size(), 1u);
}

// The first GetScript for a condition makes the script and later calls return the same one.
// Accepted conditions are the single bits from 1 to 64.
TEST(ButtonModel, ScriptsAnswerTheSevenMouseConditionsInRequestOrder) {
    SwfAnimation movie;
    SwfPushButton* button = movie.NewPushButton();
    SwfButtonScript* press = button->GetScript(4);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(button->GetScript(4), press);
    // Refused are no bit at all, two bits together (3 and 5), single bits above 64 and negative
    // values. -64 has the bit of 64 set, so testing for that bit alone would let it through.
    for (int32_t other : {0, 3, 5, 128, 256, -1, -64, 0x40000000})
        EXPECT_EQ(button->GetScript(other), nullptr) << other;
    for (int32_t condition : {64, 1, 32, 2, 16, 8}) {
        SwfButtonScript* script = button->GetScript(condition);
        ASSERT_NE(script, nullptr) << condition;
        script->PushInteger(condition);
        script->AddPop();
    }
    // Adding to the first script after the others were requested must not move it: the order
    // follows the first request, not the last change.
    press->AddStop();
    std::vector<int32_t> order;
    for (const auto& script : button->scripts) order.push_back(script->condition);
    EXPECT_EQ(order, (std::vector<int32_t>{4, 64, 1, 32, 2, 16, 8}));

    button->BeginDefinition();
    button->upId = testing::closedClip(movie)->characterId;
    button->EndDefinition();
    const auto& actions = button->buttonTag->conditionActions.actions;
    ASSERT_EQ(actions.size(), 7u);
    for (size_t i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i]->conditions, order[i]);
        // The script for 4 holds one stop, the other six a push and a pop, so the record counts
        // also show that each action got the script of its own condition.
        EXPECT_EQ(actions[i]->actions.records().size(), i == 0 ? 1u : 2u);
    }
    // The tag holds copies: the scripts may change afterwards without changing the file.
    press->AddStop();
    EXPECT_EQ(actions[0]->actions.records().size(), 1u);
}

TEST(ButtonModel, FramesMakeButtonsOfTheirOwnWhenOpenForDefinitions) {
    SwfAnimation movie;
    SwfFrame* frame = movie.NewFrame(true);
    SwfPushButton* button = frame->NewPushButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->owner, frame);
    // A button made by a frame belongs to that frame and is missing from the movie's own character
    // list, yet the write below must still find it when it is open.
    EXPECT_TRUE(movie.characters().empty());
    EXPECT_EQ(movie.NewMovieClip()->NewFrame()->NewPushButton(), nullptr);

    // A frame-made button that is never closed stops the write.
    OStreamBuffer sink;
    EXPECT_EQ(thrownCode<SwfException>([&] { movie.WriteSwf(sink, 8); }), SwfErrorCode::DefinitionStillOpen);
    button->BeginDefinition();
    button->upId = testing::closedClip(movie)->characterId;
    button->EndDefinition();
    // The clip made above is still unfinished here, but nothing shows it, so it does not hold up
    // the write.
    EXPECT_EQ(thrownCode<SwfException>([&] { movie.WriteSwf(sink, 8); }), std::nullopt);
}

// Tries to write the movie and returns the character the exception names, or null when the write
// succeeds. A refusal has to come before the first byte, which the empty sink proves.
const void* refusedBy(SwfAnimation& movie) {
    OStreamBuffer sink;
    try {
        movie.WriteSwf(sink, 8);
    } catch (const SwfException& error) {
        EXPECT_EQ(error.code(), SwfErrorCode::DefinitionStillOpen);
        EXPECT_TRUE(sink.Bytes().empty());
        return error.source();
    }
    return nullptr;
}

// A button without an up state stays open, so placing it fails the write instead of leaving a
// placement of an id the file lacks; so does a button showing a clip that was never closed.
TEST(ButtonModel, ButtonsAndTheirStatesMustBeInTheFile) {
    {
        SwfAnimation movie;
        SwfPushButton* button = movie.NewPushButton();
        button->BeginDefinition();
        button->EndDefinition();
        EXPECT_EQ(refusedBy(movie), nullptr);  // not placed: left out
        SwfObject* object = button->NewObject();
        object->SetDepth(1);
        movie.NewFrame(true)->ShowObject(*object, 0, false);
        // The source comes back as an untyped pointer, so the button is cast to its SwfCharacter
        // base first; a base part may lie at another address than the whole object.
        EXPECT_EQ(refusedBy(movie), static_cast<const SwfCharacter*>(button));
        button->upId = testing::closedClip(movie)->characterId;
        // The button was never closed, so it can be ended now without another BeginDefinition, and
        // the placement made earlier becomes valid without being repeated.
        button->EndDefinition();
        EXPECT_EQ(refusedBy(movie), nullptr);
    }
    {
        SwfAnimation movie;
        SwfMovieClip* open = movie.NewMovieClip();
        open->BeginDefinition();
        SwfPushButton* button = movie.NewPushButton();
        button->BeginDefinition();
        button->upId = testing::closedClip(movie)->characterId;
        button->downId = open->characterId;
        // EndDefinition copies the ids without looking at the characters behind them, so the
        // button closes although its down state shows an open clip. Only the write finds that
        // clip, and it names the clip, not the button.
        button->EndDefinition();
        EXPECT_EQ(refusedBy(movie), static_cast<const SwfCharacter*>(open));
        open->NewFrame();
        open->EndDefinition();
        EXPECT_EQ(refusedBy(movie), nullptr);
    }
}

// A button goes on in its state when shown again at its depth, as a movie clip does.
TEST(ButtonModel, ButtonsShownAgainTakeTheNextRatio) {
    SwfAnimation movie;
    SwfPushButton* button = movie.NewPushButton();
    button->BeginDefinition();
    button->upId = testing::closedClip(movie)->characterId;
    button->EndDefinition();
    SwfObject* first = button->NewObject();
    first->SetDepth(2);
    movie.NewFrame(true)->ShowObject(*first, 0, true);
    SwfFrame* second = movie.NewFrame(true);
    SwfObject* again = button->NewObject();
    again->SetDepth(2);
    second->ShowObject(*again, 0, true);
    EXPECT_EQ(again->ratio, 1);
    // The cast to a reference throws if the frame's last tag is not a placement, so the test fails
    // here rather than reading a wrong tag.
    const auto& placement = dynamic_cast<const PlaceObjectTag&>(*second->tags().back());
    // The flags are compared as a whole: the second placement states character and ratio and
    // nothing else, so an added matrix or name would fail the test.
    EXPECT_EQ(placement.flags, PlaceObjectTag::kHasCharacter | PlaceObjectTag::kHasRatio);
    EXPECT_EQ(placement.ratio, 1);
}

}  // namespace
}  // namespace swf
