// `brivane welcome [--recent <file>...] [--locale fr_FR] [--click <widget>]...
// [--png <file>]`: loads Greetpane, runs its start-up and the scheduled
// automatic opening, opens the welcome screen from the Help menu, clicks the
// widgets given in its window, and prints whether the dialog shows, the
// recent-document column's labels and button IDs, the preference and the help
// client's log; `--png` writes the dialog's picture. In the demo it runs on three
// recent files, one named in Japanese, and clicks the start-up toggle and a help
// page, in each locale, and pictures the dialog; its test judges what it printed
// and pictured. It prints what the animation area was told to play. The picture
// is written whole or not at all.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "StagedOutput.h"
#include "greetpane/LookData.h"
#include "greetpane/WelcomeInterfaces.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "support/FileBytes.h"
#include "support/OwnWindow.h"
#include "support/TempDir.h"
#include "thclient/HelpClientLog.h"
#include "trellis/IPanelControlData.h"
#include "trellis/inspect/AnimationRecords.h"
#include "trellis/inspect/Dialogs.h"
#include "trellis/inspect/PanelWindows.h"
#include "trellis/inspect/RecentFiles.h"
#include "trellis/inspect/Widgets.h"

#include <windows.h>

#include <iomanip>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace brivane {
namespace {

using namespace greetpane;

constexpr std::uint32_t kWelcomeMenuAction = 0x1A501;
constexpr WidgetID kStartupToggle = 0x1A508, kGettingStarted = 0x1A519;
constexpr WidgetID kFirstRecentButton = 0x1A51E, kOpenButton = 0x1A507;
constexpr int kRecentButtons = 9;
constexpr std::int32_t kOpensDocument = 1;
constexpr harness::Locale kFrench{0x01FE, 3};

struct Options {
    std::vector<std::filesystem::path> recent;
    bool french = false;
    std::vector<WidgetID> clicks;
    std::optional<std::filesystem::path> png;
};

// The options, or the usage error said.
std::optional<Options> readOptions(const CommandContext& context, int& status) {
    Options options;
    const auto& arguments = context.arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--recent") {
            const auto first = optionValue(context, i, status);
            if (!first) return std::nullopt;
            options.recent.push_back(pathArgument(*first));
            while (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0)
                options.recent.push_back(pathArgument(arguments[++i]));
        } else if (word == "--locale" || word == "--click" || word == "--png") {
            const auto value = optionValue(context, i, status);
            if (!value) return std::nullopt;
            if (word == "--png") {
                options.png = pathArgument(*value);
            } else if (word == "--locale") {
                if (*value != "fr_FR" && *value != "en_US") {
                    status = usageError(context, "--locale takes en_US or fr_FR, not \"" + *value + "\"");
                    return std::nullopt;
                }
                options.french = *value == "fr_FR";
            } else if (const auto id = wholeNumber<WidgetID>(*value, true); id) {
                options.clicks.push_back(*id);
            } else {
                status = usageError(context, "--click takes a widget ID, not \"" + *value + "\"");
                return std::nullopt;
            }
        } else {
            status = usageError(context, "unknown argument " + word);
            return std::nullopt;
        }
    }
    if (options.png)
        for (const auto& recent : options.recent)
            if (sameFile(*options.png, recent)) {
                status = usageError(context, "the picture " + pathText(*options.png) + " is a recent file");
                return std::nullopt;
            }
    return options;
}

