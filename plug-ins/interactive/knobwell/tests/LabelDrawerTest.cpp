// The label drawer over a field item of the test's own class in the document:
// where the tag's white box lands on screen (judged against a python reading
// of the placement table, and found by PIL in the pixels GDI+ drew), the size
// thresholds, the drawing flags, and transforms no button should have.
#include "ButtonsDocumentFixture.h"
#include "hostdoc/Geometry.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/IDataBase.h"
#include "lintel/IFormFieldLabels.h"
#include "lintel/IHierarchy.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/inspect/DrawingControl.h"
#include "lintel/inspect/ModelControl.h"
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "trellis/inspect/ScreenDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace knobwell_testing;

constexpr ClassID kLabelDrawerClass{0x14501};
constexpr std::int32_t kScreenFlags = kDrawAdornments;

// What the test's field item answers.
struct FieldItem {
    TSRect box{0, 0, 160, 100};
    TSMatrix matrix;
    std::uint32_t icon = 1525;  // a picture of Knobwell's own
    bool quietOutline = false;
};
FieldItem item;

class TestHierarchy final : public CTSUnknown<IHierarchy> {
public:
    using CTSUnknown::CTSUnknown;
    UID GetParentUID() const override { return kInvalidUID; }
    std::int32_t GetChildCount() const override { return 0; }
    UID GetChildUID(std::int32_t) const override { return kInvalidUID; }
    UID GetSpreadLayerUID() const override { return kInvalidUID; }
};

class TestGeometry final : public CTSUnknown<IGeometry> {
public:
    using CTSUnknown::CTSUnknown;
    TSRect GetBounds(std::int32_t) const override { return item.box; }
    TSRect GetBoundingBox(const TSMatrix&) const override { return item.box; }
    std::int32_t GetOutline(TSPathSegment*, std::int32_t) const override { return 0; }
};

class TestTransform final : public CTSUnknown<ITransform> {
public:
    using CTSUnknown::CTSUnknown;
    TSMatrix InnerToParentMatrix() const override { return item.matrix; }
    TSMatrix InnerToSpreadMatrix() const override { return item.matrix; }
    TSMatrix InnerToPasteboardMatrix() const override { return item.matrix; }
    bool16 GetBoundingBoxThroughPasteboard(TSRect*, const TSMatrix&, std::int32_t) const override {
        return kFalse;
    }
};

// The outline as a stroked rectangle, so the log shows whether it was drawn.
class TestHighlighter final : public CTSUnknown<IItemHighlighter> {
public:
    using CTSUnknown::CTSUnknown;
    void DrawHighlight(IGraphicsData* data, std::int32_t) override {
        IGraphicsPort* port = data->GetGraphicsPort();
        port->rectpath(item.box.left, item.box.top, item.box.right - item.box.left,
                       item.box.bottom - item.box.top);
        port->stroke();
    }
};

class TestSuppression final : public CTSUnknown<IHighlightSuppression> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsHighlightSuppressed() override { return item.quietOutline ? kTrue : kFalse; }
};

class TestKindIcon final : public CTSUnknown<IFieldKindIcon> {
public:
    using CTSUnknown::CTSUnknown;
    std::uint32_t GetIconResource(PluginID* plugin) override {
        *plugin = PluginID(0x14601);
        return item.icon;
    }
};

constexpr ClassID kFieldItemClass{0xFE7701};

template <class T>
bool registerPart(std::uint32_t id) {
    using Callbacks = ImplementationCallbacks<T>;
    return LintelRegisterModelImplementation(id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size,
                                             nullptr) == 1;
}

// The device matrix of the view: zoom, then the scroll.
TSMatrix viewMatrix(double zoom) { return {zoom, 0, 0, zoom, 40, 30}; }

