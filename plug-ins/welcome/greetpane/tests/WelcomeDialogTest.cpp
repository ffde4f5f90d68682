// The welcome dialog in the running host: made from its view through the
// host's dialog manager, drawn by the plug-in's own views, its recent-document
// column built from the application's list each time it opens, and its start-up
// toggle pressed in the window.
#include "greetpane/AnimationArea.h"
#include "greetpane/LookData.h"
#include "greetpane/SystemIcon.h"
#include "greetpane/WelcomeInterfaces.h"
#include "harness/DialogScript.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CreateObject.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "support/HostTool.h"
#include "support/FileBytes.h"
#include "support/OwnWindow.h"
#include "support/PictureText.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "lintel/InterfaceColors.h"
#include "lintel/inspect/ModelControl.h"
#include "trellis/ApplicationProtocols.h"
#include "trellis/CButtonEventHandler.h"
#include "trellis/IControlView.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IEventHandler.h"
#include "trellis/IPanelControlData.h"
#include "trellis/inspect/AnimationRecords.h"
#include "trellis/inspect/Dialogs.h"
#include "trellis/inspect/PanelWindows.h"
#include "trellis/inspect/RecentFiles.h"
#include "trellis/inspect/ApplicationRecords.h"
#include "trellis/inspect/Menus.h"
#include "trellis/inspect/MoviePlayerEvents.h"
#include "trellis/inspect/StartupChecks.h"
#include "trellis/inspect/Theme.h"
#include "trellis/inspect/Widgets.h"

#include <gtest/gtest.h>

