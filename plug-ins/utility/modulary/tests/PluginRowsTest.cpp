// The plug-in list's rows with the dialog open modeless: each row shows its
// plug-in and state, its enable icon turns the plug-in on and off in the
// current set (a required one only beeps), a double click on a name opens
// the information dialog without waiting, and the dialog's picture shows
// the rows as drawn.
#include "ConfigureDialogOpen.h"
#include "harness/DialogScript.h"
#include "lintel/inspect/Beeps.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "trellis/IListControllers.h"
#include "trellis/inspect/Dialogs.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <map>
#include <random>

namespace {

using namespace modulary_testing;

struct PluginRows : ConfigureDialogOpen {
    // The rows list every plug-in of the folder, loaded or not: a folder of
    // its own keeps them the same whatever else the build put in Plug-Ins.
    std::vector<std::filesystem::path> plugins() const override { return setsPluginsCopiedTo(ownFolder.path()); }

    const testing_support::TempDir ownFolder{L"plugin-rows-folder"};
    ITSUnknown* row(std::int32_t n) const {
        const InterfacePtr<IPanelControlData> widgets(widget(kPluginList), IPanelControlData::kDefaultIID);
        return widgets && n < widgets->Length() ? widgets->GetWidget(n) : nullptr;
    }
    std::int32_t rowWidgetCount() const {
        const InterfacePtr<IPanelControlData> widgets(widget(kPluginList), IPanelControlData::kDefaultIID);
        return widgets ? widgets->Length() : -1;
    }
    static std::wstring nameOf(PluginID id) {
        TSString name;
        repository()->GetName(id, &name);
        return wide(name);
    }
    // The repository's plug-in of the name a row shows, and its name.
    static PluginID idNamed(const std::wstring& shown, TSString* name) {
        for (std::int32_t n = 0; n < repository()->Count(); ++n) {
            const PluginID id = repository()->GetAt(n, name);
            if (wide(*name) == shown) return id;
        }
        return kInvalidPlugin;
    }
    std::int32_t rowOf(PluginID id) const {
        const auto names = rows();
        const auto found = std::find(names.begin(), names.end(), nameOf(id));
        return found == names.end() ? -1 : static_cast<std::int32_t>(found - names.begin());
    }
    ITSUnknown* icon(std::int32_t n) const {
        const InterfacePtr<IPanelControlData> children(row(n), IPanelControlData::kDefaultIID);
        return children ? children->FindWidget(kEnableIconWidget) : nullptr;
    }
    bool iconOn(std::int32_t n) const {
        return harness::Ui::State(icon(n)) == ITriStateControlData::kSelected;
    }
    // The list shows as many rows as fit; more plug-ins in the folder put a
    // row below them, and a user scrolls to it before clicking.
    void scrollToRow(std::int32_t n) const {
        ASSERT_TRUE(harness::Ui::ScrollRowIntoView(widget(kPluginList), n));
        const TSRect list = frameOf(widget(kPluginList)), frame = frameOf(row(n));
        ASSERT_TRUE(frame.top >= list.top && frame.bottom <= list.bottom)
            << "row " << n << " (" << frame.top << ".." << frame.bottom << ") lies outside the plug-in list ("
            << list.top << ".." << list.bottom << ") after scrolling it into view";
    }
    void clickIcon(std::int32_t n) {
        ASSERT_NO_FATAL_FAILURE(scrollToRow(n));
        clickAt(icon(n));
    }
    // On the row's name, as the system sends a double click.
    void doubleClickName(std::int32_t n) {
        ASSERT_NO_FATAL_FAILURE(scrollToRow(n));
        const TSRect frame = frameOf(row(n));
        const LPARAM at = MAKELPARAM(static_cast<short>(frame.left + 60), static_cast<short>(frame.top + 8));
        for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
            PostMessageW(window(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
        harness::Ui::RunMessages();
    }
};

TEST_F(PluginRows, EachRowShowsItsPluginAndWhetherTheSetEnablesIt) {
    const auto names = rows();
    ASSERT_EQ(rowWidgetCount(), static_cast<std::int32_t>(names.size()));
    const TSRect list = frameOf(widget(kPluginList));
    for (std::int32_t n = 0; n < rowWidgetCount(); ++n) {
        const TSRect frame = frameOf(row(n));
        EXPECT_EQ(frame.top - list.top, 19 * n) << n;
        EXPECT_EQ(frame.bottom - frame.top, 19) << n;
        // Only the top of the chain is off in "Mine"; Modulary is required and on.
        EXPECT_EQ(iconOn(n), names[static_cast<std::size_t>(n)] != nameOf(kChainTop)) << n;
    }
    // Fewer rows after a filter: the rows left over go, from the last down.
    tick(1, false);
    EXPECT_EQ(rowWidgetCount(), static_cast<std::int32_t>(rows().size()));
    EXPECT_EQ(rowOf(kChainTop), -1);
}

TEST_F(PluginRows, TheIconOfARequiredPluginBeepsAndChangesNothing) {
    const std::int32_t at = rowOf(kModularyPlugin);
    ASSERT_GE(at, 0);
    const std::int32_t beeps = LintelBeepCount();
    const auto disabled = disabledIn(current().get());
    clickIcon(at);
    EXPECT_EQ(LintelBeepCount(), beeps + 1);
    EXPECT_TRUE(iconOn(at));
    EXPECT_EQ(disabledIn(current().get()), disabled);
}

TEST_F(PluginRows, TheIconTurnsItsPluginOnAndOffInTheCurrentSet) {
    const std::int32_t beeps = LintelBeepCount();
    clickIcon(rowOf(kChainTop));  // Middle, which Top needs, is on: no question
    EXPECT_TRUE(disabledIn(current().get()).empty());
    EXPECT_TRUE(iconOn(rowOf(kChainTop)));
    clickIcon(rowOf(kChainTop));
    EXPECT_EQ(disabledIn(current().get()), std::vector<PluginID>{kChainTop});
    EXPECT_FALSE(iconOn(rowOf(kChainTop)));
    EXPECT_EQ(LintelBeepCount(), beeps);

    // Only disabled plug-ins shown: the one turned on leaves the list.
    tick(0, false);
    ASSERT_EQ(rows(), std::vector<std::wstring>{nameOf(kChainTop)});
    clickIcon(0);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(rowWidgetCount(), 0);
}

TEST_F(PluginRows, NoToCopyingABuiltInSetPutsTheIconBack) {
    const InterfacePtr<IDropDownListController> sets(widget(kSetDropDown),
                                                     IDropDownListController::kDefaultIID);
    ASSERT_TRUE(sets);
    sets->Select(0);  // "All Plug-ins"
    ASSERT_TRUE(current()->IsBuiltIn());
    const auto names = setNames();
    const std::int32_t at = rowOf(kChainBase);
    ASSERT_TRUE(iconOn(at));
    const std::int32_t alerts = LintelAlertCount();
    LintelQueueAlertAnswer(2, 0);  // No
    clickIcon(at);
    ASSERT_EQ(alertsSince(alerts).size(), 1u);
    EXPECT_NE(alertsSince(alerts).front().find("Create a new set based on"), std::string::npos);
    EXPECT_TRUE(iconOn(at));
    EXPECT_EQ(setNames(), names);
    EXPECT_TRUE(disabledIn(current().get()).empty());
}

TEST_F(PluginRows, ADoubleClickOnANameSelectsItAndOpensItsInformationWithoutWaiting) {
    const std::int32_t open = TrellisOpenDialogCount();
    const std::int32_t at = rowOf(kChainMiddle);
    doubleClickName(at);
    EXPECT_EQ(harness::Ui::SelectedRows(widget(kPluginList)), std::vector<std::int32_t>{at});
    EXPECT_EQ(TrellisOpenDialogCount(), open + 1);
    const HWND info = testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Plug-in Information");
    ASSERT_NE(info, nullptr);
    SendMessageW(info, WM_CLOSE, 0, 0);
    harness::Ui::RunMessages();
    EXPECT_EQ(TrellisOpenDialogCount(), open);
}

// With the focus in the list, typing a name's first letters selects its row:
// the list asks its controller for the names of the rows.
TEST_F(PluginRows, TypingANamesFirstLettersSelectsItsRow) {
    const InterfacePtr<IListBoxController> list(widget(kPluginList), IListBoxController::kDefaultIID);
    ASSERT_TRUE(list);
    const auto names = rows();
    for (std::int32_t n = 0; n < static_cast<std::int32_t>(names.size()); ++n)
        EXPECT_EQ(wide(list->GetRowName(n)), names[static_cast<std::size_t>(n)]) << n;
    EXPECT_EQ(wide(list->GetRowName(static_cast<std::int32_t>(names.size()))), L"");
    TrellisSetFocusedWidget(window(), widget(kPluginList));
    const auto type = [](const std::wstring& typed) {
        for (const wchar_t unit : typed) PostMessageW(window(), WM_CHAR, unit, 1);
        harness::Ui::RunMessages();
    };
    for (const PluginID id : {kChainMiddle, kChainTop, kModularyPlugin}) {
        const std::wstring name = nameOf(id);
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        // Enough letters to tell it from every name before it, in the other case.
        std::size_t letters = 1;
        for (std::int32_t n = 0; n < rowOf(id); ++n)
            while (letters < name.size() &&
                   names[static_cast<std::size_t>(n)].compare(0, letters, name, 0, letters) == 0)
                ++letters;
        std::wstring typed = name.substr(0, letters);
        for (wchar_t& unit : typed) unit = static_cast<wchar_t>(std::iswupper(unit) ? std::towlower(unit) : std::towupper(unit));
        // Each name is a search of its own: the list forgets what was typed
        // when it gets the focus again as it does after a pause, which the
        // list's own tests wait out; here no second need pass in real time.
        TrellisSetFocusedWidget(window(), nullptr);
        TrellisSetFocusedWidget(window(), widget(kPluginList));
        type(typed);
        EXPECT_EQ(harness::Ui::SelectedRows(widget(kPluginList)), std::vector<std::int32_t>{rowOf(id)});
    }
}

// Random clicks on icons, with the prompts answered at random, filter boxes
// and set choices: after each step every row's icon shows what the current
// set says of its plug-in (on for a required one).
TEST_F(PluginRows, RandomClicksKeepEveryIconInStepWithTheCurrentSet) {
    // Every plug-in the repository knows, loaded or only found, by the name its row shows.
    std::map<std::wstring, std::pair<PluginID, TSString>> known;
    for (std::int32_t n = 0; n < repository()->Count(); ++n) {
        TSString name;
        const PluginID id = repository()->GetAt(n, &name);
        known[wide(name)] = {id, name};
    }
    const InterfacePtr<IDropDownListController> sets(widget(kSetDropDown),
                                                     IDropDownListController::kDefaultIID);
    ASSERT_TRUE(sets);
    int names = 0, changes = 0;
    const int kSteps = testing_support::testDepth(60, 600);
    // Each seed starts with every row shown: filters carried over from the
    // seed before could hide every row for a whole seed, and how often they
    // do depends on the plug-ins in the folder.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        for (std::size_t box = 0; box < kFilterBoxes.size(); ++box) tick(box, true);
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        for (int step = 0; step < kSteps; ++step) {
            SCOPED_TRACE(std::to_string(seed) + "." + std::to_string(step));
            const auto shown = rows();
            switch (pick(4)) {
            case 0:
            case 1:
                if (shown.empty()) break;
                // A built-in set is copied first: its name dialog answered one way or another.
                for (int n = 0; n < 2; ++n) LintelQueueAlertAnswer(static_cast<std::int16_t>(1 + pick(2)), 0);
                if (pick(2) == 0)
                    harness::DialogScript().Cancel().QueueFor(kModularyPlugin, kSetNameDialogView);
                else
                    harness::DialogScript()
                        .SetText(kSetNameBox, L"Copy " + std::to_wstring(++names))
                        .OK()
                        .QueueFor(kModularyPlugin, kSetNameDialogView);
                {
                    const auto before = disabledIn(current().get());
                    clickIcon(pick(static_cast<int>(shown.size())));
                    if (disabledIn(current().get()) != before) ++changes;
                }
                break;
            case 2:
                tick(static_cast<std::size_t>(pick(6)), pick(3) != 0);
                break;
            default:
                sets->Select(pick(list()->Count() + 1));
            }
            const auto now = rows();
            for (std::int32_t n = 0; n < static_cast<std::int32_t>(now.size()); ++n) {
                const auto found = known.find(now[static_cast<std::size_t>(n)]);
                ASSERT_NE(found, known.end()) << now[static_cast<std::size_t>(n)];
                const auto& [id, name] = found->second;
                const bool on = repository()->IsRequired(id, name) || current()->IsEnabled(id, name);
                ASSERT_EQ(iconOn(n), on) << now[static_cast<std::size_t>(n)];
            }
        }
    }
    EXPECT_GT(changes, 10);
    TrellisClearDialogScripts();
}

// Copying a built-in set for a change and then declining the change takes
// the copy away again; the dialog goes back to the built-in set with it, and
// its rows show that set, also once a filter rebuilds them.
TEST_F(PluginRows, DecliningAChangeAfterCopyingABuiltInSetShowsTheBuiltInSetAgain) {
    const InterfacePtr<IDropDownListController> sets(widget(kSetDropDown),
                                                     IDropDownListController::kDefaultIID);
    ASSERT_TRUE(sets);
    sets->Select(2);
    ASSERT_EQ(ModularyHost::nameOf(current().get()), L"Required Plug-ins");
    const auto names = setNames();
    const std::int32_t index = list()->GetCurrentIndex();
    const std::int32_t alerts = LintelAlertCount();
    LintelQueueAlertAnswer(1, 0);  // Yes: copy the built-in set
    harness::DialogScript().SetText(kSetNameBox, L"Copy").OK().QueueFor(kModularyPlugin, kSetNameDialogView);
    LintelQueueAlertAnswer(2, 0);  // No: leave the top's disabled dependency as it is
    clickIcon(rowOf(kChainTop));
    ASSERT_EQ(alertsSince(alerts).size(), 2u);
    EXPECT_EQ(setNames(), names);
    EXPECT_EQ(list()->GetCurrentIndex(), index);
    const auto expectIconsInStep = [&] {
        const auto shown = rows();
        for (std::int32_t n = 0; n < static_cast<std::int32_t>(shown.size()); ++n) {
            const std::wstring& shownName = shown[static_cast<std::size_t>(n)];
            TSString name;
            const PluginID id = idNamed(shownName, &name);
            const bool on = repository()->IsRequired(id, name) || current()->IsEnabled(id, name);
            EXPECT_EQ(iconOn(n), on) << std::string(shownName.begin(), shownName.end());
        }
    };
    EXPECT_EQ(rows().size(), 6u);
    expectIconsInStep();
    tick(1, false);  // without the disabled ones
    EXPECT_EQ(rows(), std::vector<std::wstring>{nameOf(kModularyPlugin)});
    expectIconsInStep();
    TrellisClearDialogScripts();
}

// The dialog's picture: its size is the view's; each row's icon column holds
// the check mark's green when the plug-in is enabled and not otherwise, and
// the selected row is painted in interface colour 16.
const char* const kReadRows = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
print('%dx%d' % image.size)
for word in sys.argv[2:]:
    left, top, right, bottom = (int(v) for v in word.split(','))
    icon = [image.getpixel((x, y)) for x in range(left + 3, left + 22) for y in range(top, bottom)]
    row = [image.getpixel((x, y)) for x in range(left + 40, right - 40) for y in range(top + 2, bottom - 2)]
    print('%s %s' % ('check' if (0, 128, 0) in icon else 'none',
                     'selected' if (49, 106, 197) in row else 'plain'))
)";

TEST_F(PluginRows, ThePictureShowsTheIconsAndTheSelectedRow) {
    const InterfacePtr<IListBoxController> list(widget(kPluginList), IListBoxController::kDefaultIID);
    const std::int32_t top = rowOf(kChainTop), base = rowOf(kChainBase);
    list->Select(base);
    // Both rows in view, however many plug-ins the folder holds: the top of
    // the chain sorts after its base, so the list scrolls at most past base.
    ASSERT_NO_FATAL_FAILURE(scrollToRow(base));
    ASSERT_NO_FATAL_FAILURE(scrollToRow(top));
    ASSERT_NO_FATAL_FAILURE(scrollToRow(base));
    const testing_support::TempDir folder(L"plugin-rows");
    const auto file = folder / L"dialog.png";
    ASSERT_EQ(TrellisRenderWindowPNG(window(), file.c_str()), 1);
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;

    std::vector<std::string> words{testing_support::hostPath(file)};
    std::string expected = "520x400\n";
    for (const std::int32_t n : {top, base}) {
        const TSRect frame = frameOf(row(n));
        words.push_back(std::to_string(static_cast<int>(frame.left)) + "," +
                        std::to_string(static_cast<int>(frame.top)) + "," +
                        std::to_string(static_cast<int>(frame.right)) + "," +
                        std::to_string(static_cast<int>(frame.bottom)));
        expected += n == top ? "none plain\n" : "check selected\n";
    }
    const auto read = testing_support::runPython(kReadRows, words);
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(read.output, expected);
}

}  // namespace
