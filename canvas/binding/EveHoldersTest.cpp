/*
 * Builds layouts from text with test widgets and checks what happens to the view holders the
 * shared manager keeps. A build goes through a session, whose name becomes the holder's name, and
 * gives back a root that points to its holder; removing that root takes the holder out of the
 * manager. The fixture collects the roots it builds and removes them after each case, so a case
 * that removes one itself must also take it out of the list. Further tests cover the order of a
 * holder's clean-ups, the quiet parse of sheets and the translation of texts.
 */
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding/eve/EveSession.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_core/Localizer.h"
#include "canvas_image/ResourcePath.h"
#include "canvas_theme/Theme.h"
#include "support/FileBytes.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/DamagedTexts.h"
#include "testing/PresetLayouts.h"
#include "testing/SheetCells.h"
#include "testing/TestEveFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zeladameve;
using eve_testing::widgetLog;

namespace {

// Three named buttons, two in a row and one in a column, so a test can look up a nested node by
// its identifier. No view asks for focus, which the focus test uses as its empty case.
const char kLayout[] =
    "layout l {\n view dialog(name: 'Test') {\n  row() { button(identifier: 'first'); button(identifier: 'second'); }\n"
    "  column(spacing: 4) { button(identifier: 'third', name: 'x'); }\n }\n}\n";

// Builds with the test widgets and removes every holder a case left.
class EveHolders : public ::testing::Test {
protected:
    // The manager is shared by the whole process, so the factory set here stays in force until the
    // destructor takes it back.
    EveHolders() { get_eve_manager()->default_widget_factory = eve_testing::testWidgetFactory; }
    ~EveHolders() override {
        // Removal reads view_holder through each root, so every pointer left in this list must
        // still be alive. The factory is cleared afterwards, when the holders built with it are
        // gone.
        for (UI_ZELEveRoot* root : roots) remove_eve_view_holder(root);
        get_eve_manager()->default_widget_factory = nullptr;
    }

    // Returns null when the build fails, and then records nothing. The caller keeps the session,
    // so it can build twice under one name or look at the session afterwards.
    UI_ZELEveRoot* build(const std::string& text, UI_Eve& session) {
        std::istringstream in(text);
        UI_ZELEveRoot* root = session.build(in, nullptr);
        if (root) roots.push_back(root);
        return root;
    }
    // The session ends on return while the holder stays, because the manager owns it.
    UI_ZELEveRoot* build(const std::string& text) {
        UI_Eve session(nullptr, nullptr);
        return build(text, session);
    }
    static std::size_t holders() { return get_eve_manager()->view_holders.size(); }

