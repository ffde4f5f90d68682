// Key dispatch: the first top-level handler of the window and its subtree in
// post-order, erasing with children moving up, handlers that change the
// registry while a key is offered, and a random run against a plain model.

#include "canvas_keyboard/KeyboardT.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

struct Window {};  // the widgets whose pointers name windows

// Writes its name down when offered a key, then does what the test asks.
struct RecordingHandler {
    std::string name;
    any_regular_t identity;
    std::string* log;
    std::shared_ptr<std::function<bool()>> action = std::make_shared<std::function<bool()>>();

    bool handle_key(key_type, bool, modifiers_t) {
        *log += name;
        return *action ? (*action)() : false;
    }
    any_regular_t handler_identity() const { return identity; }
};

// A: the dialog of window 1, with B (holding D) and C; E: a second top-level
// handler, of window 2.
struct DialogHandlers {
    keyboard_t keyboard;
    std::string log;
    Window windows[3];
    std::map<char, keyboard_t::iterator> at;
    std::map<char, RecordingHandler> handlers;

    DialogHandlers() {
        add('E', {}, &windows[2]);
        add('A', {}, &windows[1]);
        add('B', at['A'], &windows[0]);
        add('D', at['B'], &windows[0]);
        add('C', at['A'], &windows[1]);
    }
    void add(char name, keyboard_t::iterator parent, Window* window) {
        RecordingHandler& h =
            handlers.emplace(name, RecordingHandler{std::string(1, name), any_regular_t(window), &log})
                .first->second;
        at[name] = keyboard.insert(parent, poly<key_handler>(h));
    }
    std::function<bool()>& action(char name) { return *handlers.at(name).action; }
    bool press(Window* window) {
        log.clear();
        return keyboard.dispatch(13, true, 0, any_regular_t(window));
    }
};

TEST(Keyboard, OffersTheKeyInnermostFirstWithinTheWindowsHandlers) {
    DialogHandlers d;
    EXPECT_FALSE(d.press(&d.windows[1]));
    EXPECT_EQ(d.log, "DBCA");
    EXPECT_FALSE(d.press(&d.windows[2]));
    EXPECT_EQ(d.log, "E");

    d.action('B') = [] { return true; };
    EXPECT_TRUE(d.press(&d.windows[1]));
    EXPECT_EQ(d.log, "DB");

    // B and D serve window 0, but only top-level handlers are matched.
    EXPECT_FALSE(d.press(&d.windows[0]));
    EXPECT_EQ(d.log, "");
}

TEST(Keyboard, ErasedHandlersHandTheirPlaceToTheirChildren) {
    DialogHandlers d;
    d.keyboard.erase(d.at['B']);
    EXPECT_FALSE(d.press(&d.windows[1]));
    EXPECT_EQ(d.log, "DCA");
    EXPECT_EQ(d.keyboard.size(), 4u);

    // With A gone, D is the first top-level handler after E, C after D.
    d.keyboard.erase(d.at['A']);
    EXPECT_FALSE(d.press(&d.windows[1]));
    EXPECT_EQ(d.log, "C");
    EXPECT_FALSE(d.press(&d.windows[0]));
    EXPECT_EQ(d.log, "D");
}

TEST(Keyboard, HandlerCopiesAreHeld) {
    std::string log;
    Window w;
    keyboard_t keyboard;
    {
        RecordingHandler handler{"h", any_regular_t(&w), &log};
        keyboard.insert({}, poly<key_handler>(handler));
    }
    EXPECT_FALSE(keyboard.dispatch(1, false, 0, any_regular_t(&w)));
    EXPECT_EQ(log, "h");
}

// A dialog that closes on Enter takes its own handlers out while one of them
// is still being offered the key.
TEST(Keyboard, HandlersMayChangeTheRegistryDuringDispatch) {
    struct Case {
        const char* what;
        char acting;
        std::function<void(DialogHandlers&)> change;
        std::string offered, afterwards;
    };
    const Case cases[] = {
        {"self erased", 'B', [](DialogHandlers& d) { d.keyboard.erase(d.at['B']); }, "DBCA", "DCA"},
        {"parent erased", 'D', [](DialogHandlers& d) { d.keyboard.erase(d.at['B']); }, "DCA", "DCA"},
        {"later sibling erased", 'B', [](DialogHandlers& d) { d.keyboard.erase(d.at['C']); }, "DBA", "DBA"},
        {"top level erased", 'D',
         [](DialogHandlers& d) {
             d.keyboard.erase(d.at['D']);
             d.keyboard.erase(d.at['B']);
             d.keyboard.erase(d.at['C']);
             d.keyboard.erase(d.at['A']);
         },
         "D", ""},
        {"handler inserted", 'D', [](DialogHandlers& d) { d.add('F', d.at['A'], &d.windows[0]); }, "DBCA",
         "DBCFA"},
    };
    for (const Case& c : cases) {
        DialogHandlers d;
        auto done = std::make_shared<bool>(false);
        d.action(c.acting) = [&d, &c, done] {
            if (!*done) c.change(d);
            *done = true;
            return false;
        };
        EXPECT_FALSE(d.press(&d.windows[1])) << c.what;
        EXPECT_EQ(d.log, c.offered) << c.what;
        d.press(&d.windows[1]);
        EXPECT_EQ(d.log, c.afterwards) << c.what;
    }
}