// Maps by `first`, then by `then`.
TSMatrix compose(const TSMatrix& first, const TSMatrix& then) {
    const hostdoc::Matrix m = hostdoc::concat({first.a, first.b, first.c, first.d, first.tx, first.ty},
                                              {then.a, then.b, then.c, then.d, then.tx, then.ty});
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

TSMatrix itemMatrix(double degrees, double xScale, double yScale) {
    const double r = degrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
    return {xScale * c, xScale * s, -yScale * s, yScale * c, 200, 150};
}

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct LabelDrawer : ButtonsDocument {
    void SetUp() override {
        ButtonsDocument::SetUp();
        item = FieldItem{};
        ASSERT_TRUE(registerPart<TestHierarchy>(0xFE7701) && registerPart<TestGeometry>(0xFE7702) &&
                    registerPart<TestTransform>(0xFE7703) && registerPart<TestHighlighter>(0xFE7704) &&
                    registerPart<TestSuppression>(0xFE7705) && registerPart<TestKindIcon>(0xFE7706));
        const std::uint32_t pairs[] = {kHierarchyIID.Get(),
                                       0xFE7701,
                                       kGeometryIID.Get(),
                                       0xFE7702,
                                       kPasteboardTransformIID.Get(),
                                       0xFE7703,
                                       IItemHighlighter::kDefaultIID.Get(),
                                       0xFE7704,
                                       IHighlightSuppression::kDefaultIID.Get(),
                                       0xFE7705,
                                       IFieldKindIcon::kDefaultIID.Get(),
                                       0xFE7706};
        ASSERT_EQ(LintelDefineModelClass(kFieldItemClass.Get(), 0, pairs, 6), 1);
        field = InterfacePtr<ITSUnknown>(CreateObject(document.database, kFieldItemClass, kHierarchyIID));
        drawer = InterfacePtr<IFormFieldLabelDrawer>(static_cast<IFormFieldLabelDrawer*>(
            CreateObject(kLabelDrawerClass, IFormFieldLabelDrawer::kDefaultIID)));
        ASSERT_TRUE(field && drawer);
    }
    void TearDown() override {
        TrellisSetOutputPortAnswer(0);
        field = {};
        drawer = {};
        ButtonsDocument::TearDown();
    }

    // Draws the item through a recording port over `inner` with the view at
    // that zoom (or with no raster port), the port mapping the item's own
    // coordinates to the device as the host sets it; answers the port's log.
    std::string draw(IGraphicsPort* inner, double zoom, std::int32_t flags = kScreenFlags, bool raster = true,
                     std::vector<std::int32_t>* modes = nullptr, bool mapped = true) {
        const TSMatrix view = raster ? viewMatrix(zoom) : TSMatrix{};
        inner->setmatrix(mapped ? compose(item.matrix, view) : TSMatrix{});
        const InterfacePtr<IGraphicsPort> port(LintelNewRecordingPort(inner));
        const InterfacePtr<IGraphicsData> data(TrellisNewGraphicsData(port.get(), raster ? &view : nullptr));
        drawer->Draw(drawn ? drawn : field.get(), nullptr, data.get(), flags);
        if (modes) {
            modes->resize(8);
            modes->resize(
                static_cast<std::size_t>(std::max(0, TrellisRasterModesSet(data.get(), modes->data(), 8))));
        }
        const std::int32_t length = LintelRecordingPortLog(port.get(), nullptr, 0);
        std::string log(static_cast<std::size_t>(length) + 1, '\0');
        LintelRecordingPortLog(port.get(), log.data(), length + 1);
        log.resize(static_cast<std::size_t>(length));
        return log;
    }
    std::string draw(double zoom, std::int32_t flags = kScreenFlags) {
        const InterfacePtr<IGraphicsPort> bitmap(LintelNewBitmapPort(8, 8));
        return draw(bitmap.get(), zoom, flags);
    }

    InterfacePtr<ITSUnknown> field;
    InterfacePtr<IFormFieldLabelDrawer> drawer;
    ITSUnknown* drawn = nullptr;  // another item to draw than the test's field
};

bool logHas(const std::string& log, const std::string& operation) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(operation, 0) == 0) return true;
    return false;
}

// The device box of the tag's white box: the points of its path.
Box tagBox(const std::string& log) {
    Box box{1e300, 1e300, -1e300, -1e300};
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("moveto", 0) != 0 && line.rfind("lineto", 0) != 0) continue;
        std::istringstream device(line.substr(line.find("->") + 2));
        double x = 0, y = 0;
        device >> x >> y;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    return box;
}

struct Placement {
    const char* what;
    double degrees, xScale, yScale, zoom;
};

const Placement kPlacements[] = {
    {"upright", 0, 1, 1, 1},
    {"upright, zoom 0.5", 0, 1, 1, 0.5},
    {"upright, zoom 2", 0, 1, 1, 2},
    {"a quarter", 90, 1, 1, 1},
    {"half a turn", 180, 1, 1, 1},
    {"half a turn, zoom 2", 180, 1, 1, 2},
    {"a quarter back", -90, 1, 1, 1},
    {"flipped", 0, 1, -1, 1},
    {"flipped, zoom 0.5", 0, 1, -1, 0.5},
    {"flipped and turned", 180, 1, -1, 2},
};

