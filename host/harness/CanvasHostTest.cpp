// The canvas library driven as its host drives it: through its exports, with the
// host's translations, allocator, raw-data resources and panel windows.
#include "harness/CanvasHost.h"

#include "canvas_binding/DataModelT.h"
#include "harness/HostSession.h"
#include "mortar/inspect/MortarInspect.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "trellis/inspect/PanelWindows.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using harness::CanvasHost;
using harness::HostSession;
using namespace tolvo::tamsel_canvas;

namespace {

std::string sampleFile(const std::string& name) {
    return testing_support::readFileBytes(std::filesystem::u8path(testing_support::projectSourceDir()) /
                                          "plug-ins/shell/tests/sample/resources/canvas" / name);
}

// The text values a model's monitor was shown.
void recordText(data_model_t&, tolvo::name_t, const tolvo::any_regular_t& value, void* data) {
    std::string text;
    static_cast<std::vector<std::string>*>(data)->push_back(value.cast(text) ? text : "?");
}

class CanvasHostTest : public ::testing::Test {
protected:
    HostSession session{{HostSession::plugin(L"SampleShell.dll")}};
    std::unique_ptr<CanvasHost> canvas = std::make_unique<CanvasHost>(session);
};

}  // namespace

// The sample's sheet becomes a model whose greeting the canvas translates
// through the host.
TEST_F(CanvasHostTest, TheSamplesSheetGreetsInTheSessionsLanguage) {
    canvas->Session();
    const std::string sheet = sampleFile("sheet.adm");
    data_model_t model(sheet.data(), static_cast<unsigned long>(sheet.size()), tolvo::dictionary_t());
    std::vector<std::string> greetings;
    EXPECT_EQ(model.monitor_cell_value(tolvo::name_t("greeting"), recordText, &greetings), 1u);
    EXPECT_EQ(greetings, std::vector<std::string>{"Hello from the sample"});
    const struct {
        const char* key;
        const char* shown;
    } kKeys[] = {
        {"$$$/SampleShell/Greeting=Hi", "Hello from the sample"},  // the table wins over the default
        {"$$$/SampleShell/Nothing=Default", "Default"},            // no table has it
        {"$$$/SampleShell/Nothing=", ""},                          // an empty default: the key shows
        {"$$$/SampleShell/Nothing", ""},
        {"no key", ""},
        {"no key=Default", ""},
    };
    for (const auto& key : kKeys) EXPECT_EQ(CanvasHost::Translate(key.key), key.shown) << key.key;
}

// Stop ends the canvas session before the host counts what is left: the blocks
// the host gave the canvas came back, and the host's models are harmless.
TEST_F(CanvasHostTest, StopEndsTheCanvasSessionBeforeItsChecks) {
    data_model_t* data = canvas->Session().get_canvas_data();
    ASSERT_NE(data, nullptr);
    // The key constants are the module's own data, bound like its functions.
    data->set_cell_value(session_t::brightness_value_key_k, tolvo::any_regular_t(0.35));
    data->update();
    const std::int32_t blocksBefore = MortarLiveBlocks();
    const std::string text = "sheet s { output: g <== localize('$$$/SampleShell/Greeting=Hi'); }";
    data_model_t model(text.data(), static_cast<unsigned long>(text.size()), tolvo::dictionary_t());
    EXPECT_EQ(MortarLiveBlocks(), blocksBefore) << "the canvas gave the translation's block back";
    EXPECT_EQ(session.Stop(), "") << "and every other block of the host";
    EXPECT_FALSE(canvas->HasSession());
    EXPECT_EQ(session_t::get_session(), nullptr);
    try {
        model.update();
        ADD_FAILURE() << "a model outlived its session";
    } catch (const exception_t& error) {
        EXPECT_EQ(error.code(), 3);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(error.get_error()), 3u);
    }
}

TEST_F(CanvasHostTest, ThePanelWindowLogsItsChildrensMessagesAndGoesAtStop) {
    HWND panel = TrellisOpenPanelWindow(L"Sample panel", 240, 120);
    ASSERT_TRUE(IsWindow(panel));
    wchar_t title[64] = {};
    GetWindowTextW(panel, title, 64);
    EXPECT_STREQ(title, L"Sample panel");
    RECT client{};
    GetClientRect(panel, &client);
    EXPECT_EQ(client.right - client.left, 240);
    EXPECT_EQ(client.bottom - client.top, 120);
    HWND button = CreateWindowW(L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 24,
                                panel, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_TRUE(button);
    SendMessageW(button, BM_CLICK, 0, 0);
    ASSERT_EQ(TrellisPanelMessageCount(panel), 1);
    EXPECT_STREQ(TrellisPanelMessageAt(panel, 0), "command 7 0");
    EXPECT_EQ(TrellisPanelMessageAt(panel, 1), nullptr);
    EXPECT_EQ(session.Stop(), "");
    EXPECT_FALSE(IsWindow(panel));
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(TrellisPanelMessageCount(panel), 0);
}

// The sample's layout shown in a panel window as the host shows it: a child of
// the panel, clicks its views leave at the panel's coordinates, Enter runs the
// default button, and a picture pngcheck and PIL accept.
TEST_F(CanvasHostTest, TheSamplesLayoutShowsAsAChildOfAPanelWindow) {
    canvas->Session();
    const std::string sheet = sampleFile("sheet.adm");
    data_model_t model(sheet.data(), static_cast<unsigned long>(sheet.size()), tolvo::dictionary_t());
    HWND panel = TrellisOpenPanelWindow(L"Sample canvas", 720, 120);
    ASSERT_TRUE(IsWindow(panel));
    HWND window = canvas->OpenCanvas(panel, sampleFile("layout.eve"), model, tolvo::dictionary_t());
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), panel);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_POPUP);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 720);
    EXPECT_EQ(client.bottom, 120);

    const POINT corner{710, 110};
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x, corner.y));
    POINT inPanel = corner;
    MapWindowPoints(window, panel, &inPanel, 1);
    ASSERT_EQ(TrellisPanelMessageCount(panel), 1);
    EXPECT_EQ(std::string(TrellisPanelMessageAt(panel, 0)), "mouse " + std::to_string(WM_LBUTTONDOWN) + " " +
                                                                std::to_string(inPanel.x) + " " +
                                                                std::to_string(inPanel.y));

    SetFocus(window);
    SendMessageW(window, WM_KEYDOWN, VK_RETURN, 1 | (MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC) << 16));
    ASSERT_EQ(canvas->CanvasActions().size(), 1u);
    EXPECT_EQ(canvas->CanvasActions().front().substr(0, 3), "ok ");

    testing_support::TempDir folder(L"canvas-host");
    const std::filesystem::path png = folder / L"canvas.png";
    ASSERT_EQ(TrellisRenderWindowPNG(window, png.c_str()), 1);
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(png));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const auto size = testing_support::runPython(
        "import sys\nfrom PIL import Image\nimage = Image.open(sys.argv[1]).convert('RGB')\n"
        "print(image.size[0], image.size[1], len(image.getcolors(1 << 16) or []))",
        {testing_support::hostPath(png)});
    ASSERT_EQ(size.exitCode, 0) << size.output;
    int width = 0, height = 0, colours = 0;
    std::istringstream(size.output) >> width >> height >> colours;
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 120);
    EXPECT_GT(colours, 2) << "the views are painted, not only the canvas";

    // The host's stop takes the canvas with the session.
    EXPECT_EQ(session.Stop(), "");
    EXPECT_FALSE(IsWindow(window));
}
