// The state rows' views, drawn row by row from each row view beside a
// document whose button "Go" is selected (normal and rollover states, no
// click state): the ground and eye column, the name after the thumbnail, the
// preview of a state and the checkerboard of a state without one, a double
// click on the name taken and a press passed on; the rows of each layout are
// saved as PNG and judged by pngcheck and PIL.
#include "ButtonsDocumentFixture.h"
#include "StateListFixture.h"
#include "StateRowIDs.h"
#include "lintel/IFormFields.h"
#include "lintel/IInterfaceFonts.h"
#include "lintel/StringUtils.h"
#include "lintel/ViewResources.h"
#include "lintel/inspect/DrawingControl.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace knobwell_testing;
using namespace knobwell;

const PluginID kKnobwell(0x14601);
constexpr double kRowWidth = 207;

struct Layout {
    std::uint32_t view;
    double pitch;
};
constexpr Layout kLayouts[] = {{1200, 12}, {1210, 39}, {1220, 49}, {1230, 59}};

InterfacePtr<IControlView> makeRow(std::uint32_t view, std::int32_t state) {
    InterfacePtr<IControlView> row(
        static_cast<IControlView*>(CreateViewFromResource(kKnobwell, view, IControlView::kDefaultIID)));
    if (const InterfacePtr<IStateData> data(row.get(), IStateData::kDefaultIID); data) data->SetState(state);
    return row;
}

// Draws the widget, then its children, each in its frame as the host does.
void drawTree(IGraphicsPort* port, ITSUnknown* widget) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    if (!view || !view->IsVisible()) return;
    const TSRect frame = view->GetFrame();
    port->gsave();
    port->translate(frame.left, frame.top);
    port->rectclip(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    view->Draw(port);
    if (const InterfacePtr<IPanelControlData> children(widget, IPanelControlData::kDefaultIID); children)
        for (std::int32_t i = 0; i < children->Length(); ++i) drawTree(port, children->GetWidget(i));
    port->grestore();
}