// The registry against a model of plain vectors: each node's parent index and
// children in order. Every step inserts, erases or dispatches, and every
// dispatch must offer the key to the same handlers in the same order.
TEST(Keyboard, RandomRunsAgreeWithAPlainModel) {
    struct ModelNode {
        int parent = -1;
        std::vector<int> children;
        bool alive = true;
    };
    std::mt19937 random(37);
    const int kRuns = testing_support::testDepth(20, 200);
    for (int run = 0; run != kRuns; ++run) {
        keyboard_t keyboard;
        std::string log;
        std::vector<ModelNode> model;
        std::vector<int> top;
        std::vector<keyboard_t::iterator> positions;
        std::deque<RecordingHandler> handlers;
        Window windows[4];
        auto siblings = [&](int node) -> std::vector<int>& {
            return model[node].parent < 0 ? top : model[model[node].parent].children;
        };
        auto postOrder = [&](int node, std::string& out, auto& self) -> void {
            for (int child : model[node].children) self(child, out, self);
            out += handlers[node].name;
        };
        for (int step = 0; step != 300; ++step) {
            std::vector<int> alive;
            for (int i = 0; i != static_cast<int>(model.size()); ++i)
                if (model[i].alive) alive.push_back(i);
            const unsigned choice = random() % 10;
            if (choice < 5 || alive.empty()) {
                const int parent = alive.empty() || random() % 3 == 0 ? -1 : alive[random() % alive.size()];
                const int id = static_cast<int>(model.size());
                handlers.push_back(
                    {"<" + std::to_string(id) + ">", any_regular_t(&windows[random() % 4]), &log});
                positions.push_back(keyboard.insert(parent < 0 ? keyboard_t::iterator() : positions[parent],
                                                    poly<key_handler>(std::ref(handlers.back()))));
                model.push_back({parent, {}, true});
                (parent < 0 ? top : model[parent].children).push_back(id);
            } else if (choice < 8) {
                const int gone = alive[random() % alive.size()];
                keyboard.erase(positions[gone]);
                std::vector<int>& around = siblings(gone);
                auto place = std::find(around.begin(), around.end(), gone);
                const std::vector<int> lifted = model[gone].children;
                for (int child : lifted) model[child].parent = model[gone].parent;
                place = around.erase(place);
                around.insert(place, lifted.begin(), lifted.end());
                model[gone].alive = false;
                model[gone].children.clear();
            } else {
                Window* window = &windows[random() % 4];
                std::string expected;
                for (int t : top) {
                    if (handlers[t].identity != any_regular_t(window)) continue;
                    postOrder(t, expected, postOrder);
                    break;
                }
                log.clear();
                keyboard.dispatch(9, true, 0, any_regular_t(window));
                ASSERT_EQ(log, expected) << "run " << run << " step " << step;
            }
            ASSERT_EQ(keyboard.size(),
                      static_cast<std::size_t>(std::count_if(model.begin(), model.end(),
                                                             [](const ModelNode& n) { return n.alive; })));
        }
    }
}

TEST(Keyboard, TheProcessRegistryAndViewSlot) {
    EXPECT_EQ(&keyboard_t::get(), &keyboard_t::get());
    std::string log;
    Window w;
    RecordingHandler handler{"p", any_regular_t(&w), &log};
    auto position = keyboard_t::get().insert({}, poly<key_handler>(handler));
    EXPECT_FALSE(keyboard_t::get().dispatch(27, true, 0, any_regular_t(&w)));
    keyboard_t::get().erase(position);
    EXPECT_FALSE(keyboard_t::get().dispatch(27, true, 0, any_regular_t(&w)));
    EXPECT_EQ(log, "p");

    keyboard_view_slot() = 5;
    EXPECT_EQ(keyboard_view_slot(), 5);
    keyboard_view_slot() = 0;
}

}  // namespace