    std::vector<UI_ZELEveRoot*> roots;
};

TEST_F(EveHolders, EachBuildKeepsItsOwnHolderUntilItsRootIsRemoved) {
    const std::size_t before = holders();
    UI_Eve first(nullptr, nullptr), second(nullptr, nullptr);
    // The manager finds holders by name alone, so two sessions must not share one.
    EXPECT_NE(first.name, second.name);
    EXPECT_EQ(first.name.size(), 36u);
    UI_ZELEveRoot* one = build(kLayout, first);
    UI_ZELEveRoot* two = build(kLayout, second);
    ASSERT_TRUE(one && two);
    ASSERT_EQ(holders(), before + 2);
    EXPECT_EQ(get_eve_manager()->find(first.name), one->view_holder);
    EXPECT_EQ(get_eve_manager()->find(second.name), two->view_holder);
    EXPECT_NE(one->view_holder->find_node(L"third"), nullptr);
    // The hooks are set just for the length of a build; a pointer left here could outlive the
    // session it refers to.
    EXPECT_EQ(get_eve_manager()->current_build_hooks, nullptr);

    remove_eve_view_holder(one);
    EXPECT_EQ(holders(), before + 1);
    EXPECT_EQ(get_eve_manager()->find(first.name), nullptr);
    EXPECT_EQ(get_eve_manager()->find(second.name), two->view_holder);
    // A null root is ignored, so the count stays where the first removal left it.
    remove_eve_view_holder(nullptr);
    EXPECT_EQ(holders(), before + 1);
    // The first root was removed above. Left in the list, it would be read again by the fixture's
    // destructor.
    roots.erase(roots.begin());
}

TEST_F(EveHolders, ABuildAgainUnderTheSameNameReplacesTheHolder) {
    UI_Eve session(nullptr, nullptr);
    const std::size_t before = holders();
    ASSERT_TRUE(build(kLayout, session));
    // The same session gives the same name, so this second holder takes the place of the first and
    // the count rises by one, not two.
    ASSERT_TRUE(build(kLayout, session));
    EXPECT_EQ(holders(), before + 1);
    // The first root belonged to the replaced holder; the second one is left for the destructor.
    roots.erase(roots.begin());
}

TEST_F(EveHolders, FailedBuildsLeaveNoHolderBehind) {
    const char* failing[] = {
        "layout l { view dialog() { button(identifier: 'a'); ",        // cut off
        "layout l { view dialog() { button(identifier: 'a'); slider(); } }",  // a kind nobody makes
        "layout l { view dialog() { button(identifier: 'a') } }",      // syntax
        "sheet s { }",
        "",
    };
    const std::size_t before = holders();
    // Several of these texts break off after a button was described, so a holder already begun has
    // to be taken back as well. The count is compared after each text, so a leftover is reported
    // with the text that caused it.
    for (const char* text : failing) {
        EXPECT_EQ(build(text), nullptr) << text;
        EXPECT_EQ(holders(), before) << text;
    }
}

TEST_F(EveHolders, TheBuildRunsItsRootOnceAndCallsTheHooksLast) {
    struct Session : UI_Eve {
        Session() : UI_Eve(nullptr, nullptr) {}
        void first_hook() override { calls += "1"; }
        void third_hook() override { calls += "3"; }
        std::string calls;
    } session;
    // The log is shared by all the tests, so the run count is compared with its value before the
    // build.
    const int runs = widgetLog().rootRuns;
    ASSERT_TRUE(build(kLayout, session));
    EXPECT_EQ(widgetLog().rootRuns, runs + 1);
    // The third hook runs before the first one, and each runs once.
    EXPECT_EQ(session.calls, "31");
    // This session does not override the loader for named texts, so the answer comes from the base
    // class: nothing.
    EXPECT_EQ(session.load_named_text(L"nested"), nullptr);
}

TEST_F(EveHolders, TheFirstViewAskingForFocusGetsIt) {
    UI_ZELEveRoot* root = build(
        "layout l { view dialog() { button(identifier: 'a'); button(identifier: 'b', setAsFocused: true);"
        " button(identifier: 'c', setAsFocused: true); } }");
    ASSERT_TRUE(root);
    // Both b and c ask for focus. The earlier one in the layout keeps it, and the later request
    // does not replace it.
    EXPECT_EQ(root->view_holder->focus_node.get(), root->view_holder->find_node(L"b"));
    root = build(kLayout);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->view_holder->focus_node.get(), nullptr);
}

TEST_F(EveHolders, OnlyAChangeOfTheControlFontLaysOutAgain) {
    ASSERT_TRUE(build(kLayout));
    zelui::ui::Theme* theme = zelui::ui::GetTheme();
    // The holder stays alive through the fixture's list, so it can still react to the theme.
    // Measures are counted from here, after those of the build itself.
    const int measures = widgetLog().measures;
    // A notice without any changed value must cost no new layout.
    theme->NotifyChanged();
    EXPECT_EQ(widgetLog().measures, measures);
    const float size = theme->GetFloat(7);
    theme->SetFloat(7, size + 2);
    theme->NotifyChanged();
    EXPECT_GT(widgetLog().measures, measures);
    // The theme is shared with later tests, so the old size goes back and is announced.
    theme->SetFloat(7, size);
    theme->NotifyChanged();
}