// The placement table read by python: the tag's white box on screen for each
// placement of the item and view, one line of four reals each.
const char* kExpectedBoxes = R"(
import math, sys
box = (0.0, 0.0, 160.0, 100.0)
def apply(m, p):
    a, b, c, d, tx, ty = m
    return (a * p[0] + c * p[1] + tx, b * p[0] + d * p[1] + ty)
for line in open(sys.argv[1]):
    degrees, sx, sy, zoom = map(float, line.split())
    r = math.radians(degrees)
    item = (sx * math.cos(r), sx * math.sin(r), -sy * math.sin(r), sy * math.cos(r), 200.0, 150.0)
    view = (zoom, 0.0, 0.0, zoom, 40.0, 30.0)
    angle = math.degrees(math.atan2(item[1], item[0]))
    xs = math.hypot(item[0], item[1])
    ys = (item[0] * item[3] - item[1] * item[2]) / xs
    aspect = abs(ys / xs)
    left, top, right, bottom = box
    dx, dy = 1.5 * 20 / zoom, 1.5 * 16 / zoom
    upright = -90 <= angle <= 90 or angle >= 270
    if ys >= 0 and upright:
        anchor, orient = (right - dx, bottom - dy), (1, 0, 0, 1)
    elif ys >= 0:
        anchor, orient = (left + dx, top + dy), (-1, 0, 0, -1)
    elif upright:
        anchor, orient = (right - dx, top + dy), (1, 0, 0, -1)
    else:
        anchor, orient = (left + dx, bottom - dy), (-1, 0, 0, 1)
    points = []
    for p in [(2, 3), (24, 3), (24, 21), (2, 21)]:
        p = (orient[0] * p[0] + orient[2] * p[1], orient[1] * p[0] + orient[3] * p[1])
        p = (p[0] / zoom, p[1] / (zoom * aspect))
        p = (p[0] + anchor[0], p[1] + anchor[1])
        points.append(apply(view, apply(item, p)))
    xs_ = [p[0] for p in points]
    ys_ = [p[1] for p in points]
    print("%.6f %.6f %.6f %.6f" % (min(xs_), min(ys_), max(xs_), max(ys_)))
)";

std::vector<Box> readExpectedBoxes() {
    const testing_support::TempDir folder(L"label-tag");
    std::string lines;
    for (const Placement& p : kPlacements)
        lines += std::to_string(p.degrees) + " " + std::to_string(p.xScale) + " " + std::to_string(p.yScale) +
                 " " + std::to_string(p.zoom) + "\n";
    const auto file = folder.path() / L"placements.txt";
    testing_support::writeFileBytes(file, lines);
    const auto result = testing_support::runPython(kExpectedBoxes, {testing_support::hostPath(file)});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<Box> boxes;
    std::istringstream read(result.output);
    for (Box box; read >> box.left >> box.top >> box.right >> box.bottom;) boxes.push_back(box);
    return boxes;
}

// Read once for the program: the table and its reading never change.
const std::vector<Box>& expectedBoxes() {
    static const std::vector<Box> boxes = readExpectedBoxes();
    return boxes;
}

void expectNear(const Box& got, const Box& expected, double tolerance, const char* what) {
    EXPECT_NEAR(got.left, expected.left, tolerance) << what;
    EXPECT_NEAR(got.top, expected.top, tolerance) << what;
    EXPECT_NEAR(got.right, expected.right, tolerance) << what;
    EXPECT_NEAR(got.bottom, expected.bottom, tolerance) << what;
}

TEST_F(LabelDrawer, TheTagsBoxLandsWhereThePlacementTableSays) {
    const std::vector<Box>& expected = expectedBoxes();
    ASSERT_EQ(expected.size(), std::size(kPlacements));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Placement& p = kPlacements[i];
        item.matrix = itemMatrix(p.degrees, p.xScale, p.yScale);
        expectNear(tagBox(draw(p.zoom)), expected[i], 1e-6, p.what);
    }
    // Upright at any zoom: 28 to 6 units in from the right edge, 21 to 3 up from the bottom.
    for (const double zoom : {0.5, 1.0, 2.0}) {
        item.matrix = itemMatrix(0, 1, 1);
        const double right = 40 + zoom * 360, bottom = 30 + zoom * 250;
        expectNear(tagBox(draw(zoom)), {right - 28, bottom - 21, right - 6, bottom - 3}, 1e-6, "upright");
    }
}

