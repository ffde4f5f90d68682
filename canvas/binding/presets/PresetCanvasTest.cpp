/*
 * Drives the preset chooser as a layout builds it: a sheet supplies the model, the adapter shows
 * categories and presets in two pop-ups, and user presets live in a file on disk. Changes go both
 * ways, from the sheet's cells to the pop-up selection and from a picked preset back to the cells.
 * The tests also answer the add, append and delete dialogs through a WindowScript, which must
 * exist before the blocking call that opens the dialog. Each check on saved presets reads the file
 * again instead of relying on the chooser's state.
 */
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding/eve/EveSession.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding_factory/eve/EveWidgetFactory.h"
#include "canvas_presets/EvePresetAdapter.h"
#include "canvas_presets/PresetChoice.h"
#include "canvas_presets/PresetFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/WindowScript.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <filesystem>
#include <sstream>
#include <string>

using namespace zeladameve;
using eve_testing::dict;
using tolvo::any_regular_t;
using tolvo::dictionary_t;
using tolvo::name_t;

namespace {

// The additional category holds a nameless preset between two named ones, so preset indexes and
// pop-up items differ. The invariant on width gives the tests a way to make the output cell
// invalid.
const char kSheet[] =
    "sheet s\n{\ninterface:\n    width : 5;\n    height : 6;\n"
    "    extra : [{name: 'Sizes', items: [{name: 'Small', value: {width: 1, height: 2}},"
    " {name: '', value: {width: 7}}, {name: 'Big', value: {width: 10, height: 20}}]}];\n"
    "output:\n    result <== { width: width, height: height };\ninvariant:\n    sane <== width < 100;\n}\n";

// The output text goes into the layout as it stands, so a caller can pass a cell name or, to
// provoke an error, a quoted string. The domain is narrowed character by character, which works
// only for plain ASCII.
std::string layout(const std::wstring& domain, const std::string& output = "@result") {
    return "layout l\n{\n    view subview()\n    {\n        preset(identifier: 'chooser', name: 'chooser', domain: '" +
           std::string(domain.begin(), domain.end()) + "', bind: [[@width, 'Width'], [@height, 'Height']], bind_output: " +
           output + ", bind_additional: @extra);\n    }\n}\n";
}

// Holds a sheet, a session and the root built from them. A user preset folder named after the
// process keeps test processes running side by side apart, and it is removed after each test.
class PresetCanvas : public eve_testing::AdapterWindowTest {
protected:
    PresetCanvas() {
        install_eve_widget_factory();
        std::istringstream source(kSheet);
        sheet = parse_adam_sheet_quietly(source);
        sheet->update();
    }
    ~PresetCanvas() override {
        // The views are bound to the sheet, so they are taken down here, before the members are
        // destroyed.
        if (root) remove_eve_view_holder(root);
        get_eve_manager()->default_widget_factory = nullptr;
        wchar_t appData[MAX_PATH] = {};
        SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
        std::error_code ignored;
        // The error_code form does not throw for a folder that was never created or cannot be
        // removed, which matters in a destructor.
        std::filesystem::remove_all(std::wstring(appData) + L"\\Tolvo\\" + domain, ignored);
    }

    // Builds the layout and returns its chooser, or null if the build failed or made no such
    // adapter. The root is kept for the destructor; the chooser belongs to the built views and
    // must not be deleted by the test.
    UI_EvePresetAdapter* build(const std::string& output = "@result") {
        std::istringstream in(layout(domain, output));
        root = session.build(in, sheet.get());
        if (!root) return nullptr;
        for (UI_EveNodeAdapterBase* adapter : root->view_holder->adapters) {
            if (auto* chooser = dynamic_cast<UI_EvePresetAdapter*>(adapter)) return chooser;
        }
        return nullptr;
    }
    // Setting only stores the values; the update recalculates the sheet, so checks on the chooser
    // must come after it.
    void set(const dictionary_t& values) {
        sheet->set(values);
        sheet->update();
    }
    any_regular_t cell(const char* name) {
        return tolvo::get_value(sheet->contributing(), name_t(name));
    }