TEST_F(EveHolders, TheResourceFolderServesImageNamesWhileTheHolderLives) {
    testing_support::TempDir dir;
    testing_support::writeFileBytes(dir.path() / "pic.png", "png");
    UI_Eve session(nullptr, nullptr);
    session.resource_directory = dir.path().wstring();
    UI_ZELEveRoot* root = build(kLayout, session);
    ASSERT_TRUE(root);
    // The lookup throws when no folder has the name, so the absence of an exception shows that the
    // holder's folder is being searched.
    EXPECT_NO_THROW(tolvo::find_resource("pic.png"));
    remove_eve_view_holder(root);
    // The only root is gone with its holder, so the destructor must find an empty list.
    roots.clear();
    EXPECT_THROW(tolvo::find_resource("pic.png"), std::runtime_error);
}

TEST(EveViewHolderLifetime, CleanUpsRunInOrderOnceTheAdaptersAreGone) {
    tolvo::sheet_t sheet;
    // Declared outside the block, because the clean-ups write to it while the holder is being
    // destroyed.
    std::vector<std::string> seen;
    {
        UI_EveViewHolder holder(&sheet, L"", L"lifetime", nullptr, nullptr);
        tolvo::dictionary_t none;
        FactoryToken token;
        token.view_holder = &holder;
        // The holder takes over the adapter; nothing in this test deletes it.
        holder.add_adapter(new UI_EveNodeAdapterBase(token, none));
        holder.add_cleanup([&] {
            seen.push_back("first " + std::to_string(holder.adapters.size()) + (holder.sheet ? " sheet" : ""));
        });
        // An exception from one clean-up must neither leave the holder's destructor nor keep the
        // later clean-ups from running.
        holder.add_cleanup([&] { throw std::runtime_error("a failing clean-up"); });
        holder.add_cleanup([&] { seen.push_back("last"); });
    }
    // The first entry shows the state the clean-ups find: no adapters are left, and the sheet
    // pointer is already null although the sheet itself still exists.
    EXPECT_EQ(seen, (std::vector<std::string>{"first 0", "last"}));
}

TEST(EveSheets, QuietAdamParseKeepsTheCellsBeforeTheCut) {
    // The text stops where the value of c should follow. The two complete cells before it must
    // survive, and the parse must hand back a sheet instead of throwing.
    std::istringstream in("sheet s { interface: a : 1; b : 'two'; c : ");
    std::unique_ptr<tolvo::sheet_t> sheet = parse_adam_sheet_quietly(in);
    ASSERT_TRUE(sheet);
    sheet->update();
    EXPECT_EQ(eve_testing::cellValue(*sheet, tolvo::name_t("a")), tolvo::any_regular_t(1.0));
    EXPECT_EQ(eve_testing::cellValue(*sheet, tolvo::name_t("b")), tolvo::any_regular_t(std::string("two")));
}

// One line of 500 cells, "c0 <binding> 0; c1 <binding> 1; ...", in the section named.
std::string one_line_sheet(const char* section, const char* binding) {
    std::string text = std::string("sheet s { ") + section + ":";
    for (int i = 0; i < 500; ++i)
        text += " c" + std::to_string(i) + " " + binding + " " + std::to_string(i) + ";";
    return text + " }";
}

// Updates the sheet before returning it, so output cells hold their computed values when a test
// reads them.
std::unique_ptr<tolvo::sheet_t> parsed_quietly(const std::string& text) {
    std::istringstream in(text);
    std::unique_ptr<tolvo::sheet_t> sheet = parse_adam_sheet_quietly(in);
    sheet->update();
    return sheet;
}

