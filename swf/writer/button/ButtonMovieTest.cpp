/*
 * Writes movies with buttons to files, has an external checker decode them and compares the
 * condition actions it reports with the scripts that were requested. The checker's text output is
 * parsed into one list of conditions per movie, in file order, so results are matched to movies by
 * index. One test uses a fixed button with known action codes, the other random buttons for which
 * the expected conditions are noted while they are built.
 */
#include "SwfTesting.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfPushButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace swf {
namespace {

// One condition action as the checker decoded it: its condition word and the codes of its
// actions, the end action (0) included.
struct DecodedCondition {
    int bits = 0;
    std::vector<int> actions;
    std::string text;  // the action lines, for values
};

// The condition actions of every button of each movie, in file order.
std::vector<std::vector<DecodedCondition>> decodedConditions(const std::string& output) {
    std::vector<std::vector<DecodedCondition>> movies;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        // Status lines also start without a space. Were they not skipped first, each would count
        // as a movie and shift the lists after it.
        if (line.rfind("OK ", 0) == 0 || line.rfind("FAIL ", 0) == 0) continue;
        if (!line.empty() && line[0] != ' ') {
            // Each other unindented line opens a movie, even one that turns out to have no
            // conditions, which keeps the list index equal to the movie's index.
            movies.emplace_back();
            continue;
        }
        if (movies.empty()) continue;
        if (line.rfind("    condition ", 0) == 0) {
            movies.back().push_back({std::stoi(line.substr(14)), {}, {}});
        } else if (line.rfind("    action ", 0) == 0 && !movies.back().empty()) {
            // The code is the number behind the nine characters of the key; std::stoi stops at the
            // first character that is not a digit. A line with "action":150, gives 150, which is
            // 0x96.
            const size_t code = line.find("\"action\":");
            if (code != std::string::npos)
                movies.back().back().actions.push_back(std::stoi(line.substr(code + 9)));
            movies.back().back().text += line + "\n";
        }
    }
    return movies;
}

// Shows a new object of the character in a root frame of its own, so every call adds one frame to
// the movie.
void place(SwfAnimation& movie, SwfCharacter& character, int32_t depth, bool replace) {
    SwfObject* object = character.NewObject();
    object->SetDepth(depth);
    movie.NewFrame(true)->ShowObject(*object, 0, replace);
}

struct Checked {
    testing_support::HostToolResult result;
    std::vector<std::vector<DecodedCondition>> conditions;
};

// Movies at even indices are written plain and expected to start with FWS, those at odd indices
// compressed with CWS. A call with a single movie therefore covers the plain form only. The
// temporary folder has to live until the checker has run.
Checked checked(const std::vector<SwfAnimation*>& movies) {
    testing_support::TempDir folder(L"swfbuttons");
    std::vector<testing_support::SwfCheckedMovie> files;
    for (size_t i = 0; i < movies.size(); ++i) {
        const auto path = folder / (L"button" + std::to_wstring(i) + L".swf");
        testing::writeFile(path, testing::finishedMovie(*movies[i], i % 2 == 1));
        files.push_back({path, i % 2 == 1 ? "CWS" : "FWS", movies[i]->swfVersion});
    }
    Checked c;
    c.result = testing_support::checkSwfMovies(files);
    c.conditions = decodedConditions(c.result.output);
    return c;
}

TEST(ButtonMovie, ConditionActionsDecodeInRequestOrder) {
    SwfAnimation movie;
    SwfMovieClip* up = testing::closedClip(movie);
    SwfMovieClip* down = testing::closedClip(movie);
    SwfPushButton* button = movie.NewPushButton();
    SwfButtonScript* press = button->GetScript(4);
    press->AddConstant("go");
    press->PushConstant(0);
    press->PushInteger(4);
    press->AddCallMethod();
    SwfButtonScript* enter = button->GetScript(1);
    enter->PushNull();
    enter->AddStop();
    button->GetScript(64)->PushDouble(1.5);
    button->GetScript(64)->AddPop();
    // Requested but left empty: it still becomes a condition action, holding nothing but the end
    // action.
    button->GetScript(2);
    button->BeginDefinition();
    button->upId = up->characterId;
    button->downId = down->characterId;
    button->EndDefinition();
    // This button adds no conditions, so the count below stays at the four of the first button.
    SwfPushButton* plain = movie.NewFrame(true)->NewPushButton();  // one without scripts
    plain->BeginDefinition();
    plain->upId = up->characterId;
    plain->EndDefinition();
    place(movie, *button, 1, true);
    place(movie, *button, 1, true);  // the next ratio of the same button
    place(movie, *plain, 2, false);

    const Checked c = checked({&movie});
    ASSERT_EQ(c.result.exitCode, 0) << c.result.output.substr(0, 6000);
    ASSERT_EQ(c.conditions.size(), 1u);
    const auto& found = c.conditions[0];
    ASSERT_EQ(found.size(), 4u) << c.result.output;
    const int kConstantPool = 0x88, kPush = 0x96, kCallMethod = 0x52, kStop = 0x07, kPop = 0x17;
    EXPECT_EQ(found[0].bits, 4);
    // The two pushes in a row, constant and integer, come out as a single push action, and the
    // constant pool stands before it.
    EXPECT_EQ(found[0].actions, (std::vector<int>{kConstantPool, kPush, kCallMethod, 0}));
    EXPECT_NE(found[0].text.find("\"pool\":[\"go\"]"), std::string::npos) << found[0].text;
    // The closing brace is part of the search text, so that a value such as 42 does not pass for
    // 4.
    EXPECT_NE(found[0].text.find("\"value\":4}"), std::string::npos) << found[0].text;
    EXPECT_EQ(found[1].bits, 1);
    EXPECT_EQ(found[1].actions, (std::vector<int>{kPush, kStop, 0}));
    EXPECT_EQ(found[2].bits, 64);
    EXPECT_EQ(found[2].actions, (std::vector<int>{kPush, kPop, 0}));
    EXPECT_NE(found[2].text.find("\"value\":1.5}"), std::string::npos) << found[2].text;
    EXPECT_EQ(found[3].bits, 2);
    EXPECT_EQ(found[3].actions, (std::vector<int>{0}));
}