TEST_F(LabelDrawer, TheTagsWhiteBoxIsInThePixelsDrawn) {
    const testing_support::TempDir folder(L"label-pixels");
    const std::vector<Box>& expected = expectedBoxes();
    ASSERT_EQ(expected.size(), std::size(kPlacements));
    const std::size_t kDrawn[] = {0, 4, 9};
    std::vector<std::string> pictures;
    for (const std::size_t i : kDrawn) {
        const Placement& p = kPlacements[i];
        item.matrix = itemMatrix(p.degrees, p.xScale, p.yScale);
        const InterfacePtr<IGraphicsPort> bitmap(LintelNewBitmapPort(900, 700));
        bitmap->setrgbcolor(0, 0, 0);
        bitmap->rectfill(0, 0, 900, 700);
        draw(bitmap.get(), p.zoom);
        const auto png = folder.path() / (L"tag" + std::to_wstring(i) + L".png");
        ASSERT_EQ(LintelSaveBitmapPortPNG(bitmap.get(), png.c_str()), 1);
        pictures.push_back(testing_support::hostPath(png));
    }
    // The box is white at the adornment's opacity over black; the icon and
    // the outline are black, so the light pixels are the box. One run reads
    // every picture, a line each.
    const auto found = testing_support::runPython(R"(
import sys
from PIL import Image
for path in sys.argv[1:]:
    image = Image.open(path).convert("L")
    print(*image.point(lambda v: 255 if v > 120 else 0).getbbox())
)",
                                                  pictures);
    ASSERT_EQ(found.exitCode, 0) << found.output;
    std::istringstream lines(found.output);
    for (const std::size_t i : kDrawn) {
        Box box;
        ASSERT_TRUE(lines >> box.left >> box.top >> box.right >> box.bottom) << found.output;
        expectNear(box, expected[i], 1.01, kPlacements[i].what);
    }
}

// Below 10 screen units on a side nothing is drawn; up to 50 by 24 the outline
// but no tag; above, both.
TEST_F(LabelDrawer, SmallButtonsShowLessAtTheThresholds) {
    const struct {
        double width, height, zoom;
        bool outline, tag;
    } cases[] = {
        {9.9, 60, 1, false, false},  {100, 9.9, 1, false, false}, {19.8, 60, 0.5, false, false},
        {10, 10, 1, true, false},    {50, 60, 1, true, false},    {60, 24, 1, true, false},
        {50.5, 24.5, 1, true, true}, {26, 13, 2, true, true},     {100, 60, 1, true, true},
    };
    for (const auto& c : cases) {
        item.box = {0, 0, c.width, c.height};
        const std::string log = draw(c.zoom);
        EXPECT_EQ(logHas(log, "stroke"), c.outline) << c.width << " x " << c.height << " at " << c.zoom;
        EXPECT_EQ(logHas(log, "fill"), c.tag) << c.width << " x " << c.height << " at " << c.zoom;
        EXPECT_EQ(logHas(log, "image"), c.tag) << c.width << " x " << c.height << " at " << c.zoom;
    }
}

TEST_F(LabelDrawer, OnlyScreenDrawingOfAFieldInADocumentIsAdorned) {
    const struct {
        const char* what;
        std::int32_t flags;
        bool outputPort;
        bool drawn;
    } cases[] = {
        {"screen", kDrawAdornments, false, true},
        {"adornments not asked", 0, false, false},
        {"printing", kDrawAdornments | kDrawPrinting, false, false},
        {"preview", kDrawAdornments | kDrawForPreview, false, false},
        {"an output port", kDrawAdornments, true, false},
    };
    for (const auto& c : cases) {
        TrellisSetOutputPortAnswer(c.outputPort ? 1 : 0);
        EXPECT_EQ(draw(1, c.flags).empty(), !c.drawn) << c.what;
    }
    TrellisSetOutputPortAnswer(0);

    // A field outside any document, and no graphics data at all.
    const InterfacePtr<ITSUnknown> loose(CreateObject(kFieldItemClass, kHierarchyIID));
    ASSERT_TRUE(loose);
    const InterfacePtr<IGraphicsPort> bitmap(LintelNewBitmapPort(8, 8));
    const InterfacePtr<IGraphicsPort> port(LintelNewRecordingPort(bitmap.get()));
    const InterfacePtr<IGraphicsData> data(TrellisNewGraphicsData(port.get(), nullptr));
    drawer->Draw(loose.get(), nullptr, data.get(), kScreenFlags);
    drawer->Draw(field.get(), nullptr, nullptr, kScreenFlags);
    drawer->Draw(nullptr, nullptr, data.get(), kScreenFlags);
    EXPECT_EQ(LintelRecordingPortLog(port.get(), nullptr, 0), 0);
}