// Reading a cell the sheet doesn't have throws a logic_error, which counts as absence here. Other
// kinds of exception pass through and fail the test.
bool has_cell(tolvo::sheet_t& sheet, int number) {
    const std::string name = "c" + std::to_string(number);
    try {
        eve_testing::cellValue(sheet, tolvo::name_t(name.c_str()));
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

// The length of a line is no limit; the sheet's 128-bit contribution sets are:
// an interface cell takes two cell numbers and only those below 128 can carry
// its input's bit, so the quiet parse keeps the first 64 interface cells.
TEST(EveSheets, QuietAdamParseStopsOnlyAtTheSheetsInterfaceLimit) {
    const std::unique_ptr<tolvo::sheet_t> outputs = parsed_quietly(one_line_sheet("output", "<=="));
    // Samples from the start to the very last cell show that the long line was read to its end.
    for (int i : {0, 32, 64, 255, 499}) EXPECT_TRUE(has_cell(*outputs, i)) << i;
    EXPECT_EQ(eve_testing::cellValue(*outputs, tolvo::name_t("c499")), tolvo::any_regular_t(499.0));

    const std::unique_ptr<tolvo::sheet_t> interfaces = parsed_quietly(one_line_sheet("interface", ":"));
    // At two numbers a cell, c0 to c63 use up 64 * 2 = 128 numbers, so c63 is the last to fit and
    // c64 is the first one missing.
    EXPECT_TRUE(has_cell(*interfaces, 63));
    EXPECT_EQ(eve_testing::cellValue(*interfaces, tolvo::name_t("c63")), tolvo::any_regular_t(63.0));
    EXPECT_FALSE(has_cell(*interfaces, 64));
}

TEST(EveSheets, TextsTakeTheLocalizersAnswerUnlessItIsEmpty) {
    struct Localizer : zelcore::config::Localizer {
        // Knows one key and answers every other with an empty string, which stands for having no
        // translation.
        std::wstring Localize(const char* key) override { return std::string(key) == "$$$/Box=Box" ? L"Kasten" : L""; }
    };
    std::wstring text = L"$$$/Box=Box";
    zelcore::config::install_localizer(std::make_unique<Localizer>());
    text = L"$$$/Box=Box";
    EXPECT_TRUE(localize_text_in_place(text));
    EXPECT_EQ(text, L"Kasten");
    std::wstring other = L"$$$/Other=Other";
    // An empty answer reports false and leaves the text as it was, so the untranslated key is not
    // lost.
    EXPECT_FALSE(localize_text_in_place(other));
    EXPECT_EQ(other, L"$$$/Other=Other");
    // Takes the localizer out again, for the check below and for the tests that follow.
    zelcore::config::install_localizer(nullptr);
    EXPECT_FALSE(localize_text_in_place(text));
}

// Compares addresses, so two equal but separate machines would not pass.
TEST(EveSheets, SharedMachineIsOne) { EXPECT_EQ(&shared_virtual_machine(), &shared_virtual_machine()); }

// Damaged copies of the layouts: each builds or fails cleanly, never leaving a holder.
TEST_F(EveHolders, DamagedLayoutsBuildOrLeaveNothing) {
    const std::string sample =
        testing_support::readFileBytes(std::filesystem::u8path(testing_support::projectSourceDir()) /
                                       "plug-ins/shell/tests/sample/resources/canvas/layout.eve");
    // An empty sample would make the damaged copies pointless, so the test stops here.
    ASSERT_FALSE(sample.empty());
    ASSERT_TRUE(build(sample));
    // The preset chooser's dialogs build whole with the test widgets.
    std::vector<std::string> layouts = preset_layouts::all();
    for (const std::string& preset : layouts) ASSERT_TRUE(build(preset)) << preset;
    layouts.insert(layouts.end(), {kLayout, sample});
    // Counted after the whole layouts were built, since their holders stay until the test ends.
    // From here on, each copy must leave the count unchanged.
    const std::size_t before = holders();
    int built = 0;
    const int kCopies = testing_support::testDepth(4000, 40000);
    for (const std::string& text : tolvo_test::damaged_copies(layouts, kCopies, 94)) {
        UI_ZELEveRoot* root = build(text);
        if (root) {
            ++built;
            remove_eve_view_holder(root);
            // The build has just put this root at the end of the list, so dropping the last entry
            // takes out the one removed.
            roots.pop_back();
        }
        ASSERT_EQ(holders(), before) << text;
    }
    // If no copy at all were built, the loop would have tested failures alone.
    EXPECT_GT(built, 0);
}

}  // namespace
