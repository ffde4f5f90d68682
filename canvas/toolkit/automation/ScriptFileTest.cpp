// The recording file: what xmllint finds in it, what reads back, and what damaged
// property lists answer.
#include "canvas_automation/KeyTable.h"
#include "canvas_automation/ScriptFile.h"
#include "canvas_core/proplist/PropList.h"
#include "canvas_core/proplist/PropMapDocument.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/MakeAction.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using automation_testing::makeAction;
using namespace zelui::automateui;
using zelcore::proplist::PropList;
using zelui::ui::CountedRef;


// Ten mouse actions and then one of each other kind, so the eleventh is a key.
ActionList sampleActions() {
    ActionList actions;
    for (int i = 0; i < 10; ++i) {
        // The times are multiples of 0.25 and the locations end in .5 and .25, which binary
        // floating point holds exactly. That lets the comparisons after reading ask for equality
        // instead of closeness.
        auto mouse = makeAction<MouseAction>(0.25 * i, {{0, "TestWindow", -1}, {1, "Cell", i % 3}});
        mouse->type = 5;
        mouse->button = 4;
        mouse->clickCount = 2;
        mouse->location = {1.5f + i, -2.25f};
        mouse->wheelSteps = -i;
        actions.push_back(mouse.get());
    }
    // Three path elements with relationships 0, 2 and 1, so the order and the relationship of each
    // are both put to the test. The middle one becomes Node-02, which the xmllint test looks up.
    auto key = makeAction<KeyboardAction>(3.5, {{0, "TestWindow", -1}, {2, "OS_Dialog", -1}, {1, "Edit", 0}});
    key->type = 4;
    key->virtualKey = -37;  // extended Left
    key->character = u'\u00e9';
    actions.push_back(key.get());
    auto bar = makeAction<MenuItemAction>(4.0, {{0, "TestWindow", -1}});
    // Above 2147483647, the largest signed 32-bit value, so an id that passed through a signed
    // long on Windows would show as negative.
    bar->commandId = 4000000000u;
    // The second text has a letter outside ASCII and the characters &, < and >, which XML must
    // escape.
    bar->itemPath = {u"File", u"Caf\u00e9 & <more>", u"Two"};
    actions.push_back(bar.get());
    // An empty node path has to survive as well.
    auto context = makeAction<ContextMenuItemAction>(4.5, {});
    context->commandId = 7;
    context->itemPath = {u"Only"};
    actions.push_back(context.get());
    return actions;
}

void expectSameAction(Action* read, Action* written) {
    // A failed ASSERT leaves only this helper, so the caller goes on to the next action.
    ASSERT_NE(read, nullptr);
    // Compares the dynamic types. The static_casts of the read action below rely on it, because
    // only the written action is examined with dynamic_cast.
    ASSERT_EQ(typeid(*read), typeid(*written));
    EXPECT_EQ(read->timestamp, written->timestamp);
    EXPECT_EQ(read->path, written->path);
    if (auto* w = dynamic_cast<KeyboardAction*>(written)) {
        auto* r = static_cast<KeyboardAction*>(read);
        EXPECT_EQ(std::tie(r->type, r->virtualKey, r->character), std::tie(w->type, w->virtualKey, w->character));
    } else if (auto* w = dynamic_cast<MouseAction*>(written)) {
        auto* r = static_cast<MouseAction*>(read);
        EXPECT_EQ(std::tie(r->type, r->button, r->clickCount, r->location, r->wheelSteps),
                  std::tie(w->type, w->button, w->clickCount, w->location, w->wheelSteps));
    } else {
        // What is left are the two menu kinds. They share their fields through MenuAction, and the
        // type check above has already told them apart.
        auto* w2 = static_cast<MenuAction*>(written);
        auto* r = static_cast<MenuAction*>(read);
        EXPECT_EQ(r->commandId, w2->commandId);
        EXPECT_EQ(r->itemPath, w2->itemPath);
    }
}

