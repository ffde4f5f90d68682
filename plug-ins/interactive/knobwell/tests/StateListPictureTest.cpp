// The Buttons panel's state list as the panel paints it, in each of its four
// layouts, judged from the PNG by pngcheck and PIL: every row's eye shows on
// the required state and on enabled optional states only, every row's name
// stays within the room its row leaves it, the selected row, the active
// state's, shows the highlighted look, and each thumbnail sits centred in its
// box: a preview across the box's width, the checkerboard of a state without
// one a square.
#include "StateListFixture.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelDetailController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace knobwell_testing;

// Where the panel's window shows the state list, and the rows' cells.
constexpr int kListLeft = 5, kListTop = 250, kListHeight = 120;
constexpr int kRowWidth = 207, kNameLeft = 25, kNameWidth = 165, kEyeLeft = 3, kEyeRight = 22;
constexpr int kThumbnailLeft = 28;

struct ListLayout {
    std::int32_t detailLevel;
    int pitch;
    int thumbnail;  // the thumbnail cell's width, t
};
constexpr ListLayout kListLayouts[] = {{0, 12, 0}, {1, 39, 40}, {2, 49, 50}, {3, 59, 60}};

// A row as the picture shows it: the eye cell's pixels of the open eye's ink,
// full or dimmed where the eye is disabled, the name area's ground, the eye column's colour, the horizontal extent of the
// name's ink (-1 without ink), the ink's colour farthest from the ground, and
// the first and last columns and rows of the thumbnail cell's pixels that
// differ from the ground (-1 without a thumbnail cell or anything in it).
struct RowLook {
    int eyeInk = -1;
    std::string ground, column;
    int inkLeft = -1, inkRight = -1;
    std::string ink;
    int thumbnailLeft = -1, thumbnailTop = -1, thumbnailRight = -1, thumbnailBottom = -1;
};