std::uint32_t pixel(IGraphicsPort* port, int x, int y) { return LintelBitmapPortPixel(port, x, y) & 0xFFFFFF; }
int grey(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

struct StateRows : ButtonsDocument {
    void SetUp() override {
        ButtonsDocument::SetUp();
        select({kGo});
    }
    // The rows of the three states of a layout, one below the other.
    InterfacePtr<IGraphicsPort> drawRows(const Layout& layout) {
        InterfacePtr<IGraphicsPort> port(
            LintelNewBitmapPort(static_cast<std::int32_t>(kRowWidth), static_cast<std::int32_t>(3 * layout.pitch)));
        for (std::int32_t state = 0; state < 3; ++state) {
            const auto row = makeRow(layout.view, state);
            EXPECT_TRUE(row) << layout.view;
            if (!row) continue;
            row->SetFrame({0, state * layout.pitch, kRowWidth, (state + 1) * layout.pitch});
            drawTree(port.get(), row.get());
        }
        return port;
    }
};

TEST_F(StateRows, EachLayoutsRowHoldsItsCellsWhereTheListExpectsThem) {
    for (const Layout& layout : kLayouts) {
        const auto row = makeRow(layout.view, 1);
        ASSERT_TRUE(row) << layout.view;
        EXPECT_EQ(row->GetFrame(), (TSRect{0, 0, kRowWidth, layout.pitch})) << layout.view;
        EXPECT_EQ(row->GetWidgetID(), kStateRowWidget);
        const InterfacePtr<IPanelControlData> cells(row.get(), IPanelControlData::kDefaultIID);
        ASSERT_TRUE(cells);
        const InterfacePtr<IControlView> eye(cells->FindWidget(kStateEyeWidget), IControlView::kDefaultIID);
        const InterfacePtr<IControlView> name(cells->FindWidget(kStateNameWidget), IControlView::kDefaultIID);
        const InterfacePtr<IControlView> thumbnail(cells->FindWidget(kStateThumbnailWidget), IControlView::kDefaultIID);
        ASSERT_TRUE(eye && name) << layout.view;
        EXPECT_EQ(name->GetFrame().left, 25);
        EXPECT_EQ(name->GetFrame().right, 190);
        EXPECT_EQ(eye->GetFrame().right - eye->GetFrame().left, 19);
        if (layout.view == kNoThumbnailRowView) {
            EXPECT_FALSE(thumbnail);
            EXPECT_EQ(eye->GetFrame(), (TSRect{3, 0, 22, 12}));
        } else {
            ASSERT_TRUE(thumbnail) << layout.view;
            EXPECT_EQ(thumbnail->GetFrame().left, 28);
            EXPECT_EQ(thumbnail->GetFrame().bottom, layout.pitch);
            EXPECT_EQ(eye->GetFrame().bottom - eye->GetFrame().top, 19);
            EXPECT_EQ(eye->GetFrame().top, (layout.pitch - 19) / 2) << layout.view;
        }
    }
}

TEST_F(StateRows, WithoutThumbnailsTheNameStartsFourIntoItsCellAndTheEyeColumnIsOneLine) {
    const auto port = drawRows(kLayouts[0]);
    // The eye column is the field colour darkened to 0.95 between the eye and the name.
    EXPECT_NEAR(grey(pixel(port.get(), 23, 6)), 242, 1);
    // Its dividing line runs down the whole row, with no corner along the top.
    EXPECT_LT(grey(pixel(port.get(), 2, 6)), 200);
    EXPECT_GT(grey(pixel(port.get(), 12, 0)), 200);
    // The name's ink starts after x = 25 + 4 and never before it.
    int first = -1;
    for (int x = 25; x < 190 && first < 0; ++x)
        for (int y = 0; y < 12; ++y)
            if (grey(pixel(port.get(), x, y)) < 128) {
                first = x;
                break;
            }
    EXPECT_GE(first, 29);
    EXPECT_LE(first, 32);
}

TEST_F(StateRows, AStateWithoutAPreviewShowsTheCheckerboardAndOneWithAPreviewShowsIt) {
    const auto port = drawRows(kLayouts[1]);
    // The click state (row 3) has no preview: the square placeholder from
    // (33, 5) to (63, 35) of its row, the field colour with checks at 0.9.
    const int top = 2 * 39;
    EXPECT_NEAR(grey(pixel(port.get(), 35, top + 7)), 230, 2);   // a check
    EXPECT_EQ(grey(pixel(port.get(), 40, top + 7)), 255);         // between checks
    EXPECT_GT(grey(pixel(port.get(), 31, top + 20)), 240);        // outside the square
    // The normal state's preview: Go is three times as wide as high, so it
    // spans the box's 34 units across (31 to 65) and is centred down.
    int darkest = 255;
    for (int y = 12; y <= 16; ++y) darkest = std::min(darkest, grey(pixel(port.get(), 48, y)));
    EXPECT_LT(darkest, 160);                                      // the preview's outline at its top
    EXPECT_GT(grey(pixel(port.get(), 48, 8)), 240);               // above it, the cell's ground
    EXPECT_NE(grey(pixel(port.get(), 35, 7)), 230);               // no checks there
    // Layouts with thumbnails turn the eye column's line along the top.
    EXPECT_LT(grey(pixel(port.get(), 12, 0)), 200);
}

TEST_F(StateRows, ADoubleClickOnTheNameIsTakenAndAPressGoesOnToTheList) {
    const auto row = makeRow(1210, 0);
    ASSERT_TRUE(row);
    const InterfacePtr<IPanelControlData> cells(row.get(), IPanelControlData::kDefaultIID);
    for (const WidgetID cell : {kStateNameWidget, kStateThumbnailWidget}) {
        const InterfacePtr<IEventHandler> handler(cells->FindWidget(cell), IEventHandler::kDefaultIID);
        ASSERT_TRUE(handler) << cell;
        WidgetEvent event;
        event.kind = WidgetEventKind::DoubleClick;
        EXPECT_TRUE(handler->HandleEvent(event));
        event.kind = WidgetEventKind::ButtonDown;
        EXPECT_FALSE(handler->HandleEvent(event));
        EXPECT_FALSE(handler->WantsFocus());
    }
}

TEST_F(StateRows, NamesAreShortenedToTheRoomWithAnEllipsis) {
    const std::wstring long1000(1000, L'W');
    const struct {
        std::wstring text;
        double width;
    } cases[] = {{L"", 100}, {long1000, 100}, {L"[[[]]]", 100}, {L"\u4E2D\u6587\U0001F600 \u00E9", 100},
                 {L"[Rollover]", 5}, {L"[Rollover]", 0}, {long1000, -3}};
    for (const auto& c : cases) {
        const TSString shown = StringUtils::TSEllipsizeString(TSString(c.text.c_str()), c.width);
        EXPECT_LE(StringUtils::TSStringWidth(shown), std::max(c.width, 0.0)) << c.text.size();
        const std::wstring got = shown.GrabTString();
        if (got != c.text && !got.empty()) {
            EXPECT_EQ(got.back(), L'\u2026') << c.text.size();
        }
    }
    // What fits stays whole.
    EXPECT_EQ(std::wstring(StringUtils::TSEllipsizeString(TSString(L"[Normal]"), 165 - 40 - 33).GrabTString()),
              L"[Normal]");
}

// The name cell draws in the interface font its font setting names for the
// row's look: here the large font while the row is not selected and the small
// one while it is, both measured for the ellipsis and shown.
TEST_F(StateList, TheStateNameDrawsInTheInterfaceFontItsSettingNamesForTheLook) {
    select({kGo});
    const auto list = widget<IListBoxController>(shownList());
    ASSERT_TRUE(list && rowCount() > 0);
    const InterfacePtr<IPanelControlData> cells(rows()->GetWidget(0), IPanelControlData::kDefaultIID);
    ASSERT_TRUE(cells);
    ITSUnknown* nameCell = cells->FindWidget(kStateNameWidget);
    const InterfacePtr<IFontSetting> setting(nameCell, IFontSetting::kDefaultIID);
    const InterfacePtr<IControlView> name(nameCell, IControlView::kDefaultIID);
    ASSERT_TRUE(setting && name);
    EXPECT_EQ(setting->GetFontID(kFalse), kInterfacePanelFont);
    EXPECT_EQ(setting->GetFontID(kTrue), kInterfacePanelFont);
    setting->SetFontID(kFalse, kInterfaceLargeFont);
    setting->SetFontID(kTrue, kInterfaceSmallFont);
    const auto fontsDrawn = [&] {
        const InterfacePtr<IGraphicsPort> bitmap(LintelNewBitmapPort(200, 60));
        const InterfacePtr<IGraphicsPort> port(LintelNewRecordingPort(bitmap.get()));
        name->Draw(port.get());
        std::string log(static_cast<std::size_t>(LintelRecordingPortLog(port.get(), nullptr, 0)) + 1, '\0');
        LintelRecordingPortLog(port.get(), log.data(), static_cast<std::int32_t>(log.size()));
        std::string fonts;
        for (std::size_t at = log.find("selectfont"); at != std::string::npos;
             at = log.find("selectfont", at + 1))
            fonts += log.substr(at, log.find('\n', at) - at) + ";";
        return fonts;
    };
    list->DeselectAll(kTrue, kFalse);
    EXPECT_EQ(fontsDrawn(), "selectfont Tahoma 10;");
    list->Select(0, kTrue, kFalse);
    EXPECT_EQ(fontsDrawn(), "selectfont Tahoma 7;");
    // A font the host does not know leaves the panels' own.
    setting->SetFontID(kTrue, 99);
    EXPECT_EQ(fontsDrawn(), "selectfont Tahoma 8;");
}

// The rows of every layout as PNG: a valid file, the rows' pitch, the eye
// column's colour, and the eye icon nowhere (the rows are not in a list, so
// their eyes keep the blank icon 1515).
const char* const kReadRows = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
pitch = int(sys.argv[2])
print(image.size[0], image.size[1] // 3, image.size[1] % 3, image.getpixel((23, pitch // 2)))
)";

TEST_F(StateRows, EveryLayoutsRowsSaveAsPNGThatOutsideToolsRead) {
    const testing_support::TempDir folder(L"state-rows");
    for (const Layout& layout : kLayouts) {
        const auto port = drawRows(layout);
        const auto file = folder / (L"rows-" + std::to_wstring(layout.view) + L".png");
        ASSERT_TRUE(LintelSaveBitmapPortPNG(port.get(), file.c_str())) << layout.view;
        const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        const auto read = testing_support::runPython(
            kReadRows, {testing_support::hostPath(file), std::to_string(static_cast<int>(layout.pitch))});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        EXPECT_EQ(read.output, "207 " + std::to_string(static_cast<int>(layout.pitch)) + " 0 (242, 242, 242)\n")
            << layout.view;
    }
}

}  // namespace