TEST(ScriptFile, XmllintFindsTheEventsWhereTheyBelong) {
    const ActionList actions = sampleActions();
    PropList script;
    WriteScript(actions, script);
    testing_support::TempDir folder(L"script");
    const auto file = folder / L"script.xml";
    ASSERT_TRUE(zelcore::proplist::write_prop_map_document_utf16(file.wstring(), script));
    const std::string path = testing_support::hostPath(file);
    const auto lint = testing_support::runHostTool("xmllint --noout " + path);
    ASSERT_EQ(lint.exitCode, 0) << lint.output;

    // One XPath step to the pair with this key. The expressions use single quotes inside because
    // the whole expression is put in double quotes on the command line.
    auto pair = [](const std::string& key) { return "/prop.pair[key='" + key + "']"; };
    // Leads to the entries of one event: under("Event-011") selects the prop.list inside the pair
    // Event-011, itself inside the list of EventList. Another pair() appended to it names a field
    // of that event.
    auto under = [&](const std::string& eventKey) {
        return "//prop.pair[key='EventList']/prop.list" + pair(eventKey) + "/prop.list";
    };
    // The samples fix the numbers: events 1 to 10 are mouse actions, 11 is the key, 12 the bar
    // command and 13 the context command, hence the count of 13. The key code in the file is a
    // table position, not the virtual key, so the expected text is worked out with
    // KeyTablePositionOf.
    const struct {
        std::string xpath;
        std::string expected;
    } cases[] = {
        {"count(" + under("Event-011") + pair("KeyboardAction") + ")", "1"},
        {"string(" + under("Event-011") + pair("KeyboardAction") + "/prop.list" + pair("OsKeyboardCode") + "/int)",
         std::to_string(KeyTablePositionOf(-37))},
        {"string(" + under("Event-011") + pair("NodeID") + "/prop.list" + pair("Node-02") + "/prop.list" +
             pair("ID") + "/string)",
         "OS_Dialog"},
        {"string(" + under("Event-011") + pair("NodeID") + "/prop.list" + pair("Node-02") + "/prop.list" +
             pair("Relationship") + "/int)",
         "2"},
        {"count(" + under("Event-001") + pair("MouseAction") + ")", "1"},
        {"count(//prop.pair[key='EventList']/prop.list/prop.pair)", "13"},
        {"string(" + under("Event-012") + pair("MenuItemAction") + "/prop.list" + pair("MenuLocation") +
             "/prop.list" + pair("MenuItemID2") + "/ustring)",
         "Caf\u00e9 & <more>"},
        {"string(//prop.pair[key='ScriptHeader']/prop.list" + pair("CreationTime") + "/string)",
         "Creation Time (not implimented)"},
        {"string(//prop.pair[key='ScriptHeader']/prop.list" + pair("CreationOS") + "/string)",
         "Creation OS (not implimented)"},
        {"string(//prop.pair[key='ScriptHeader']/prop.list" + pair("CreationOSVersion") + "/string)",
         "Creation OS Version (not implimented)"},
    };
    for (const auto& c : cases) {
        const auto found = testing_support::runHostTool("xmllint --xpath \"" + c.xpath + "\" " + path);
        EXPECT_EQ(found.exitCode, 0) << c.xpath;
        // xmllint ends its answer with a line break, which is added to the expected text.
        EXPECT_EQ(found.output, c.expected + "\n") << c.xpath;
    }
}

TEST(ScriptFile, ActionsReadBackAsWritten) {
    const ActionList actions = sampleActions();
    PropList script;
    WriteScript(actions, script);
    ActionList read;
    ASSERT_TRUE(ReadScript(script, read));
    // Checked first and fatally, because the loop indexes both lists by the size of the written
    // one.
    ASSERT_EQ(read.size(), actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i) expectSameAction(read[i].get(), actions[i].get());
}

TEST(ScriptFile, TheKeyTableHoldsItsPositions) {
    // Negative keys have positions of their own, apart from the positive ones: -13 is at 5 and -93
    // at 70. Position 0 is the answer for a key that is not in the table, as for 0x7FF.
    const struct {
        std::int16_t key;
        std::int32_t position;
    } cases[] = {{32, 1}, {-13, 5}, {112, 7}, {135, 30}, {'A', 71}, {'Z', 96}, {'1', 97}, {'0', 106},
                 {191, 127}, {18, 65}, {-93, 70}, {0x7FF, 0}, {-1, 61}};
    for (const auto& c : cases) {
        EXPECT_EQ(KeyTablePositionOf(c.key), c.position) << c.key;
        // A key outside the table has no position to look up, so only found keys are taken back
        // the other way.
        if (c.position) {
            EXPECT_EQ(VirtualKeyAtTablePosition(c.position), c.key) << c.position;
        }
    }
    // Valid positions run from 1 to 127. Outside them the answer is -1, which is also the entry at
    // position 61, so -1 alone doesn't prove that a position was out of range.
    for (std::int32_t outside : {0, -5, 128, 100000}) EXPECT_EQ(VirtualKeyAtTablePosition(outside), -1);
}