#include <wininet.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace greetpane {
namespace {

using harness::HostSession;

constexpr const wchar_t* kTitle = L"Welcome Screen";
constexpr std::int32_t kDocument = 1, kNotADocument = 2;

struct RecentList {
    std::vector<std::wstring> paths;
    std::vector<std::int32_t> types;
    void set() const {
        std::vector<const wchar_t*> raw;
        for (const auto& path : paths) raw.push_back(path.c_str());
        TrellisSetRecentFiles(raw.data(), types.data(), static_cast<std::int32_t>(raw.size()));
    }
};

struct WelcomeDialog : ::testing::Test {
    void SetUp() override {
        TrellisSetRecentFiles(nullptr, nullptr, 0);
        session = std::make_unique<HostSession>(
            std::vector<std::filesystem::path>{HostSession::plugin(L"Greetpane.dll")});
    }
    void TearDown() override {
        dialog = {};
        TrellisSetRecentFiles(nullptr, nullptr, 0);
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    static InterfacePtr<IWelcomeUtils> utils() {
        return InterfacePtr<IWelcomeUtils>(
            static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
    }
    // The dialog as the welcome utilities make it, kept by the test.
    void openDialog() {
        const InterfacePtr<IDialogMgr> dialogs(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
        ASSERT_TRUE(dialogs);
        const RsrcSpec spec{Product::GetLocale(), kGreetpanePlugin, kViewResourceType, kWelcomeViewIndex, kTrue};
        dialog = InterfacePtr<IDialog>(dialogs->CreateNewDialog(spec, 1, kTrue, kTrue));
        std::string log;
        for (const auto& line : session->Log()) log += line + "\n";
        ASSERT_TRUE(dialog) << log;
        dialog->Open(0);
        ASSERT_TRUE(dialog->IsOpen());
    }
    // The session started again in the locale, and the dialog opened in it.
    void openIn(const harness::Locale& locale) {
        dialog = {};
        EXPECT_EQ(session->Stop(), "");
        session = std::make_unique<HostSession>(
            std::vector<std::filesystem::path>{HostSession::plugin(L"Greetpane.dll")}, locale);
        openDialog();
    }
    ITSUnknown* widget(WidgetID id) const {
        const InterfacePtr<IPanelControlData> children(dialog.get(), IPanelControlData::kDefaultIID);
        return children ? children->FindWidget(id) : nullptr;
    }
    // The widget's frame in its parent's coordinates; all -1 without the widget.
    TSRect frameOf(WidgetID id) const {
        const InterfacePtr<IControlView> view(widget(id), IControlView::kDefaultIID);
        return view ? view->GetFrame() : TSRect{-1, -1, -1, -1};
    }
    // The widget's frame in the dialog's window; all -1 without the widget.
    TSRect windowFrameOf(WidgetID id) const {
        TSRect box{-1, -1, -1, -1};
        TrellisWidgetWindowFrame(widget(id), &box);
        return box;
    }
    std::wstring labelOf(WidgetID id) const {
        const InterfacePtr<IWelcomeButtonLabelData> label(widget(id), IWelcomeButtonLabelData::kDefaultIID);
        return label ? std::wstring(label->GetFirstLine().GrabTString()) : L"(none)";
    }
    // The first line as the button draws it.
    std::wstring shownLabelOf(WidgetID id) const {
        const InterfacePtr<IWelcomeButtonLabelData> label(widget(id), IWelcomeButtonLabelData::kDefaultIID);
        if (!label) return L"(none)";
        TSString line = label->GetFirstLine();
        if (line.IsTranslatable()) line.Translate();
        return line.GrabTString();
    }
    std::wstring pathOf(WidgetID id) const {
        const InterfacePtr<IWelcomeButtonLabelData> label(widget(id), IWelcomeButtonLabelData::kDefaultIID);
        return label ? std::wstring(label->GetPathText().GrabTString()) : L"(none)";
    }
    std::int32_t iconOf(WidgetID id) const {
        const InterfacePtr<IWelcomeButtonFileData> art(widget(id), IWelcomeButtonFileData::kDefaultIID);
        return art ? art->GetIconID() : -1;
    }
    static RecentList documents(const testing_support::TempDir& dir, int count) {
        RecentList list;
        for (int k = 0; k < count; ++k) {
            list.paths.push_back((dir.path() / (L"Recent" + std::to_wstring(k) + L".bvd")).wstring());
            list.types.push_back(kDocument);
        }
        return list;
    }

    std::unique_ptr<HostSession> session;
    InterfacePtr<IDialog> dialog;
};

TEST_F(WelcomeDialog, TheMenuOpensItHidingKeepsItAndSuppressingClosesIt) {
    const auto welcome = utils();
    ASSERT_TRUE(welcome);
    welcome->ShowWelcome(1);
    ASSERT_EQ(TrellisOpenDialogCount(), 1);
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    welcome->HideWelcome();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(TrellisOpenDialogCount(), 1);
    welcome->ShowWelcome(1);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(TrellisOpenDialogCount(), 1);

    welcome->SetSuppressed(1);
    EXPECT_EQ(TrellisOpenDialogCount(), 0);
    // Suppressed, the automatic opening does nothing; the menu makes it anew.
    welcome->ShowWelcome(0);
    EXPECT_EQ(TrellisOpenDialogCount(), 0);
    welcome->ShowWelcome(1);
    EXPECT_EQ(TrellisOpenDialogCount(), 1);
    welcome->SetSuppressed(1);
    EXPECT_EQ(TrellisOpenDialogCount(), 0);
}

// Twelve entries, the second not a document: the first nine are read, eight
// show, the third directly below the first, and Open follows the last.
TEST_F(WelcomeDialog, TheRecentColumnShowsTheListsDocuments) {
    testing_support::TempDir dir(L"recent");
    RecentList list = documents(dir, 12);
    list.types[1] = kNotADocument;
    list.set();
    openDialog();
    const double panelTop = 104;
    EXPECT_EQ(labelOf(0x1A51E), L"Recent0.bvd");
    EXPECT_EQ(pathOf(0x1A51E), list.paths[0]);
    EXPECT_EQ(widget(0x1A51F), nullptr);
    EXPECT_EQ(labelOf(0x1A520), L"Recent2.bvd");
    EXPECT_EQ(pathOf(0x1A526), list.paths[8]);
    EXPECT_EQ(widget(0x1A527), nullptr);
    const struct {
        WidgetID panel;
        double top;
    } places[] = {{0x1A52D, 142}, {0x1A52F, 162}, {0x1A535, 282}, {0x1A51D, 302}};
    for (const auto& place : places) {
        const TSRect frame = frameOf(place.panel);
        EXPECT_EQ(frame.left, 20) << std::hex << place.panel;
        EXPECT_EQ(frame.top, place.top - panelTop) << std::hex << place.panel;
        EXPECT_EQ(frame.right - frame.left, 230) << std::hex << place.panel;
    }
    EXPECT_EQ(labelOf(0x1A507), L"kTSOpenDocTextKey");
    // Open's line is a key, translated when drawn; a document's name is not.
    EXPECT_EQ(shownLabelOf(0x1A507), L"Open...");
    EXPECT_EQ(shownLabelOf(0x1A520), L"Recent2.bvd");
    EXPECT_EQ(iconOf(0x1A507), 1056);
    EXPECT_EQ(iconOf(0x1A520), 1055);
}

// Opened again after the list shrank, the column drops the items that left
// it, and Open moves up behind the last one.
TEST_F(WelcomeDialog, TheColumnIsRebuiltEachTimeItOpens) {
    testing_support::TempDir dir(L"recent");
    documents(dir, 3).set();
    openDialog();
    EXPECT_NE(widget(0x1A52F), nullptr);
    EXPECT_EQ(frameOf(0x1A51D).top, 202 - 104);
    dialog->Close();
    documents(dir, 1).set();
    dialog->Open(0);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_NE(widget(0x1A52D), nullptr);
    EXPECT_EQ(widget(0x1A52E), nullptr);
    EXPECT_EQ(widget(0x1A52F), nullptr);
    EXPECT_EQ(frameOf(0x1A51D).top, 162 - 104);
    // A missing entry ends the list.
    RecentList gap = documents(dir, 3);
    gap.paths[1].clear();
    dialog->Close();
    std::vector<const wchar_t*> raw{gap.paths[0].c_str(), nullptr, gap.paths[2].c_str()};
    TrellisSetRecentFiles(raw.data(), gap.types.data(), 3);
    dialog->Open(0);
    EXPECT_NE(widget(0x1A52D), nullptr);
    EXPECT_EQ(widget(0x1A52F), nullptr);
    EXPECT_EQ(frameOf(0x1A51D).top, 162 - 104);
}

TEST_F(WelcomeDialog, TheToggleShowsThePreferenceAndAClickInTheWindowFlipsIt) {
    const auto welcome = utils();
    ASSERT_TRUE(welcome);
    welcome->SetShowAtStartup(kFalse);
    openDialog();
    EXPECT_EQ(iconOf(0x1A508), 1066);
    dialog->Close();
    welcome->SetShowAtStartup(kTrue);
    dialog->Open(0);
    EXPECT_EQ(iconOf(0x1A508), 1065);

    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    harness::Ui ui;
    ui.ClickAt(window, 40, 470);
    EXPECT_EQ(welcome->GetShowAtStartup(), kFalse);
    EXPECT_EQ(iconOf(0x1A508), 1066);
    ui.ClickAt(window, 40, 470);
    EXPECT_EQ(welcome->GetShowAtStartup(), kTrue);
    EXPECT_EQ(iconOf(0x1A508), 1065);
}

// The rendered dialog read from outside: its size, the banner's pixels and
// its logo, the panels' colours, a transparent title over its panel, and a rolled-over
// button's variant art beside a button that is not.
constexpr const char* kCheckRendering = R"(
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert('RGB')
art = sys.argv[2]
problems = []
if shot.size != (650, 480):
    problems.append('size %r' % (shot.size,))
banner = Image.open(art + '/1051.png').convert('RGB')
if list(shot.crop((0, 0, 650, 104)).getdata()) != list(banner.getdata()):
    problems.append('banner differs')
# The banner's logo at the top left: a mark on its ground, not an empty square.
logo = sorted(shot.crop((20, 30, 61, 71)).getcolors(41 * 41), reverse=True)
if len(logo) < 2 or logo[1][0] < 100:
    problems.append('the logo is a plain square')
for point, colour in [((5, 340), (242, 242, 242)), ((295, 126), (242, 242, 242)), ((300, 440), (255, 255, 255)),
                      ((640, 440), (255, 255, 255)), ((640, 470), (238, 238, 238))]:
    if shot.getpixel(point) != colour:
        problems.append('%r is %r' % (point, shot.getpixel(point)))
# Each icon's edge pixel (2, 1), drawn at the button's origin plus (10, 2).
rolled = Image.open(art + '/1055-alt.png').convert('RGB').getpixel((2, 1))
plain = Image.open(art + '/1059.png').convert('RGB').getpixel((2, 1))
if shot.getpixel((357, 145)) != rolled:
    problems.append('rolled over %r' % (shot.getpixel((357, 145)),))
if shot.getpixel((357, 165)) != plain:
    problems.append('not rolled over %r' % (shot.getpixel((357, 165)),))
print(' '.join(problems) or 'ok')
)";

TEST_F(WelcomeDialog, TheRenderedDialogShowsItsArtAndColours) {
    openDialog();
    const InterfacePtr<IWelcomeButtonTracker> tracker(widget(0x1A505), IWelcomeButtonTracker::kDefaultIID);
    ASSERT_TRUE(tracker);
    tracker->BeginRollover(TSPoint{100, 10});
    testing_support::TempDir dir(L"welcome");
    const auto file = dir.path() / L"welcome.png";
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(TrellisRenderWindowPNG(window, file.c_str()), 1);
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const std::string art = testing_support::projectSourceDir() + "/plug-ins/welcome/greetpane/resources/art";
    const auto read = testing_support::runPython(kCheckRendering, {testing_support::hostPath(file), art});
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(read.output, "ok\n");
    // The host's Close button shows its label inside its frame.
    const auto close = testing_support::areasWithoutText(file, {{"Close", 497, 355, 588, 371}});
    EXPECT_EQ(close.exitCode, 0) << close.output;
}

// The pointer over a link rolls it over, and a press held over it draws its
// pressed look; the keyboard focus draws the focus frame.
// Each is read from the rendered window: whether a pixel (r, g, b) of a box
// meets a test. The arguments come six a check (picture, left, top, right,
// bottom, test), and the verdicts one line a check.
constexpr const char* kCheckBoxes = R"(
import sys
from PIL import Image
shots = {}
words = sys.argv[1:]
for k in range(0, len(words), 6):
    path, left, top, right, bottom, expression = words[k:k + 6]
    if path not in shots:
        shots[path] = Image.open(path).convert('RGB')
    shot = shots[path]
    left, top, right, bottom = int(left), int(top), int(right), int(bottom)
    test = eval('lambda r, g, b: ' + expression)
    print('near' if any(test(*shot.getpixel((x, y))) for x in range(left, right) for y in range(top, bottom))
          else 'absent')
)";

// Within a few units of a colour.
std::string within(const std::vector<int>& colour) {
    return "abs(r - " + std::to_string(colour.at(0)) + ") + abs(g - " + std::to_string(colour.at(1)) +
           ") + abs(b - " + std::to_string(colour.at(2)) + ") <= 12";
}

// The window rendered once for each state a test brings it to, and the boxes
// each state's checks read in it. Every check is judged at the end by one run
// of PIL, since a host process a check cost far more than the drawing checked.
class WindowPictures {
public:
    explicit WindowPictures(HWND window) : window_(window) {}
    // Renders the window as it is now: the checks that follow read this picture.
    void take() {
        const auto file = dir_.path() / (L"state" + std::to_wstring(taken_.size()) + L".png");
        const bool rendered = TrellisRenderWindowPNG(window_, file.c_str()) == 1;
        EXPECT_TRUE(rendered) << "picture " << taken_.size() << " not rendered";
        taken_.push_back(rendered ? testing_support::hostPath(file) : std::string{});
    }
    // The last picture should show a pixel of the box that meets the test
    // ("near") or none ("absent").
    void expect(const TSRect& box, const std::string& test, const std::string& verdict, const std::string& why = {}) {
        checks_.push_back({taken_.size() - 1, box, test, verdict, why});
    }
    void expect(const TSRect& box, const std::vector<int>& colour, const std::string& verdict,
                const std::string& why = {}) {
        expect(box, within(colour), verdict, why);
    }
    // Judges every check so far, each reported with its picture, box and test.
    void judge() {
        std::vector<std::string> words;
        for (const Check& check : checks_) {
            if (taken_[check.picture].empty()) continue;
            words.push_back(taken_[check.picture]);
            for (const double v : {check.box.left, check.box.top, check.box.right, check.box.bottom})
                words.push_back(std::to_string(int(v)));
            words.push_back(testing_support::shellQuoted(check.test));
        }
        const auto read = testing_support::runPython(kCheckBoxes, words);
        ASSERT_EQ(read.exitCode, 0) << read.output;
        std::istringstream lines(read.output);
        for (const Check& check : checks_) {
            if (taken_[check.picture].empty()) continue;
            std::string found = "(no verdict)";
            lines >> found;
            EXPECT_EQ(found, check.verdict) << "picture " << check.picture << ", box " << check.box.left << ","
                                            << check.box.top << "," << check.box.right << "," << check.box.bottom
                                            << ": " << check.test << (check.why.empty() ? "" : "; ") << check.why;
        }
        checks_.clear();
    }

private:
    struct Check {
        std::size_t picture;
        TSRect box;
        std::string test, verdict, why;
    };
    HWND window_;
    testing_support::TempDir dir_{L"states"};
    std::vector<std::string> taken_;
    std::vector<Check> checks_;
};

TEST_F(WelcomeDialog, ThePointerRollsALinkOverAndAHeldPressDrawsItPressed) {
    openDialog();
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    const InterfacePtr<IWelcomeButtonTracker> document(widget(0x1A505), IWelcomeButtonTracker::kDefaultIID);
    const InterfacePtr<IWelcomeButtonTracker> book(widget(0x1A517), IWelcomeButtonTracker::kDefaultIID);
    ASSERT_TRUE(document && book);
    const TSRect box = windowFrameOf(0x1A505);
    const double x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    harness::Ui ui;
    ui.Hover(window, x, y);
    EXPECT_TRUE(document->IsRolledOver());
    EXPECT_EQ(document->GetLastPoint().x, x - box.left);
    ui.Hover(window, x + 5, y + 1);
    EXPECT_EQ(document->GetLastPoint().x, x + 5 - box.left) << "the point follows the pointer";
    EXPECT_EQ(harness::Ui::CurrentCursor().plugin.Get(), 0x16401u);
    EXPECT_EQ(harness::Ui::CurrentCursor().cursorID, 0x1A7u) << "the host's link cursor";
    ui.Hover(window, x, y + 20);
    EXPECT_FALSE(document->IsRolledOver());
    EXPECT_TRUE(book->IsRolledOver());
    EXPECT_EQ(harness::Ui::CurrentCursor().cursorID, 0x1A7u);
    ui.Hover(window, 5, 340);
    EXPECT_FALSE(book->IsRolledOver());
    EXPECT_EQ(harness::Ui::CurrentCursor().cursorID, 0u) << "the arrow over the panel";

    // Pressed, the link shows its normal art again in place of the rolled-over
    // variant: the art's edge pixel (2, 1), drawn at the icon offset (10, 2).
    const std::string art = testing_support::projectSourceDir() + "/plug-ins/welcome/greetpane/resources/art/";
    const auto artPixel = [&](const char* file) {
        return "(r, g, b) == Image.open('" + art + file + "').convert('RGB').getpixel((2, 1))";
    };
    const TSRect edge{box.left + 12, box.top + 3, box.left + 13, box.top + 4};
    // The label's text, right of the art (offset 10, 16 wide), takes the
    // pressed colour only while pressed.
    const TSRect text{box.left + 30, box.top, box.right, box.bottom};
    const std::vector<int> pressedText{182, 38, 66};
    WindowPictures pictures(window);
    ui.Hover(window, x, y);
    pictures.take();
    pictures.expect(edge, artPixel("1055-alt.png"), "near");
    pictures.expect(text, pressedText, "absent");
    ui.PressAt(window, x, y);
    EXPECT_TRUE(document->IsRolledOver());
    EXPECT_TRUE(IsButtonPressed(widget(0x1A505)));
    pictures.take();
    pictures.expect(edge, artPixel("1055.png"), "near");
    pictures.expect(text, pressedText, "near", "the label drawn in its pressed colour");
    // Released off the link: no click, and the link comes up again.
    ui.ReleaseAt(window, x, 20);
    EXPECT_FALSE(IsButtonPressed(widget(0x1A505)));
    pictures.take();
    pictures.expect(edge, artPixel("1055.png"), "near");
    EXPECT_FALSE(document->IsRolledOver());
    EXPECT_TRUE(dialog->IsOpen());
    pictures.judge();
}

// A disabled link shows its art faded and no label.
TEST_F(WelcomeDialog, ADisabledLinkShowsItsArtWithoutText) {
    openDialog();
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    const TSRect box = windowFrameOf(0x1A505);
    const TSRect text{box.left + 30, box.top, box.right, box.bottom};
    const TSRect art{box.left + 10, box.top + 2, box.left + 26, box.top + 18};
    const std::string dark = "r + g + b < 150";
    WindowPictures pictures(window);
    pictures.take();
    pictures.expect(text, dark, "near", "the label in its normal black");
    const InterfacePtr<IControlView> view(widget(0x1A505), IControlView::kDefaultIID);
    ASSERT_TRUE(view);
    view->Disable();
    pictures.take();
    pictures.expect(text, dark, "absent");
    pictures.expect(art, "r + g + b < 600", "near", "the art still drawn, darker than its panel");
    view->Enable(kTrue);
    pictures.judge();
}

// The theme's hot frame shows round a rolled-over link only while the
// system tracks the pointer.
TEST_F(WelcomeDialog, TheHotFrameFollowsTheThemesHotTracking) {
    openDialog();
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    const TSRect box = windowFrameOf(0x1A505);
    harness::Ui ui;
    ui.Hover(window, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    const std::vector<int> hotFace{225, 230, 240};
    WindowPictures pictures(window);
    pictures.take();
    pictures.expect(box, hotFace, "near");
    TrellisSetHotTracking(0);
    pictures.take();
    pictures.expect(box, hotFace, "absent");
    TrellisSetHotTracking(1);
    // A new colour scheme: the art is made again and still shows.
    TrellisChangeInterfaceColors();
    pictures.take();
    pictures.expect(box, hotFace, "near");
    pictures.judge();
}

TEST_F(WelcomeDialog, AFocusedLinkShowsTheFocusFrame) {
    openDialog();
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    const TSRect box = windowFrameOf(0x1A505);
    // The frame's left edge, three units in, midway down; the bevel is drawn
    // over the frame in the host's interface colour 2.
    const InterfaceColor bevel = InterfaceColorNumbered(2);
    const TSRect edge{box.left + 3, box.top + 8, box.left + 4, box.top + 12};
    const std::vector<int> colour{bevel.red, bevel.green, bevel.blue};
    WindowPictures pictures(window);
    pictures.take();
    pictures.expect(edge, colour, "absent");
    TrellisSetFocusedWidget(window, widget(0x1A505));
    pictures.take();
    pictures.expect(edge, colour, "near");
    TrellisSetFocusedWidget(window, nullptr);
    pictures.take();
    pictures.expect(edge, colour, "absent");
    pictures.judge();
}

// The commonest opaque colour of the system's exclamation icon that is not a
// grey, as its pixels are drawn.
std::vector<int> exclamationColour() {
    const auto pixels = iconPixels(LoadIconW(nullptr, MAKEINTRESOURCEW(0x7F03)));
    std::map<std::vector<int>, int> counts;
    for (std::size_t k = 0; pixels && k < pixels->size(); k += 4) {
        const std::vector<int> colour{(*pixels)[k + 2], (*pixels)[k + 1], (*pixels)[k]};
        if ((*pixels)[k + 3] == 255 && !(colour[0] == colour[1] && colour[1] == colour[2])) ++counts[colour];
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? std::vector<int>{} : most->first;
}

TEST_F(WelcomeDialog, ALinkWithoutArtShowsTheSystemIcon) {
    openDialog();
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    const std::vector<int> colour = exclamationColour();
    ASSERT_EQ(colour.size(), 3u);
    const TSRect box = windowFrameOf(0x1A505);
    WindowPictures pictures(window);
    pictures.take();
    pictures.expect(box, colour, "absent");
    const InterfacePtr<IWelcomeButtonFileData> file(widget(0x1A505), IWelcomeButtonFileData::kDefaultIID);
    ASSERT_TRUE(file);
    file->SetIconID(4242);
    pictures.take();
    pictures.expect(box, colour, "near");
    // Pressed, it shows its tinted copy, whose colours stay.
    harness::Ui ui;
    ui.PressAt(window, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    pictures.take();
    pictures.expect(box, colour, "near");
    ui.ReleaseAt(window, 5, 340);
    file->SetIconID(1055);
    pictures.take();
    pictures.expect(box, colour, "absent");
    pictures.judge();
}

// An action the application's menu manager claims goes through it (with 1),
// unless its second test holds the action back.
TEST_F(WelcomeDialog, AClaimedActionIsPerformedThroughTheMenuManager) {
    TrellisClearMenuClaims();
    TrellisClaimMenuAction(0x101, 0);
    TrellisClaimMenuAction(0x127, 1);
    openDialog();
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    harness::Ui ui;
    for (const WidgetID button : {0x1A505, 0x1A506}) {
        const TSRect box = windowFrameOf(button);
        ui.ClickAt(window, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    }
    ASSERT_EQ(TrellisMenuPerformedCount(), 1);
    std::uint32_t action = 0;
    std::int32_t value = 0;
    ASSERT_EQ(TrellisMenuPerformedAt(0, &action, &value), 1);
    EXPECT_EQ(action, 0x101u);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(TrellisMenuPerformedAt(1, &action, &value), 0);
    TrellisClearMenuClaims();
}

// The focus-taking welcome button handler: no class of the plug-in names it,
// so a class made for the test puts it on a welcome button.
TEST_F(WelcomeDialog, TheFocusTakingHandlerRollsTheButtonOverAtItsCentre) {
    constexpr std::uint32_t kFocusButton = 0xFE1A504, kWelcomeButton = 0x1A504;
    const std::uint32_t pairs[] = {0x108, 0x1A50C};
    ASSERT_EQ(LintelDefineModelClass(kFocusButton, kWelcomeButton, pairs, 1), 1);
    const InterfacePtr<IEventHandler> handler(CreateObject<IEventHandler>(ClassID{kFocusButton}));
    ASSERT_TRUE(handler);
    const InterfacePtr<IControlView> view(handler, UseDefaultIID());
    const InterfacePtr<IWelcomeButtonTracker> tracker(handler, UseDefaultIID());
    ASSERT_TRUE(view && tracker);
    view->SetFrame(TSRect{10, 20, 110, 50});
    EXPECT_TRUE(handler->WantsFocus());
    handler->FocusChanged(kTrue);
    EXPECT_TRUE(tracker->IsRolledOver());
    EXPECT_EQ(tracker->GetLastPoint().x, 50);
    EXPECT_EQ(tracker->GetLastPoint().y, 15);
    handler->FocusChanged(kFalse);
    EXPECT_FALSE(tracker->IsRolledOver());

    // Pressed and clicked as the host's drawn buttons are.
    WidgetEvent press;
    press.where = {5, 5};
    EXPECT_TRUE(handler->HandleEvent(press));
    EXPECT_TRUE(IsButtonPressed(handler.get()));
    press.kind = WidgetEventKind::ButtonUp;
    EXPECT_TRUE(handler->HandleEvent(press));
    EXPECT_FALSE(IsButtonPressed(handler.get()));
}

// The community links go to the application's web-link service, which the
// stand-in records instead of starting a browser.
TEST_F(WelcomeDialog, ACommunityLinkClickedInTheWindowGoesToTheWebLinkService) {
    TrellisClearWebLinks();
    openDialog();
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    harness::Ui ui;
    // The exchange and plug-ins links, inside the column panel below the banner.
    ui.ClickAt(window, 400, 104 + 168);
    ui.ClickAt(window, 400, 104 + 228);
    ASSERT_EQ(TrellisWebLinkCount(), 2);
    const std::wstring expected[] = {L"https://www.brivane.example/go/brivane_exchange",
                                     L"https://www.brivane.example/go/brivane_plugins"};
    for (std::int32_t k = 0; k < 2; ++k) {
        wchar_t link[128] = {};
        TrellisWebLinkAt(k, link, 128);
        EXPECT_EQ(std::wstring(link), expected[k]);
    }
    EXPECT_TRUE(dialog->IsOpen());
    TrellisClearWebLinks();
}

// An opened document, told on the application's subject, closes the screen
// for good: the automatic opening stays off until the menu opens it again.
TEST_F(WelcomeDialog, AnOpenedDocumentToldByTheApplicationClosesTheScreen) {
    const auto welcome = utils();
    ASSERT_TRUE(welcome);
    const InterfacePtr<ISubject> application(GetExecutionContextSession(), ISubject::kDefaultIID);
    ASSERT_TRUE(application);
    welcome->SetSuppressed(0);
    welcome->ShowWelcome(1);
    ASSERT_EQ(TrellisOpenDialogCount(), 1);
    // Another change of the document protocol, and the change on another one.
    application->Change(MessageID{0x134}, kDocumentEventsProtocol);
    application->Change(kDocumentOpened, TSIID{0x104});
    EXPECT_EQ(TrellisOpenDialogCount(), 1);
    EXPECT_EQ(welcome->IsSuppressed(), 0);

    application->Change(kDocumentOpened, kDocumentEventsProtocol);
    EXPECT_EQ(TrellisOpenDialogCount(), 0);
    EXPECT_EQ(welcome->IsSuppressed(), 1);
    welcome->ShowWelcome(0);
    EXPECT_EQ(TrellisOpenDialogCount(), 0);
    welcome->ShowWelcome(1);
    EXPECT_EQ(TrellisOpenDialogCount(), 1);
    welcome->SetSuppressed(1);
}

// A recent document clicked in the window goes to the application's open-file
// command; the application then tells of the opened document, which closes
// the screen for good.
TEST_F(WelcomeDialog, ARecentDocumentClickedInTheWindowOpensAndClosesTheScreen) {
    testing_support::TempDir dir(L"opened");
    RecentList list = documents(dir, 1);
    testing_support::writeFileBytes(list.paths[0], "fixture");
    list.set();
    TrellisClearOpenedFiles();
    const auto welcome = utils();
    ASSERT_TRUE(welcome);
    welcome->SetSuppressed(0);
    welcome->ShowWelcome(1);
    ASSERT_EQ(TrellisOpenDialogCount(), 1);
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    harness::Ui ui;
    ui.ClickAt(window, 60, 150);
    ASSERT_EQ(TrellisOpenedFileCount(), 1);
    std::wstring opened(static_cast<std::size_t>(TrellisOpenedFileAt(0, nullptr, 0)), L'\0');
    TrellisOpenedFileAt(0, opened.data(), static_cast<std::int32_t>(opened.size() + 1));
    EXPECT_EQ(opened, L"2 0 0 0 " + list.paths[0]);
    EXPECT_EQ(TrellisOpenDialogCount(), 0);
    EXPECT_EQ(welcome->IsSuppressed(), 1);
    TrellisClearOpenedFiles();
}

// The dialog's own event handler keeps the host's keys: a key no widget takes
// leaves it open, Enter and Escape close it, each running the controller's
// closing so that the menu makes a new one.
TEST_F(WelcomeDialog, EnterAndEscapeCloseTheWaitingScreen) {
    const auto welcome = utils();
    ASSERT_TRUE(welcome);
    welcome->SetSuppressed(0);
    for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
        welcome->ShowWelcome(1);
        ASSERT_EQ(TrellisOpenDialogCount(), 1) << key;
        harness::DialogScript script;
        script.Key(VK_F5).Key(key).QueueFor(kGreetpanePlugin, kWelcomeViewIndex);
        welcome->WaitForWelcome();
        TrellisClearDialogScripts();
        EXPECT_EQ(TrellisOpenDialogCount(), 0) << key;
    }
    welcome->ShowWelcome(1);
    EXPECT_EQ(TrellisOpenDialogCount(), 1);
    welcome->SetSuppressed(1);
}

// The calls an opening makes as the machine's connection and the shim have it.
std::vector<std::wstring> expectedSetUp(const std::wstring& url, const std::optional<std::wstring>& shim) {
    DWORD flags = 0;
    const bool online = InternetGetConnectedState(&flags, 0) != FALSE;
    const DynamicAreaChoice choice = chooseDynamicArea(online, url, shim);
    std::vector<std::wstring> calls{L"load " + choice.movie + (choice.movieFlag ? L" 1" : L" 0")};
    if (choice.fallbackPicture) calls.push_back(L"fallback 107776 1067");
    return calls;
}

const std::wstring kEnglishUrl =
    L"https://start.brivane.example/go/startpageid?prod=bv&plat=win&lang=en_US&ver=6.0&stat=full";

// Each opening sets the area up afresh; hiding stops it and showing again
// plays it from the start without loading anything.
TEST_F(WelcomeDialog, TheAnimationAreaIsSetUpAtEachOpeningAndFollowsShowAndHide) {
    const auto welcome = utils();
    ASSERT_TRUE(welcome);
    welcome->SetSuppressed(0);
    TrellisClearAnimationCalls();
    welcome->ShowWelcome(1);
    std::vector<std::wstring> expected = expectedSetUp(kEnglishUrl, std::nullopt);
    EXPECT_EQ(TrellisAnimationCalls(), expected);
    welcome->HideWelcome();
    welcome->ShowWelcome(1);
    expected.insert(expected.end(), {L"stop", L"play 0"});
    EXPECT_EQ(TrellisAnimationCalls(), expected);

    welcome->SetSuppressed(1);
    TrellisClearAnimationCalls();
    welcome->ShowWelcome(1);
    EXPECT_EQ(TrellisAnimationCalls(), expectedSetUp(kEnglishUrl, std::nullopt));
    welcome->SetSuppressed(1);
}

// The address carries the host's text of the interface locale, taken at the
// opening: a session in French asks for the French page.
TEST_F(WelcomeDialog, TheAreasAddressFollowsTheInterfaceLocale) {
    EXPECT_EQ(session->Stop(), "");
    session = std::make_unique<HostSession>(std::vector<std::filesystem::path>{HostSession::plugin(L"Greetpane.dll")},
                                            harness::Locale{0x01FE, 3});
    const auto welcome = utils();
    ASSERT_TRUE(welcome);
    TrellisClearAnimationCalls();
    welcome->ShowWelcome(1);
    EXPECT_EQ(TrellisAnimationCalls(),
              expectedSetUp(L"https://start.brivane.example/go/startpageid?prod=bv&plat=win&lang=fr_FR&ver=6.0&stat=full",
                            std::nullopt));
    welcome->SetSuppressed(1);
}

// The link buttons' labels end in two single right-pointing angle quotation
// marks in every locale's table, never in the "ÝÝ" they read as when their
// bytes are taken for Latin-1.
TEST_F(WelcomeDialog, TheLinkLabelsEndInTwoAngleQuotationMarksInEveryLocale) {
    const WidgetID kLinks[] = {0x1A51C, 0x1A53F, 0x1A540, 0x1A541, 0x1A519, 0x1A542, 0x1A51A};
    for (const harness::Locale locale : {harness::kEnglish, harness::Locale{0x01FE, 3}}) {
        SCOPED_TRACE(locale.language);
        openIn(locale);
        for (const WidgetID link : kLinks) {
            const std::wstring shown = shownLabelOf(link);
            EXPECT_TRUE(shown.size() > 3 && shown.ends_with(L" \u203A\u203A")) << std::hex << link;
            EXPECT_EQ(shown.find(L'\u00DD'), std::wstring::npos) << std::hex << link;
        }
    }
}

// Ink of text in a box of the rendered window (left, top, right, bottom):
// pixels far darker than the panels, as the black labels' glyphs and their
// smoothed edges are; the focus frame's blue is lighter than that.
constexpr const char* kTextInk = R"(
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert('RGB')
boxes = [[int(v) for v in box.split(',')] for box in sys.argv[2:]]
for left, top, right, bottom in boxes:
    pixels = [shot.getpixel((x, y)) for y in range(top, bottom) for x in range(left, right)]
    print(sum(1 for pixel in pixels if sum(pixel) < 300), hash(tuple(pixels)))
)";

// Per box, the number of text pixels and a digest of all its pixels.
std::vector<std::pair<int, std::string>> textInk(const std::filesystem::path& picture,
                                                 const std::vector<TSRect>& boxes) {
    std::vector<std::string> words{testing_support::hostPath(picture)};
    for (const TSRect& box : boxes)
        words.push_back(std::to_string(int(box.left)) + "," + std::to_string(int(box.top)) + "," +
                        std::to_string(int(box.right)) + "," + std::to_string(int(box.bottom)));
    const auto read = testing_support::runPython(kTextInk, words);
    EXPECT_EQ(read.exitCode, 0) << read.output;
    std::vector<std::pair<int, std::string>> found;
    std::istringstream lines(read.output);
    int count = 0;
    for (std::string digest; lines >> count >> digest;) found.emplace_back(count, digest);
    EXPECT_EQ(found.size(), boxes.size()) << read.output;
    found.resize(boxes.size());
    return found;
}

// Every label ends inside its button in every locale: the strip along each
// labelled button's right edge holds no glyph, where a label cut at the
// button's edge leaves one. The English labels end within it too.
TEST_F(WelcomeDialog, EveryLabelEndsInsideItsButtonInEveryLocale) {
    const WidgetID kLabelled[] = {0x1A505, 0x1A517, 0x1A518, 0x1A506, 0x1A51C, 0x1A53F, 0x1A540,
                                  0x1A541, 0x1A519, 0x1A542, 0x1A51A, 0x1A507, 0x1A508};
    constexpr double kStrip = 8;
    for (const harness::Locale locale : {harness::kEnglish, harness::Locale{0x01FE, 3}}) {
        SCOPED_TRACE(locale.language);
        openIn(locale);
        testing_support::TempDir dir(L"labels");
        const auto file = dir.path() / L"labels.png";
        const HWND window = testing_support::ownTopWindow(
            kTrellisPanelWindowClass,
            locale.language == harness::kEnglish.language ? kTitle : L"\u00C9cran de bienvenue");
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(TrellisRenderWindowPNG(window, file.c_str()), 1);
        // Each button's strip and then its label, all read by one run.
        std::vector<TSRect> boxes;
        for (const WidgetID id : kLabelled) {
            const TSRect frame = windowFrameOf(id);
            // Inside the frame a focused button draws, and short of the window's bottom edge.
            const double bottom = std::min(frame.bottom, 480.0) - 3;
            boxes.push_back({frame.right - kStrip, frame.top + 3, frame.right - 2, bottom});
            boxes.push_back({frame.left + 30, frame.top + 3, frame.right - 2, bottom});
        }
        const auto ink = textInk(file, boxes);
        for (std::size_t n = 0; n < std::size(kLabelled); ++n) {
            EXPECT_GT(ink[2 * n + 1].first, 0) << std::hex << kLabelled[n] << " shows no label";
            EXPECT_EQ(ink[2 * n].first, 0)
                << std::hex << kLabelled[n] << " \"" << ToUTF8(TSString(shownLabelOf(kLabelled[n]).c_str()))
                << "\" reaches the button's edge";
        }
    }
}

// A recent document named in Chinese, Japanese or Korean shows its name's
// glyphs: its label differs from one whose characters no font has (code
// points not assigned yet), which draws as the boxes of a missing glyph.
TEST_F(WelcomeDialog, ARecentNameInChineseJapaneseOrKoreanShowsItsGlyphs) {
    const RecentList list{
        {L"C:\\Work\\\u4F1A\u793E\u6848\u5185.bvd", L"C:\\Work\\\u0378\u0378\u0378\u0378.bvd"},
        {kDocument, kDocument}};
    list.set();
    openDialog();
    testing_support::TempDir dir(L"cjk");
    const auto file = dir.path() / L"cjk.png";
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(TrellisRenderWindowPNG(window, file.c_str()), 1);
    // The four characters after the label's start, the same place in either row.
    std::vector<TSRect> names;
    for (const WidgetID id : {0x1A51E, 0x1A51F}) {
        const TSRect frame = windowFrameOf(id);
        names.push_back({frame.left + 30, frame.top + 2, frame.left + 30 + 56, frame.bottom - 2});
    }
    const auto ink = textInk(file, names);
    EXPECT_GT(ink[1].first, 0) << "the unassigned characters draw no boxes to compare with";
    EXPECT_GT(ink[0].first, 0) << "the name draws nothing";
    EXPECT_NE(ink[0].second, ink[1].second)
        << "the name draws as boxes: no font of the prefix has its glyphs";
}

// The movie installed with the host is found in the presets folder; a folder
// without it counts as none.
TEST_F(WelcomeDialog, TheAnimationAreaFindsTheInstalledMovieInThePresets) {
    const auto folder = session->presetsFolder() / L"StartPage";
    std::filesystem::create_directories(folder);
    const auto welcome = utils();
    ASSERT_TRUE(welcome);
    TrellisClearAnimationCalls();
    welcome->ShowWelcome(1);
    EXPECT_EQ(TrellisAnimationCalls(), expectedSetUp(kEnglishUrl, std::nullopt));
    welcome->SetSuppressed(1);

    const auto shim = folder / L"defaultdynswf.swf";
    testing_support::writeFileBytes(shim, "FWS");
    TrellisClearAnimationCalls();
    welcome->ShowWelcome(1);
    EXPECT_EQ(TrellisAnimationCalls(), expectedSetUp(kEnglishUrl, shim.wstring()));
    welcome->SetSuppressed(1);
}

// Offline without the installed movie, the area shows the plug-in's picture
// 1067 in its frame, but where the Close button lies over it, read from the
// rendered window.
constexpr const char* kCheckFallback = R"(
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert('RGB')
picture = Image.open(sys.argv[2] + '/1067.png').convert('RGB')
area = shot.crop((326, 363, 650, 456))
# The dialog's Close button (495, 353, 590, 373) lies over the area's top.
def covered(x, y):
    return 169 <= x < 264 and y < 10
wrong = [(x, y) for y in range(area.size[1]) for x in range(area.size[0])
         if not covered(x, y) and area.getpixel((x, y)) != picture.getpixel((x, y))]
print('ok' if not wrong else 'differs at %d points, first %r: %r for %r' % (
    len(wrong), wrong[0], area.getpixel(wrong[0]), picture.getpixel(wrong[0])))
)";

TEST_F(WelcomeDialog, OfflineWithoutTheInstalledMovieTheAreaShowsItsPicture) {
    openDialog();
    const InterfacePtr<IAnimationWidget> area(queryAnimationArea(dialog.get()));
    ASSERT_TRUE(area);
    TrellisClearAnimationCalls();
    playDynamicArea(*area.get(), chooseDynamicArea(false, kEnglishUrl, std::nullopt));
    EXPECT_EQ(TrellisAnimationCalls(), (std::vector<std::wstring>{L"load   0", L"fallback 107776 1067"}));
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    testing_support::TempDir dir(L"offline");
    const auto file = dir.path() / L"offline.png";
    ASSERT_EQ(TrellisRenderWindowPNG(window, file.c_str()), 1);
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const std::string art = testing_support::projectSourceDir() + "/plug-ins/welcome/greetpane/resources/art";
    const auto read = testing_support::runPython(kCheckFallback, {testing_support::hostPath(file), art});
    ASSERT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(read.output, "ok\n");
}

// The host's movie player hides the screen while its movie plays. Once the
// movie ends the screen comes back, waiting as at start-up, unless a document
// lies in front; once the player's window closes, a shown screen waits.
constexpr const char* kFrontDocument = R"({"hostdoc": 1, "name": "Front", "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": []}]})";

TEST_F(WelcomeDialog, TheMoviePlayerHidesTheScreenUntilItsMovieEnds) {
    const auto welcome = utils();
    ASSERT_TRUE(welcome);
    welcome->SetSuppressed(0);
    welcome->SetShowAtStartup(kTrue);
    TrellisSetSessionDialogsHeldBack(0);
    welcome->ShowWelcome(1);
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, kTitle);
    ASSERT_NE(window, nullptr);
    TrellisClearAnimationCalls();
    TrellisTellMovieStarting();
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(TrellisAnimationCalls(), std::vector<std::wstring>{L"stop"});

    harness::BuiltDocument document;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(kFrontDocument, "front.json", document, error)) << error;
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {}));
    TrellisTellMovieEnded();
    session->RunScheduled();
    EXPECT_FALSE(IsWindowVisible(window));
    harness::DocumentBuilder::Close(document);

    harness::DialogScript script;
    script.Key(VK_ESCAPE).QueueFor(kGreetpanePlugin, kWelcomeViewIndex);
    TrellisTellMovieEnded();
    session->RunScheduled();
    EXPECT_EQ(TrellisPendingDialogScripts(), 0);
    TrellisClearDialogScripts();
    EXPECT_EQ(TrellisOpenDialogCount(), 0);
    EXPECT_EQ(TrellisAnimationCalls(), (std::vector<std::wstring>{L"stop", L"play 0"}));

    welcome->ShowWelcome(1);
    harness::DialogScript closing;
    closing.Key(VK_ESCAPE).QueueFor(kGreetpanePlugin, kWelcomeViewIndex);
    TrellisTellMovieWindowClosed();
    EXPECT_EQ(TrellisPendingDialogScripts(), 0);
    TrellisClearDialogScripts();
    EXPECT_EQ(TrellisOpenDialogCount(), 0);
    TrellisSetSessionDialogsHeldBack(1);
}

}  // namespace
}  // namespace greetpane