const char* const kReadRows = R"(
import sys
from PIL import Image
name_left, row_width, eye_left, eye_right, thumbnail_left = map(int, sys.argv[1:6])
# The open eye's outline and iris, which the blank icon lacks.
eye_ink = {(0, 0, 0), (70, 90, 140)}
def text(c): return '%d,%d,%d' % c
for spec in sys.argv[6:]:
    path, left, top, pitch, t = spec.rsplit(':', 4)
    image = Image.open(path).convert('RGB')
    left, top, pitch, t = int(left), int(top), int(pitch), int(t)
    eye_top, eye_bottom = ((pitch - 19) // 2, (pitch - 19) // 2 + 19) if t else (0, pitch)
    px = lambda x, y: image.getpixel((left + x, top + y))
    column = px(eye_right + 1, pitch // 2)
    # A disabled eye (the normal state's of a button) draws at a third of its
    # opacity over the button's face, the eye cell's commonest colour.
    cell = [px(x, y) for x in range(eye_left, eye_right) for y in range(eye_top, eye_bottom)]
    face = max(set(cell), key=cell.count)
    dimmed = [tuple((c * 85 + g * 170) / 255 for c, g in zip(ink, face)) for ink in eye_ink]
    near = lambda p: any(max(abs(a - b) for a, b in zip(p, c)) <= 3 for c in dimmed)
    eye = sum(1 for p in cell if p in eye_ink or near(p))
    ground = px(row_width - 5, pitch // 2)
    far = lambda c: max(abs(a - b) for a, b in zip(c, ground))
    inked = [(x, y) for x in range(name_left + t + 2, row_width) for y in range(pitch) if far(px(x, y)) > 100]
    if inked:
        xs = [x for x, _ in inked]
        ink = max((px(x, y) for x, y in inked), key=far)
        name = '%d %d %s' % (min(xs), max(xs), text(ink))
    else:
        name = '-1 -1 -'
    # A check at 0.9 of the ground stands 25 off it; antialiasing less.
    drawn = [(x, y) for x in range(thumbnail_left, thumbnail_left + t) for y in range(pitch) if far(px(x, y)) > 12]
    if drawn:
        xs, ys = [x for x, _ in drawn], [y for _, y in drawn]
        thumbnail = '%d %d %d %d' % (min(xs), min(ys), max(xs), max(ys))
    else:
        thumbnail = '-1 -1 -1 -1'
    print(eye, text(ground), text(column), name, thumbnail)
)";

struct StateListPicture : StateList {
    void showLayout(const ListLayout& layout) {
        const auto detail = widget<IPanelDetailController>(kPanelWidget);
        ASSERT_TRUE(detail);
        detail->ShowDetailLevel(layout.detailLevel);
        harness::Ui::RunMessages();
    }

    // Pictures of the panel showing every row of its list in the layout
    // whole (scrolled to it where the list is too short for all), one per
    // scroll position; each row's place in them is kept for `readRows`.
    void renderRows(const ListLayout& layout) {
        showLayout(layout);
        const auto list = ui.FindWidget(kButtonsPanel, shownList());
        const InterfacePtr<IListBoxController> scrolling(list.get(), IListBoxController::kDefaultIID);
        ASSERT_TRUE(scrolling);
        std::int32_t renderedAt = -1;
        for (std::int32_t row = 0; row < rowCount(); ++row) {
            harness::Ui::ScrollRowIntoView(list.get(), row);
            harness::Ui::RunMessages();
            const std::int32_t scrolled = scrolling->GetScrollRow();
            const int top = kListTop + (row - scrolled) * layout.pitch;
            ASSERT_TRUE(top >= kListTop && top + layout.pitch <= kListTop + kListHeight) << row;
            if (scrolled != renderedAt) {
                const auto file = folder_ / (L"picture" + std::to_wstring(pictures_.size()) + L".png");
                ASSERT_TRUE(ui.Render(kButtonsPanel, file));
                pictures_.push_back(testing_support::hostPath(file));
                renderedAt = scrolled;
            }
            rows_.push_back(pictures_.back() + ":" + std::to_string(kListLeft) + ":" + std::to_string(top) + ":" +
                            std::to_string(layout.pitch) + ":" + std::to_string(layout.thumbnail));
        }
        scrolling->SetScrollRow(0);
        harness::Ui::RunMessages();
    }

    // The rows rendered since the last call, in order, after pngcheck
    // accepted every picture.
    std::vector<RowLook> readRows() {
        std::string pngcheck = "pngcheck -q";
        for (const auto& picture : pictures_) pngcheck += " " + picture;
        const auto checked = testing_support::runHostTool(pngcheck);
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        std::vector<std::string> arguments;
        for (const int value : {kNameLeft, kRowWidth, kEyeLeft, kEyeRight, kThumbnailLeft}) arguments.push_back(std::to_string(value));
        arguments.insert(arguments.end(), rows_.begin(), rows_.end());
        const auto read = testing_support::runPython(kReadRows, arguments);
        EXPECT_EQ(read.exitCode, 0) << read.output;
        std::vector<RowLook> looks;
        std::istringstream lines(read.output);
        for (RowLook look; lines >> look.eyeInk >> look.ground >> look.column >> look.inkLeft >> look.inkRight >>
                           look.ink >> look.thumbnailLeft >> look.thumbnailTop >> look.thumbnailRight >>
                           look.thumbnailBottom;)
            looks.push_back(look);
        pictures_.clear();
        rows_.clear();
        return looks;
    }

    // The rule the eyes follow, read from the model: shown on the required
    // state and on optional states that exist and are enabled, while the
    // selection's states can be edited.
    bool eyeShown(std::int32_t state) const {
        const auto suite = states();
        bool16 enabled = kFalse;
        return suite && suite->CanEditStates() &&
               (state == 0 || (suite->HasState(state) && suite->GetStateEnabled(state, &enabled) && enabled));
    }

private:
    testing_support::TempDir folder_{L"state-list-pictures"};
    std::vector<std::string> pictures_, rows_;
};

void setEnabled(IButtonStateSuite* states, std::int32_t state, bool on) {
    const bool16 flag = on ? kTrue : kFalse;
    states->SetStateEnabled(state, state, &flag);
}

TEST_F(StateListPicture, EveryRowsEyeShowsOnTheRequiredAndEnabledOptionalStatesOnly) {
    const struct {
        const char* what;
        std::vector<std::uint32_t> selection;
        std::function<void(IButtonStateSuite*)> change;
    } cases[] = {
        {"a plain item", {kPlain}, nullptr},
        {"rollover off, no click", {kGo}, nullptr},
        {"rollover on, click off",
         {kGo},
         [](IButtonStateSuite* s) {
             setEnabled(s, 1, true);
             s->AddState(2);
             setEnabled(s, 2, false);
         }},
        {"rollover off, click on",
         {kGo},
         [](IButtonStateSuite* s) {
             s->AddState(2);
             setEnabled(s, 2, true);
         }},
    };
    for (const auto& c : cases) {
        select(c.selection);
        if (c.change) {
            const auto suite = states();
            ASSERT_TRUE(suite) << c.what;
            c.change(suite.get());
            harness::Ui::RunMessages();
        }
        for (const ListLayout& layout : kListLayouts) {
            ASSERT_NO_FATAL_FAILURE(renderRows(layout)) << c.what;
            ASSERT_EQ(rowCount(), 3) << c.what;
        }
        const auto looks = readRows();
        ASSERT_EQ(looks.size(), 3 * std::size(kListLayouts)) << c.what;
        for (std::size_t n = 0; n < looks.size(); ++n) {
            const ListLayout& layout = kListLayouts[n / 3];
            const auto row = static_cast<std::int32_t>(n % 3);
            const auto where = std::string(c.what) + ", level " + std::to_string(layout.detailLevel) + ", row " +
                               std::to_string(row);
            EXPECT_EQ(looks[n].eyeInk > 0, eyeShown(row)) << where << ": " << looks[n].eyeInk;
            EXPECT_EQ(looks[n].column, "242,242,242") << where;
            // The name shows, starting t + 4 into its cell, and ends within
            // the cell's width less t less 33 from there.
            EXPECT_GE(looks[n].inkLeft, kNameLeft + layout.thumbnail + 4) << where;
            EXPECT_LE(looks[n].inkRight, kNameLeft + layout.thumbnail + 4 + (kNameWidth - layout.thumbnail - 33))
                << where;
        }
    }
}

TEST_F(StateListPicture, TheActiveStatesRowShowsTheHighlightedLook) {
    select({kGo});
    for (const std::int32_t active : {0, 1}) {
        ASSERT_TRUE(ui.ClickRow(kButtonsPanel, shownList(), active));
        harness::Ui::RunMessages();
        ASSERT_EQ(selectedRows(), std::vector<std::int32_t>{active});
        for (const ListLayout& layout : kListLayouts) ASSERT_NO_FATAL_FAILURE(renderRows(layout));
        const auto looks = readRows();
        ASSERT_EQ(looks.size(), 3 * std::size(kListLayouts)) << active;
        for (std::size_t n = 0; n < looks.size(); ++n) {
            const auto row = static_cast<std::int32_t>(n % 3);
            const auto where = "level " + std::to_string(kListLayouts[n / 3].detailLevel) + ", active " +
                               std::to_string(active) + ", row " + std::to_string(row);
            // The selection's ground and text behind and in the name; the
            // eye column keeps its colour either way.
            EXPECT_EQ(looks[n].ground, row == active ? "49,106,197" : "255,255,255") << where;
            EXPECT_EQ(looks[n].ink, row == active ? "255,255,255" : "0,0,0") << where;
            EXPECT_EQ(looks[n].column, "242,242,242") << where;
        }
    }
}

TEST_F(StateListPicture, EachThumbnailSitsCentredInItsBox) {
    // Layout 1210's thumbnail cell, 40 by 39 from x = 28, less 3 on each
    // side: the box, 34 by 33, from (31, 3) to (65, 36). A thumbnail's
    // outline is stroked on its rectangle's edges, so the last column and row
    // drawn are its right and bottom edges.
    constexpr int kBoxLeft = 31, kBoxTop = 3, kBoxRight = 65, kBoxBottom = 36;
    const struct {
        std::int32_t row;
        const char* what;
        int left, top, right, bottom;
    } cases[] = {
        // Go, 60 by 20, scaled to the box's width: 34 by 11 1/3 from
        // (31, 13.83), rounded to (31, 14) to (65, 25). The picture inside is
        // placed one unit in from that corner, so it reaches one further.
        {0, "Go's normal state", 31, 14, 66, 26},
        // The box less a twentieth on each side, 30.6 by 29.7, holds a
        // square 29.7 across, centred: (33.15, 4.65), rounded to (33, 5) to
        // (63, 35).
        {2, "the missing click state", 33, 5, 63, 35},
    };
    select({kGo});
    ASSERT_NO_FATAL_FAILURE(renderRows(kListLayouts[1]));
    const auto looks = readRows();
    ASSERT_EQ(looks.size(), 3u);
    for (const auto& c : cases) {
        const RowLook& look = looks[c.row];
        const auto where = std::string(c.what) + ": " + std::to_string(look.thumbnailLeft) + "," +
                           std::to_string(look.thumbnailTop) + " to " + std::to_string(look.thumbnailRight) + "," +
                           std::to_string(look.thumbnailBottom);
        EXPECT_NEAR(look.thumbnailLeft, c.left, 1) << where;
        EXPECT_NEAR(look.thumbnailTop, c.top, 1) << where;
        EXPECT_NEAR(look.thumbnailRight, c.right, 1) << where;
        EXPECT_NEAR(look.thumbnailBottom, c.bottom, 1) << where;
        // Centred in the box, to within the rounding of half a unit.
        EXPECT_LE(std::abs(look.thumbnailLeft + look.thumbnailRight - kBoxLeft - kBoxRight), 1) << where;
        EXPECT_LE(std::abs(look.thumbnailTop + look.thumbnailBottom - kBoxTop - kBoxBottom), 1) << where;
    }
    // The wide preview spans the box; the checkerboard is a square.
    EXPECT_EQ(looks[0].thumbnailLeft, kBoxLeft);
    EXPECT_GE(looks[0].thumbnailRight, kBoxRight);
    const RowLook& checks = looks[2];
    EXPECT_EQ(checks.thumbnailRight - checks.thumbnailLeft, checks.thumbnailBottom - checks.thumbnailTop);
}

}  // namespace