// One event list made by writing a sample action and then changing one entry.
struct Damage {
    const char* name;
    std::function<void(PropList& event)> change;
    // Whether ReadAction is to return an action at all. The check that follows is null where there
    // is nothing to look at, either because reading fails or because success is enough.
    bool readable;
    std::function<void(Action&)> check;
};

TEST(ScriptFileBadInput, DamagedEventsAnswerByTheRules) {
    // Fetches the list that holds the kind's own fields. It is there in each case that uses it,
    // because the event starts as a complete KeyboardAction.
    auto kind = [](PropList& event, const char* key) { return event.GetPropList(key); };
    // Most entries are damaged by storing a value of another type under the same key. The exact
    // number type counts: 4UL is refused as a key type although 4 is a valid one. A key code of
    // the right type but out of range, such as 128 or -3, is milder: the event still reads and the
    // key becomes -1.
    const Damage cases[] = {
        {"no timestamp", [](PropList& e) { e.SetValue("Timestamp", 1L); }, false, nullptr},
        {"no node list", [](PropList& e) { e.SetValue("NodeID", 1L); }, false, nullptr},
        {"element without id",
         [](PropList& e) { e.GetPropList("NodeID")->GetPropList("Node-01")->SetValue("ID", 5L); }, false, nullptr},
        {"missing index reads -1",
         [](PropList& e) {
             // A text where a number belongs counts as a missing index, and the element itself is
             // kept.
             auto* element = e.GetPropList("NodeID")->GetPropList("Node-01");
             element->SetValue("IdIndex", std::string("x"));
         },
         true, [](Action& a) { EXPECT_EQ(a.path.front().index, -1); }},
        {"gap in node numbers ends the path",
         [](PropList& e) {
             // The path has Node-01 and Node-02. Node-04 is complete in itself, so only the absent
             // Node-03 keeps it out and the path stays at two elements.
             auto* nodes = e.GetPropList("NodeID");
             auto* moved = nodes->GetOrAddPropList("Node-04");
             moved->SetValue("Relationship", 1L);
             moved->SetValue("ID", std::string("Far"));
         },
         true, [](Action& a) { EXPECT_EQ(a.path.size(), 2u); }},
        {"no kind list", [](PropList& e) { e.SetValue("KeyboardAction", 3L); }, false, nullptr},
        {"key type of another kind",
         [kind](PropList& e) { kind(e, "KeyboardAction")->SetValue("KeyboardActionType", 4UL); }, false, nullptr},
        {"no key code", [kind](PropList& e) { kind(e, "KeyboardAction")->SetValue("OsKeyboardCode", 1.0); }, false,
         nullptr},
        {"key code above 127", [kind](PropList& e) { kind(e, "KeyboardAction")->SetValue("OsKeyboardCode", 128L); },
         true, [](Action& a) { EXPECT_EQ(static_cast<KeyboardAction&>(a).virtualKey, -1); }},
        {"key code below 1", [kind](PropList& e) { kind(e, "KeyboardAction")->SetValue("OsKeyboardCode", -3L); },
         true, [](Action& a) { EXPECT_EQ(static_cast<KeyboardAction&>(a).virtualKey, -1); }},
        {"character is optional",
         [kind](PropList& e) { kind(e, "KeyboardAction")->SetValue("KeyboardCharacter", 1L); }, true,
         [](Action& a) { EXPECT_EQ(static_cast<KeyboardAction&>(a).character, 0); }},
    };
    for (const Damage& c : cases) {
        // Built anew for each case, so one damage can't hide or cause the next.
        auto key = makeAction<KeyboardAction>(1.0, {{0, "W", -1}, {1, "A", 0}});
        key->type = 1;
        key->virtualKey = 'Q';
        PropList event;
        key->Write(event);
        c.change(event);
        ActionRef read = ReadAction(event);
        EXPECT_EQ(static_cast<bool>(read), c.readable) << c.name;
        // Skipped when nothing was read, as the expectation above has already reported a mismatch.
        if (read && c.check) c.check(*read);
    }
}