// Buttons with random states and random scripts of pushes, constants and plain actions, in
// movies written plain and compressed, all pass the checker with their conditions in request
// order.
TEST(ButtonMovie, RandomButtonsPassTheChecker) {
    // The fixed seed makes the generator produce the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937 random(44);
    std::uniform_int_distribution<int> coin(0, 1), few(0, 6), many(0, 40), bit(0, 6), letter('a', 'z');
    std::vector<std::unique_ptr<SwfAnimation>> movies;
    std::vector<std::vector<int>> expected;
    const int kMovies = testing_support::testDepth(12, 120);
    for (int m = 0; m < kMovies; ++m) {
        // The movies are held by pointer, so this reference stays valid while the vector grows.
        // The reference into expected is used only until the next round appends to it.
        auto& movie = *movies.emplace_back(std::make_unique<SwfAnimation>());
        auto& conditions = expected.emplace_back();
        std::vector<SwfMovieClip*> clips;
        for (int i = 0; i < 4; ++i) clips.push_back(testing::closedClip(movie));
        std::uniform_int_distribution<size_t> anyClip(0, clips.size() - 1);
        const int buttons = 1 + few(random);
        for (int b = 0; b < buttons; ++b) {
            SwfPushButton* button = movie.NewPushButton();
            const int scripts = few(random);
            for (int s = 0; s < scripts; ++s) {
                const int condition = 1 << bit(random);
                // Has to be found out before GetScript, which makes the script if it is new. A
                // condition drawn twice for a button adds actions to its existing script and must
                // be expected once only.
                const bool fresh = [&] {
                    for (const auto& made : button->scripts)
                        if (made->condition == condition) return false;
                    return true;
                }();
                SwfButtonScript* script = button->GetScript(condition);
                if (fresh) conditions.push_back(condition);
                int constants = 0;
                for (int a = many(random); a > 0; --a) {
                    switch (few(random)) {
                    case 0: {
                        std::string text(1 + few(random), 'x');
                        for (char& ch : text) ch = static_cast<char>(letter(random));
                        script->AddConstant(text);
                        ++constants;
                        break;
                    }
                    case 1:
                        // Skipped while this round has added no constant, since the remainder by
                        // zero is undefined.
                        if (constants) script->PushConstant(static_cast<uint32_t>(many(random) % constants));
                        break;
                    case 2:
                        script->PushInteger(many(random) - 20);
                        break;
                    case 3:
                        // Eighths are exact in binary, so the values from 0 to 5 suffer no
                        // rounding.
                        script->PushDouble(many(random) / 8.0);
                        break;
                    case 4:
                        script->PushNull();
                        break;
                    case 5:
                        script->AddPop();
                        break;
                    default:
                        script->AddStop();
                        break;
                    }
                }
            }
            button->BeginDefinition();
            // The up state is set for every button, as without it EndDefinition would leave the
            // button open and the write would be refused. The other states are left at 0 about
            // half of the time to use the fallback.
            button->upId = clips[anyClip(random)]->characterId;
            if (coin(random)) button->overId = clips[anyClip(random)]->characterId;
            if (coin(random)) button->downId = clips[anyClip(random)]->characterId;
            if (coin(random)) button->hitId = clips[anyClip(random)]->characterId;
            // Ending a button moves it behind the movie's other characters. As each button is
            // ended before the next is made, the buttons keep the order in which their conditions
            // were noted.
            button->EndDefinition();
            // With depths from 1 to 7, buttons may meet at the same depth, with and without
            // replacement.
            place(movie, *button, 1 + few(random), coin(random) != 0);
        }
    }
    std::vector<SwfAnimation*> written;
    for (const auto& movie : movies) written.push_back(movie.get());
    const Checked c = checked(written);
    ASSERT_EQ(c.result.exitCode, 0) << c.result.output.substr(0, 6000);
    ASSERT_EQ(c.conditions.size(), movies.size());
    for (size_t m = 0; m < movies.size(); ++m) {
        std::vector<int> found;
        for (const auto& condition : c.conditions[m]) {
            found.push_back(condition.bits);
            EXPECT_EQ(condition.actions.back(), 0) << m;
        }
        // Conditions are compared across all buttons of the movie in one list, so a lost, doubled
        // or swapped one shows up.
        EXPECT_EQ(found, expected[m]) << m;
    }
}

}  // namespace
}  // namespace swf