// The raster port draws the adornment in mode 3 and gets its mode back; the
// outline and the tag are drawn at 0.6 opacity in black, the port's state put
// back whole. A quiet outline is left out, a field kind without an icon has
// no tag, and without a raster port the zoom is 1.
TEST_F(LabelDrawer, TheAdornmentKeepsThePortAsItFoundIt) {
    const InterfacePtr<IGraphicsPort> bitmap(LintelNewBitmapPort(8, 8));
    std::vector<std::int32_t> modes;
    const std::string log = draw(bitmap.get(), 1, kScreenFlags, true, &modes);
    EXPECT_EQ(modes, (std::vector<std::int32_t>{3, 0}));
    EXPECT_TRUE(logHas(log, "setopacity 0.6 0")) << log;
    EXPECT_TRUE(logHas(log, "setrgbcolor 0 0 0")) << log;
    EXPECT_TRUE(logHas(log, "setrgbcolor 1 1 1")) << log;
    EXPECT_EQ(bitmap->gsavedepth(), 0);

    item.quietOutline = true;
    EXPECT_FALSE(logHas(draw(1), "stroke"));
    item.icon = 0;
    EXPECT_FALSE(logHas(draw(1), "fill"));

    item = FieldItem{};
    const Box withoutRaster = tagBox(draw(bitmap.get(), 3, kScreenFlags, false));
    expectNear(withoutRaster, {160 - 28, 100 - 21, 160 - 6, 100 - 3}, 1e-6, "zoom 1 without a raster port");
}

// A button of the document shows its own outline, traced where the button
// lies, and the tag of its kind inside it.
TEST_F(LabelDrawer, ADocumentsButtonShowsItsOutline) {
    const InterfacePtr<ITSUnknown> button(document.database->Instantiate(document.uid(kGo), kHierarchyIID));
    const InterfacePtr<ITransform> transform(button, kPasteboardTransformIID);
    ASSERT_TRUE(button && transform);
    item.matrix = transform->InnerToPasteboardMatrix();
    drawn = button.get();
    const std::string log = draw(2);
    EXPECT_TRUE(logHas(log, "stroke")) << log;
    EXPECT_TRUE(logHas(log, "fill")) << log;
    const TSRect bounds = InterfacePtr<IGeometry>(button, kGeometryIID)->GetBounds(kPasteboardBounds);
    expectNear(tagBox(log),
               {40 + 2 * bounds.left, 30 + 2 * bounds.top, 40 + 2 * bounds.right, 30 + 2 * bounds.bottom},
               1e-6, "the button's outline");
}

// Zero, negative and huge scales, every whole degree (every tenth of one under
// `scripts/test --long`), zooms from 0.01 to 100: nothing crashes and no real
// that is not a number reaches the port.
TEST_F(LabelDrawer, ExtremeTransformsNeverReachThePortAsNonNumbers) {
    const InterfacePtr<IGraphicsPort> bitmap(LintelNewBitmapPort(8, 8));
    const struct {
        double x, y;
    } scales[] = {{0, 1},   {1, 0},      {0, 0},     {-1, 1},        {1, -1},
                  {-2, -3}, {1e-300, 1}, {1, 1e300}, {1e300, -1e300}};
    const double zooms[] = {0.01, 1, 100, 0, -1, 1e308};
    std::size_t drawn = 0;
    const int kStepsPerDegree = testing_support::testDepth(1, 10);
    for (int step = 0; step < 360 * kStepsPerDegree; ++step) {
        const double degrees = static_cast<double>(step) / kStepsPerDegree;
        for (const auto& scale : scales) {
            item.matrix = itemMatrix(degrees, scale.x, scale.y);
            for (const double zoom : zooms) {
                // The port maps nothing, so its log shows the drawer's own numbers.
                const std::string log = draw(bitmap.get(), zoom, kScreenFlags, true, nullptr, false);
                ASSERT_EQ(log.find("nan"), std::string::npos) << degrees << " " << scale.x << " " << scale.y;
                ASSERT_EQ(log.find("inf"), std::string::npos) << degrees << " " << scale.x << " " << scale.y;
                drawn += log.empty() ? 0 : 1;
            }
        }
    }
    EXPECT_GT(drawn, 0u);
    EXPECT_EQ(bitmap->gsavedepth(), 0);
}

}  // namespace