InterfacePtr<IWelcomeUtils> welcomeUtils() {
    return InterfacePtr<IWelcomeUtils>(static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
}

HWND welcomeWindow(bool french) {
    return testing_support::ownTopWindow(kTrellisPanelWindowClass,
                                         french ? L"\u00C9cran de bienvenue" : L"Welcome Screen");
}

std::string hexID(WidgetID id) {
    std::ostringstream text;
    text << "0x" << std::uppercase << std::hex << id;
    return text.str();
}

// The labels of the column's buttons, the recent ones shown in order.
void printColumn(ITSUnknown* dialog, std::ostream& out) {
    const InterfacePtr<IPanelControlData> widgets(dialog, IPanelControlData::kDefaultIID);
    for (int k = 0; widgets && k <= kRecentButtons; ++k) {
        const WidgetID id = k < kRecentButtons ? kFirstRecentButton + k : kOpenButton;
        const InterfacePtr<IWelcomeButtonLabelData> label(widgets->FindWidget(id),
                                                          IWelcomeButtonLabelData::kDefaultIID);
        if (!label) continue;
        TSString text = label->GetFirstLine();
        if (text.IsTranslatable()) text.Translate();
        out << "  " << hexID(id) << " \"" << ToUTF8(text) << "\"\n";
    }
}

// What the animation area was told: its movie and, offline without the
// installed movie, its fallback picture.
void printAnimationArea(std::ostream& out) {
    out << "animation area:\n";
    const auto calls = TrellisAnimationCalls();
    for (const auto& call : calls) out << "  " << ToUTF8(TSString(call.c_str())) << "\n";
    if (calls.empty()) out << "  (nothing)\n";
}

bool click(HWND window, ITSUnknown* dialog, WidgetID id) {
    const InterfacePtr<IPanelControlData> widgets(dialog, IPanelControlData::kDefaultIID);
    TSRect frame;
    if (!widgets || !TrellisWidgetWindowFrame(widgets->FindWidget(id), &frame)) return false;
    harness::Ui().ClickAt(window, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    return true;
}

// Opens the screen from the Help menu, prints its column, clicks the widgets
// and writes its picture; false when a step failed. The dialog is let go of
// before the host stops.
bool openAndUse(const Options& options, std::ostream& out) {
    const bool opened = harness::Ui::InvokeAction(kWelcomeMenuAction);
    const HWND window = welcomeWindow(options.french);
    const InterfacePtr<ITSUnknown> dialog(window ? TrellisDialogOfWindow(window) : nullptr);
    const bool shows = opened && dialog && IsWindowVisible(window);
    out << "from the Help menu: " << (shows ? "the dialog shows" : "no dialog") << "\n";
    bool good = shows;
    if (shows) {
        out << "recent column:\n";
        printColumn(dialog.get(), out);
        printAnimationArea(out);
        for (const WidgetID id : options.clicks) {
            const bool clicked = click(window, dialog.get(), id);
            out << "click " << hexID(id) << (clicked ? "" : ": no such widget") << "\n";
            good = good && clicked;
        }
        if (options.png) {
            StagedOutput picture(*options.png);
            std::string error;
            const bool written =
                TrellisRenderWindowPNG(window, picture.temporary().c_str()) == 1 && picture.commit(error);
            out << "picture " << (written ? "written" : "not written") << "\n";
            if (!written)
                std::cerr << "brivane welcome: "
                          << (error.empty() ? cannotWrite(*options.png, "the dialog could not be pictured") : error)
                          << "\n";
            good = good && written;
        }
    }
    return good;
}

// The whole session; false when a step failed.
bool welcome(const Options& options, std::ostream& out) {
    harness::HostSession session({harness::HostSession::plugin(L"Greetpane.dll")},
                                 options.french ? kFrench : harness::kEnglish);
    std::vector<std::wstring> paths;
    for (const auto& file : options.recent) paths.push_back(file.wstring());
    std::vector<const wchar_t*> raw;
    for (const auto& path : paths) raw.push_back(path.c_str());
    const std::vector<std::int32_t> types(paths.size(), kOpensDocument);
    TrellisSetRecentFiles(raw.data(), types.data(), static_cast<std::int32_t>(raw.size()));
    ThclientTestReset();
    TrellisClearAnimationCalls();

    session.RunScheduled();
    out << "after start-up: " << (TrellisOpenDialogCount() > 0 ? "the dialog shows" : "no dialog") << "\n";
    const bool good = openAndUse(options, out);
    const bool showAtStartup = [] {
        const auto utils = welcomeUtils();
        return utils && utils->GetShowAtStartup();
    }();
    out << "show at start-up: " << (showAtStartup ? "on" : "off") << "\n";
    const std::string log = ThclientTestLog();
    out << "help client log:\n" << (log.empty() ? "  (none)\n" : log);
    const std::string problems = session.Stop();
    if (!problems.empty()) out << "shut-down: " << problems << "\n";
    TrellisSetRecentFiles(nullptr, nullptr, 0);
    return good && problems.empty();
}

int runSample(CommandContext& context) {
    testing_support::TempDir work(L"welcome");
    Options sample;
    // The third name shows the interface draws Chinese, Japanese and Korean text.
    for (const wchar_t* name : {L"Brochure.bvd", L"Catalogue.bvd", L"\u4F1A\u793E\u6848\u5185.bvd"}) {
        sample.recent.push_back(work.path() / name);
        testing_support::writeFileBytes(sample.recent.back(), "sample");
    }
    sample.clicks = {kStartupToggle, kGettingStarted};
    bool good = true;
    // Once in each locale the screen is translated to.
    for (const bool french : {false, true}) {
        sample.french = french;
        sample.png = context.outputFolder / (french ? L"welcome-fr_FR.png" : L"welcome.png");
        context.out << "locale " << (french ? "fr_FR" : "en_US") << ":\n";
        good = welcome(sample, context.out) && good;
    }
    return good ? kDone : kFailed;
}

int runWelcome(CommandContext& context) {
    if (context.sample) return runSample(context);
    if (context.arguments.empty()) return usageError(context, "say what to do (--locale en_US shows the screen as it is)");
    int status = kDone;
    const auto options = readOptions(context, status);
    if (!options) return status;
    return welcome(*options, context.out) ? kDone : kFailed;
}

const RegisterCommand registration(
    {.name = "welcome",
     .usage = "[--recent <file>...] [--locale en_US|fr_FR] [--click <widget>]... [--png <file>]",
     .inDemo = true,
     .run = runWelcome,
     .summary = "open Greetpane's screen from the Help menu, click in it, picture it",
     .details = "  --recent <file>...   the recent documents the screen lists, in order\n"
                "  --locale en_US|fr_FR the user-interface locale (default en_US)\n"
                "  --click <widget>     a click on the widget (its ID, decimal or 0x...), in order\n"
                "  --png <file>         the dialog's picture, written whole or not at all\n"
                "Without arguments it prints this usage; --locale en_US shows the screen as it is.\n"
                "The sample lists three recent files, one named in Japanese, and clicks the start-up\n"
                "toggle and a help page, in each locale."});

}  // namespace
}  // namespace brivane