TEST(ScriptFileBadInput, MouseAndMenuEntriesAreChecked) {
    // All six mouse fields are required, unlike the optional character of a key. Each turn spoils
    // one field of a fresh event, so a refusal can only come from that field.
    for (const char* entry : {"MouseActionType", "MouseButton", "NumClicks", "LocationX", "LocationY", "MouseWheelDelta"}) {
        auto mouse = makeAction<MouseAction>(0.5, {});
        PropList event;
        mouse->Write(event);
        event.GetPropList("MouseAction")->SetValue(entry, std::string("wrong kind"));
        EXPECT_FALSE(ReadAction(event)) << entry;
    }
    auto menu = makeAction<MenuItemAction>(0.5, {{0, "W", -1}});
    // A path far longer than a real menu has. The letters repeat after 26 items, which does no
    // harm because the items are told apart by their numbered keys.
    for (int i = 0; i < 100; ++i) menu->itemPath.push_back(u"Item " + std::u16string(1, u'a' + i % 26));
    PropList event;
    menu->Write(event);
    ActionRef read = ReadAction(event);
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<MenuAction*>(read.get())->itemPath.size(), 100u);
    // A missing text ends the path.
    event.GetPropList("MenuItemAction")->GetPropList("MenuLocation")->SetValue("MenuItemID51", 3L);
    read = ReadAction(event);
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<MenuAction*>(read.get())->itemPath.size(), 50u);
    // A bad command id fails the whole action, where a bad text only shortened the path.
    event.GetPropList("MenuItemAction")->SetValue("MenuItemID", std::wstring(L"x"));
    EXPECT_FALSE(ReadAction(event));
}

TEST(ScriptFileBadInput, ManyEventsAndRandomListsNeverCrash) {
    ActionList many;
    // Ten thousand events push the number past the three digits of the key format. The reader must
    // build the same longer keys, or it would stop early and the count would fall short.
    for (int i = 0; i < 10000; ++i) {
        auto key = makeAction<KeyboardAction>(i * 0.001, {{0, "W", -1}});
        key->type = 4;
        key->virtualKey = 'A' + i % 26;
        many.push_back(key.get());
    }
    PropList script;
    WriteScript(many, script);
    ActionList read;
    ASSERT_TRUE(ReadScript(script, read));
    EXPECT_EQ(read.size(), 10000u);
    EXPECT_NE(script.GetPropList("EventList")->GetPropList("Event-10000"), nullptr);

    // Random lists of the script's own keys with values of random kinds.
    const char* keys[] = {"Timestamp", "NodeID", "Node-01", "Node-02", "Relationship", "ID", "IdIndex",
                          "KeyboardAction", "MouseAction", "MenuItemAction", "ContextMenuItemAction",
                          "KeyboardActionType", "OsKeyboardCode", "KeyboardCharacter", "MouseActionType",
                          "MouseButton", "NumClicks", "LocationX", "LocationY", "MouseWheelDelta", "MenuItemID",
                          "MenuLocation", "MenuItemID1", "MenuItemID2", "EventList", "Event-001", "Event-002"};
    // A fixed seed gives the same lists on every run, so a crash found here can be repeated.
    std::mt19937 random(90);
    // Held in a std::function so that it can call itself by name. It takes between 0 and 7 keys
    // per list, and a key drawn twice falls on the same entry again.
    std::function<void(PropList&, int)> fill = [&](PropList& list, int depth) {
        const int count = random() % 8;
        for (int i = 0; i < count; ++i) {
            const std::string key = keys[random() % std::size(keys)];
            switch (random() % 7) {
            // Yields -150 to 149, which reaches past both ends of the valid key codes 1 to 127.
            case 0: list.SetValue(key, static_cast<long>(random() % 300) - 150); break;
            case 1: list.SetValue(key, static_cast<unsigned long>(random())); break;
            case 2: list.SetValue(key, static_cast<double>(random() % 1000) / 7); break;
            case 3: list.SetValue(key, static_cast<float>(random() % 100)); break;
            case 4: list.SetValue(key, std::string("t")); break;
            case 5: list.SetValue(key, std::wstring(L"w")); break;
            default:
                // The depth limit ends the recursion: the outer list is depth 0 and the deepest
                // one is depth 4, where this branch adds nothing.
                if (depth < 4) fill(*list.GetOrAddPropList(key), depth + 1);
            }
        }
    };
    const int kRounds = testing_support::testDepth(2000, 20000);
    for (int round = 0; round < kRounds; ++round) {
        PropList random_list;
        fill(random_list, 0);
        ActionList actions;
        // The results are ignored on purpose, since random input may be readable or not. The test
        // only asks that both calls return.
        ReadScript(random_list, actions);
        // The same list is also tried as a single event, because the keys of an event can turn up
        // at its top level too.
        ReadAction(random_list);
    }
}

}  // namespace
