// The Buttons panel's picture at each detail level, judged from outside:
// pngcheck accepts the file and PIL finds one state list's field where the
// lists lie, the same at every level, and none once every list is hidden; its
// labels and the chosen event show their texts.
#include "ButtonsDocumentFixture.h"
#include "ButtonsPanelFixture.h"
#include "support/HostTool.h"
#include "support/PictureText.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "trellis/IPanelDetailController.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace knobwell_testing;

// Counts the field-coloured pixels in the area of the state lists' container
// (5, 250 to 235, 370) and reads the colour at its middle, a line for each
// picture named.
const char* const kReadStateListArea = R"(
import sys
from PIL import Image
for path in sys.argv[1:]:
    image = Image.open(path).convert('RGB')
    field = sum(1 for x in range(5, 235) for y in range(250, 370) if image.getpixel((x, y)) == (255, 255, 255))
    print(field, image.getpixel((120, 310)))
)";

// The panel's pictures as a test takes them, judged together by one run of
// pngcheck and one of PIL rather than two host processes a picture.
class StateListAreas {
public:
    explicit StateListAreas(const ButtonsPanel& panel) : panel_(panel) {}
    void take(const std::wstring& name) {
        const auto file = folder_ / (name + L".png");
        const bool rendered = panel_.ui.Render(kButtonsPanel, file);
        EXPECT_TRUE(rendered) << "not rendered";
        taken_.push_back(rendered ? testing_support::hostPath(file) : std::string{});
    }
    // Each picture's line, in the order taken; "not rendered" for one that was not.
    std::vector<std::string> read() const {
        std::vector<std::string> rendered;
        for (const std::string& picture : taken_)
            if (!picture.empty()) rendered.push_back(picture);
        const auto checked = testing_support::pngcheckAll(rendered);
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        const auto read = testing_support::runPython(kReadStateListArea, rendered);
        EXPECT_EQ(read.exitCode, 0) << read.output;
        std::istringstream lines(read.output);
        std::vector<std::string> areas;
        for (const std::string& picture : taken_) {
            std::string line = "not rendered";
            if (!picture.empty() && std::getline(lines, line)) line += "\n";
            areas.push_back(line);
        }
        return areas;
    }

private:
    const ButtonsPanel& panel_;
    const testing_support::TempDir folder_{L"buttons-panel-levels"};
    std::vector<std::string> taken_;
};

TEST_F(ButtonsPanel, EachDetailLevelsPictureShowsOneStateList) {
    const auto detail = widget<IPanelDetailController>(kPanelWidget);
    ASSERT_TRUE(detail);
    StateListAreas pictures(*this);
    pictures.take(L"level0");
    for (const std::int32_t level : {1, 2, 3}) {
        detail->ShowDetailLevel(level);
        pictures.take(L"level" + std::to_wstring(level));
    }
    for (const WidgetID list : {0x14666, 0x14667, 0x14668, 0x14669}) widget<IControlView>(list)->Hide();
    pictures.take(L"none");
    const std::vector<std::string> areas = pictures.read();
    ASSERT_EQ(areas.size(), 5u);
    const std::string& levelZero = areas[0];
    ASSERT_NE(levelZero.find("(255, 255, 255)"), std::string::npos) << levelZero;
    for (const std::int32_t level : {1, 2, 3}) EXPECT_EQ(areas[static_cast<std::size_t>(level)], levelZero) << level;
    EXPECT_EQ(areas[4], "0 (236, 233, 216)\n");
}

// With a button selected: the labels and the event the drop-down chose (its
// field left of the arrow) read in the picture, at the layout's frames.
TEST_F(ButtonsDocument, ThePicturesLabelsAndChosenEventShowTheirTexts) {
    select({kGo});
    const testing_support::TempDir folder(L"buttons-panel-labels");
    const auto file = folder / L"labels.png";
    ASSERT_TRUE(ui.Render(kButtonsPanel, file));
    const auto read = testing_support::areasWithoutText(file, {{"Name:", 5, 5, 45, 23},
                                                               {"Event:", 5, 30, 45, 48},
                                                               {"Actions:", 5, 55, 45, 73},
                                                               {"State Appearance", 5, 230, 235, 246},
                                                               {"event chosen", 53, 32, 218, 46}});
    EXPECT_EQ(read.exitCode, 0) << read.output;
}

// With the host's art, whose waste bin Delete State shows.
struct ButtonsDocumentWithHostArt : ButtonsDocument {
    std::vector<const wchar_t*> morePlugIns() const override { return {L"HostArt.dll"}; }
};

// The bottom bar's buttons, where the panel has them now: each one's whole
// frame lies inside the picture (its last row too) and shows its icon, the
// disabled Delete State's dimmed one as well.
TEST_F(ButtonsDocumentWithHostArt, TheBottomBarsButtonsLieWholeInsideThePicture) {
    constexpr WidgetID kBottomBar = 0x14670, kDeleteState = 0x14664;
    select({kGo});
    const TSRect bar = widget<IControlView>(kBottomBar)->GetFrame();
    std::vector<testing_support::PictureArea> areas;
    for (const auto& [name, id] : {std::pair{"Convert to Button", kConvertToButton}, {"Delete State", kDeleteState}}) {
        const TSRect frame = widget<IControlView>(id)->GetFrame();
        areas.push_back({name, static_cast<int>(bar.left + frame.left), static_cast<int>(bar.top + frame.top),
                         static_cast<int>(bar.left + frame.right), static_cast<int>(bar.top + frame.bottom)});
    }
    const testing_support::TempDir folder(L"buttons-panel-bar");
    const auto file = folder / L"bar.png";
    ASSERT_TRUE(ui.Render(kButtonsPanel, file));
    const auto read = testing_support::areasWithoutText(file, areas);
    EXPECT_EQ(read.exitCode, 0) << read.output;
}

}  // namespace