    std::wstring domain = L"preset-canvas-" + std::to_wstring(GetCurrentProcessId());
    std::unique_ptr<tolvo::sheet_t> sheet;
    UI_Eve session{supplier.Get(), window.get()};
    UI_ZELEveRoot* root = nullptr;
};

TEST_F(PresetCanvas, TheChooserFollowsTheModelAndAppliesTheChosenPreset) {
    UI_EvePresetAdapter* chooser = build();
    ASSERT_NE(chooser, nullptr);
    // "Custom", a separator, the additional category, a separator, the user's.
    EXPECT_EQ(chooser->shown.size(), 5u);
    // The finishing step shows the first category after "Custom".
    EXPECT_EQ(chooser->category_popup->GetSelectedIndex(), 2);
    // Kept to show that a model without a match leaves the list of presets as it was.
    const std::vector<std::size_t> items = chooser->preset_items;

    set(dict({{"width", any_regular_t(4)}}));
    EXPECT_EQ(chooser->category_popup->GetSelectedIndex(), 0) << "width 4 matches no preset";
    EXPECT_EQ(chooser->current_preset, -1);
    // Only the pop-up turns to "Custom"; the chooser still remembers the category it showed
    // before.
    EXPECT_EQ(chooser->current_category, 2);
    EXPECT_EQ(chooser->preset_items, items);

    set(dict({{"width", any_regular_t(10)}, {"height", any_regular_t(20)}}));
    EXPECT_EQ(chooser->category_popup->GetSelectedIndex(), 2);
    // "Big" is item 1: the nameless preset before it has no item.
    EXPECT_EQ(chooser->preset_popup->GetSelectedIndex(), 1);
    // Item 0 leads to preset 0 and item 1 to preset 2.
    EXPECT_EQ(chooser->preset_items, (std::vector<std::size_t>{0, 2}));

    // Setting the index and then notifying plays the part of a user's pick. Item 0 is "Small",
    // whose values 1 and 2 must arrive in the sheet.
    chooser->preset_popup->SetSelectedIndex(0);
    chooser->preset_popup->NotifyChanged();
    EXPECT_EQ(cell("width"), any_regular_t(1));
    EXPECT_EQ(cell("height"), any_regular_t(2));
    EXPECT_EQ(chooser->category_popup->GetSelectedIndex(), 2);

    // The output cell's state enables the chooser.
    EXPECT_FALSE(chooser->sub_view->IsDisabled());
    set(dict({{"width", any_regular_t(500)}}));
    // A width of 500 breaks the invariant width < 100, which result depends on; a width of 3
    // satisfies it again.
    EXPECT_TRUE(chooser->sub_view->IsDisabled());
    set(dict({{"width", any_regular_t(3)}}));
    EXPECT_FALSE(chooser->sub_view->IsDisabled());
}

void pressInWindow(HWND window, WPARAM key) { testing_support::postKey(testing_support::focusedIn(window), key); }

// Reads the presets of the file's first category from disk. A file that is absent or unreadable
// gives an empty list, as does one without categories.
tolvo::array_t first_user_presets(const std::wstring& file) {
    const tolvo::array_t categories = read_user_preset_file(file);
    return categories.empty() ? tolvo::array_t() : category_presets(categories[0].cast<dictionary_t>());
}

TEST_F(PresetCanvas, AddAppendAndDeleteRunThroughTheirDialogsIntoTheUserFile) {
    UI_EvePresetAdapter* chooser = build();
    ASSERT_NE(chooser, nullptr);
    const std::wstring file = chooser->user_preset_file();
    EXPECT_FALSE(std::filesystem::exists(file)) << "loading writes nothing";

    {
        // An empty first category: only the empty-list dialog, which changes nothing.
        testing_support::WindowScript script(nullptr, L"Delete A Preset",
                                             [](HWND dialog) { pressInWindow(dialog, VK_ESCAPE); });
        chooser->delete_preset();
        // Without this check the test would also pass if no dialog had opened at all.
        EXPECT_TRUE(script.ran());
        EXPECT_EQ(script.failure(), "");
        EXPECT_FALSE(std::filesystem::exists(file));
    }

    set(dict({{"width", any_regular_t(3)}, {"height", any_regular_t(4)}}));
    {
        // Return accepts the dialog with the name it proposes, which is why the saved preset is
        // called "My Preset".
        testing_support::WindowScript script(nullptr, L"Add A Preset",
                                             [](HWND dialog) { pressInWindow(dialog, VK_RETURN); });
        chooser->add_preset();
        EXPECT_EQ(script.failure(), "");
    }
    tolvo::array_t presets = first_user_presets(file);
    ASSERT_EQ(presets.size(), 1u);
    // The preset records both bound cells with the values the sheet had when it was added.
    EXPECT_EQ(presets[0], any_regular_t(dict({{"name", any_regular_t("My Preset")},
                                              {"value", any_regular_t(dict({{"width", any_regular_t(3)},
                                                                            {"height", any_regular_t(4)}}))}})));
    EXPECT_EQ(chooser->preset_popup->GetSelectedIndex() >= 0, true);
    // The exact bytes are kept, so that any rewrite with other content shows up after the
    // cancelled dialogs.
    const std::string saved = testing_support::readFileBytes(file);

    {
        // Cancelled dialogs save nothing.
        testing_support::WindowScript script(nullptr, L"Add A Preset",
                                             [](HWND dialog) { pressInWindow(dialog, VK_ESCAPE); });
        chooser->add_preset();
        EXPECT_EQ(script.failure(), "");
        testing_support::OpenDialogAnswer cancel;
        // "#32770" is the window class of standard Windows dialogs. The file dialog is found by
        // it, because its title is not fixed by the test.
        testing_support::WindowScript open(L"#32770", nullptr, std::ref(cancel));
        chooser->append_presets();
        EXPECT_EQ(open.failure(), "");
        EXPECT_EQ(testing_support::readFileBytes(file), saved);
    }

    testing_support::TempDir temp(L"preset-append");
    const std::wstring other = (temp / L"other.presets").wstring();
    const tolvo::array_t imported = eve_testing::arr({any_regular_t(dict(
        {{"name", any_regular_t("Imported")},
         {"items", any_regular_t(eve_testing::arr({any_regular_t(dict(
                       {{"name", any_regular_t("Huge")},
                        {"value", any_regular_t(dict({{"width", any_regular_t(90)}}))}}))}))}}))});
    ASSERT_TRUE(save_user_preset_file(other, imported));
    testing_support::OpenDialogAnswer step{other, {}};
    {
        // Passed by reference, since the file types that the answer notes down are read from this
        // very object afterwards.
        testing_support::WindowScript open(L"#32770", nullptr, std::ref(step));
        chooser->append_presets();
        EXPECT_EQ(open.failure(), "");
    }
    ASSERT_FALSE(step.types.empty());
    EXPECT_EQ(step.types[0], L"PRESETS Files (*.presets)");
    // Appending adds the imported category after the existing one instead of merging their
    // presets, so the chooser grows from five entries to six.
    EXPECT_EQ(read_user_preset_file(file).size(), 2u);
    EXPECT_EQ(chooser->shown.size(), 6u);

    {
        // The delete dialog's pop-up starts at the first preset.
        testing_support::WindowScript script(nullptr, L"Delete A Preset",
                                             [](HWND dialog) { pressInWindow(dialog, VK_RETURN); });
        chooser->delete_preset();
        EXPECT_EQ(script.failure(), "");
    }
    EXPECT_TRUE(first_user_presets(file).empty());
    // Deleting the last preset empties its category but leaves the category itself in the file.
    EXPECT_EQ(read_user_preset_file(file).size(), 2u);
}

// Makes one category with a preset per name, in order. The width is raised before use, so three
// names get 21, 22 and 23, and each preset can be told by its width alone.
tolvo::array_t user_file_with(std::initializer_list<const char*> names) {
    tolvo::array_t presets;
    int width = 20;
    for (const char* name : names)
        presets.push_back(any_regular_t(
            dict({{"name", any_regular_t(name)}, {"value", any_regular_t(dict({{"width", any_regular_t(++width)}}))}})));
    return eve_testing::arr(
        {any_regular_t(dict({{"name", any_regular_t("Mine")}, {"items", any_regular_t(presets)}}))});
}

TEST_F(PresetCanvas, ACategoryChangeAppliesItsFirstPresetAndDeleteKeepsTheChosenOne) {
    const std::wstring file = user_preset_file_path(L"Tolvo", domain, L"chooser", L".presets");
    // The file has to be in place before the layout is built, because the chooser loads it while
    // being built. Domain and name are those the layout uses.
    ASSERT_TRUE(save_user_preset_file(file, user_file_with({"first", "second", "third"})));
    UI_EvePresetAdapter* chooser = build();
    ASSERT_NE(chooser, nullptr);

    // Index 4 is the user's category: "Custom", a separator, "Sizes" and another separator come
    // before it.
    chooser->category_popup->SetSelectedIndex(4);
    chooser->category_popup->NotifyChanged();
    EXPECT_EQ(cell("width"), any_regular_t(21));
    set(dict({{"width", any_regular_t(23)}}));
    EXPECT_EQ(chooser->current_category, 4);
    // Width 23 is the third preset. These presets hold no height, so the sheet's height plays no
    // part in the match.
    EXPECT_EQ(chooser->current_preset, 2);

    // Deleting a preset before the chosen one in the last category keeps the
    // chosen one chosen.
    testing_support::WindowScript script(nullptr, L"Delete A Preset",
                                         [](HWND dialog) { pressInWindow(dialog, VK_RETURN); });
    // The dialog starts at the first preset, so Return deletes that one. The chosen preset moves
    // from index 2 to 1 and stays selected.
    chooser->delete_preset();
    EXPECT_EQ(script.failure(), "");
    EXPECT_EQ(first_user_presets(file).size(), 2u);
    EXPECT_EQ(chooser->current_preset, 1);
    EXPECT_EQ(chooser->preset_popup->GetSelectedIndex(), 1);
}

// An output cell that is no name fails the layout's build with bad_cast, which
// leaves nothing behind.
TEST_F(PresetCanvas, AWrongParameterTypeFailsTheBuildCleanly) {
    // The quotes make this a string where the adapter expects a cell's name.
    EXPECT_EQ(build("'result'"), nullptr);
    EXPECT_TRUE(get_eve_manager()->view_holders.empty());
    // A second, correct build in the same session shows that the failed one did not spoil it.
    EXPECT_NE(build(), nullptr);
}

}  // namespace
