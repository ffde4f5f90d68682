#include "canvas_binding/eve/EveCheckboxAdapter.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding/eve/EveSession.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding_factory/eve/EveWidgetFactory.h"
#include "canvas_keyboard/KeyboardT.h"
#include "support/TestDepth.h"
#include "testing/AdapterWindowTest.h"
#include "testing/AllKindsLayout.h"
#include "testing/DamagedTexts.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

using namespace zeladameve;
using tolvo::name_t;

namespace {

using eve_testing::kAllKinds;
using eve_testing::kCells;

// A session that answers nested eve texts by identifier.
class ScriptSession : public UI_Eve {
public:
    using UI_Eve::UI_Eve;
    std::unique_ptr<std::string> load_named_text(const std::wstring& name) override {
        const auto found = texts.find(name);
        if (found == texts.end()) return nullptr;
        return std::make_unique<std::string>(found->second);
    }
    std::map<std::wstring, std::string> texts;
};

// Whole layouts built by a session with the standard factory installed.
class EveLayoutBuild : public eve_testing::AdapterWindowTest {
protected:
    EveLayoutBuild() {
        install_eve_widget_factory();
        std::istringstream source(kCells);
        sheet = parse_adam_sheet_quietly(source);
        sheet->update();
    }
    ~EveLayoutBuild() override {
        discard();
        get_eve_manager()->default_widget_factory = nullptr;
    }

    UI_ZELEveRoot* build(const std::string& text) {
        std::istringstream in(text);
        root = session.build(in, sheet.get());
        return root;
    }
    zelui::ui::UI_Node* node(const wchar_t* name) const { return root->view_holder->find_node(name); }

    // The build hands its root to the caller: letting the layout go removes
    // the holder and deletes the root, which holds the layout's views.
    void discard() {
        const std::unique_ptr<UI_ZELEveRoot> owned(std::exchange(root, nullptr));
        remove_eve_view_holder(owned.get());
    }

    std::unique_ptr<tolvo::sheet_t> sheet;
    ScriptSession session{supplier.Get(), window.get()};
    UI_ZELEveRoot* root = nullptr;
};

const char kScripted[] =
    "layout l {\n view subview() {\n  zel_layout_script(identifier: 'extra');\n"
    "  zel_layout_script(identifier: 'unknown');\n  checkbox(identifier: 'after', bind: @flag);\n }\n}\n";

TEST_F(EveLayoutBuild, ALayoutScriptPutsTheSessionsTextInItsPlace) {
    session.texts[L"extra"] =
        "layout x {\n view column() { checkbox(identifier: 'scripted', bind: @flag); }\n}\n";
    ASSERT_NE(build(kScripted), nullptr);
    zelui::ui::UI_Node* subview = root->node.get();
    ASSERT_NE(node(L"scripted"), nullptr);
    ASSERT_NE(node(L"after"), nullptr);
    EXPECT_EQ(node(L"scripted")->GetParentNode(), subview);
    EXPECT_EQ(node(L"after")->GetParentNode(), subview);
    EXPECT_EQ(static_cast<zelui::ui::UI_Checkbox*>(node(L"scripted"))->GetChecked(), 1);
}

TEST_F(EveLayoutBuild, AManagerMadeAfterTheToolkitsTearDownStillMakesTheStandardKinds) {
    delete_eve_manager();
    EXPECT_TRUE(get_eve_manager()->default_widget_factory);
    ASSERT_NE(build("layout l {\n view subview() { checkbox(identifier: 'c', bind: @flag); }\n}\n"), nullptr);
    EXPECT_NE(node(L"c"), nullptr);
}

TEST_F(EveLayoutBuild, AScriptThatDoesNotParseFailsTheWholeLayout) {
    const std::size_t holders = get_eve_manager()->view_holders.size();
    session.texts[L"extra"] = "layout x {\n view column( {\n";
    EXPECT_EQ(build(kScripted), nullptr);
    EXPECT_EQ(get_eve_manager()->view_holders.size(), holders);
}

TEST_F(EveLayoutBuild, AClientFactoryTakesOverTheKindsItAnswers) {
    int taken = 0;
    session.client_widget_factory = [&taken](name_t kind, const tolvo::dictionary_t&,
                                             const WidgetNode& parent,
                                             const FactoryToken&) -> std::optional<WidgetNode> {
        if (kind != name_t("button")) return std::nullopt;
        ++taken;
        return parent;
    };
    ASSERT_NE(
        build("layout l {\n view subview() { button(identifier: 'b'); checkbox(identifier: 'c'); }\n}\n"),
        nullptr);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(node(L"b"), nullptr);
    EXPECT_NE(node(L"c"), nullptr);
}

// A layout whose text breaks after some of its views were made: the build
// answers nothing, so it keeps none of their windows either.
TEST_F(EveLayoutBuild, AFailedBuildLeavesNoWindowBehind) {
    const int windows = windows_testing::threadWindowCount();
    EXPECT_EQ(build("layout l {\n view subview() { edit_text(bind: @words); popup(name: 'p', bind: @other, "
                    "items: [{name: 'one', value: 1}]); checkbox(name: ) }\n}\n"),
              nullptr);
    windows_testing::pumpMessages();
    EXPECT_EQ(windows_testing::threadWindowCount(), windows);
}

// Damaged copies of the all-kinds layout: each builds or fails cleanly, never
// leaving a holder, a key handler or a window behind.
TEST_F(EveLayoutBuild, DamagedAllKindsLayoutsBuildOrLeaveNothing) {
    const int windows = windows_testing::threadWindowCount();
    ASSERT_NE(build(kAllKinds), nullptr);
    discard();
    windows_testing::pumpMessages();
    EXPECT_EQ(windows_testing::threadWindowCount(), windows);
    const std::size_t holders = get_eve_manager()->view_holders.size();
    const std::size_t handlers = tolvo::keyboard_t::get().size();
    int built = 0, failed = 0;
    const int kCopies = testing_support::testDepth(1500, 15000);
    for (const std::string& text : tolvo_test::damaged_copies({kAllKinds}, kCopies, 97)) {
        try {
            if (build(text)) {
                ++built;
            } else {
                ++failed;
            }
        } catch (const std::exception&) {
            ++failed;  // the sheet's update after the parse may refuse a damaged binding
        }
        discard();
        windows_testing::pumpMessages();
        ASSERT_EQ(get_eve_manager()->view_holders.size(), holders) << text;
        ASSERT_EQ(tolvo::keyboard_t::get().size(), handlers) << text;
        // Window handles are few: Windows lets a process hold 10,000, and
        // every process of one Wine server shares a table of 32,768.
        ASSERT_EQ(windows_testing::threadWindowCount(), windows) << text;
    }
    EXPECT_GT(built, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
