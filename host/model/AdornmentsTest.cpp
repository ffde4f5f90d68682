// Page items' adornments: the add and remove commands with undo and what the
// items' subjects are told, the lists' order and objects, and the front layout
// view drawing items, then adornments in draw order, and what they invalidate.
#include "ModelRegistration.h"
#include "harness/DocumentBuilder.h"
#include "harness/Recorder.h"
#include "harness/Selection.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IAdornments.h"
#include "lintel/ICommand.h"
#include "lintel/IHierarchy.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/TSMatrixInfo.h"
#include "lintel/inspect/DrawingControl.h"
#include "lintel/inspect/LayoutViewPainting.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace model_testing {
namespace {

// Items at known places on page 10: a plain rectangle, a rectangle inside a
// group, one moved by its matrix, one of no size, one thrown far away.
constexpr const char* kDocument = R"({"hostdoc": 1,
  "spreads": [{"uid": 20, "pages": [10]}],
  "pages": [{"uid": 10, "bounds": [0, 0, 200, 150], "items": [
    {"uid": 1, "rect": [10, 20, 60, 50]},
    {"uid": 2, "group": "g", "items": [{"uid": 3, "rect": [100, 20, 140, 60]}]},
    {"uid": 4, "rect": [0, 0, 30, 20], "matrix": [1, 0, 0, 1, 20, 90]},
    {"uid": 5, "rect": [150, 100, 150, 100]},
    {"uid": 6, "rect": [0, 0, 10, 10], "matrix": [1e300, 0, 0, 1e300, 0, 0]}]}]})";

// Adornments of the test: each logs its draws, with the draw order it was given.
std::vector<std::string>& drawLog() {
    // One log shared by all the adornment classes below, so entries from different classes keep
    // the order of their draws. It outlives a single test, which is why SetUp clears it.
    static std::vector<std::string> log;
    return log;
}

// Order, priority and name are template arguments because registerPart takes a type and no values
// for its objects, so each variant must be a type of its own to be registered.
template <std::uint32_t Order, int Priority, char Name>
class LoggingAdornment final : public CAdornmentShape {
public:
    using CAdornmentShape::CAdornmentShape;
    std::uint32_t GetDrawOrderBits() override { return Order; }
    double GetPriority() override { return Priority; }
    void DrawAdornment(ITSUnknown* shape, std::uint32_t order, IGraphicsData* data, std::int32_t) override {
        IDataBase* database = GetDataBase(shape);
        // An entry reads name, UID and draw order in decimal, so kHigh drawn on an item of UID 7
        // gives "H:7:1024". A draw without a port adds ":noport" and so fails the comparison with
        // the expected log.
        drawLog().push_back(std::string(1, Name) + ":" + std::to_string(database ? database->GetUID(shape).Get() : 0) +
                            ":" + std::to_string(order) + (data && data->GetGraphicsPort() ? "" : ":noport"));
        // Left unbalanced on purpose: the view must restore what follows.
        if (data && data->GetGraphicsPort()) data->GetGraphicsPort()->gsave();
    }
    TSRect GetPaintedAdornmentBounds(ITSUnknown*, std::uint32_t, const TSRect& bounds) override { return bounds; }
};

using Low = LoggingAdornment<0x100, 5, 'L'>;
using LowFirst = LoggingAdornment<0x100, -1, 'F'>;
using High = LoggingAdornment<0x400, 0, 'H'>;
using TwoBits = LoggingAdornment<0x300, 0, 'T'>;
constexpr ClassID kLow{0xFF0F70}, kLowFirst{0xFF0F71}, kHigh{0xFF0F72}, kTwoBits{0xFF0F73};

template <class T>
bool defineTestAdornment(ClassID id, std::uint32_t implementation) {
    // One pair of interface and implementation, hence the count of 1 passed below, which must also
    // be the result. The && registers the implementation first and skips the class when that
    // fails.
    const std::uint32_t pairs[] = {kAdornmentShapeIID.Get(), implementation};
    return model::registerPart<T>(ImplementationID(implementation)) &&
           LintelDefineModelClass(id.Get(), 0, pairs, 1) == 1;
}

// Builds the document above for each test and keeps the front view it is painted in. Tests name
// items by the numbers in kDocument, and uid() turns these into the live UIDs the commands need.
class Adornments : public BuiltDocumentTest {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "adorned.json", document_, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
        view_.reset(harness::QueryUtility<ILayoutUtils>()->QueryFrontView());
        ASSERT_TRUE(view_);
        ASSERT_TRUE(defineTestAdornment<Low>(kLow, 0xFF0F70));
        ASSERT_TRUE(defineTestAdornment<LowFirst>(kLowFirst, 0xFF0F71));
        ASSERT_TRUE(defineTestAdornment<High>(kHigh, 0xFF0F72));
        ASSERT_TRUE(defineTestAdornment<TwoBits>(kTwoBits, 0xFF0F73));
        drawLog().clear();
    }
    void TearDown() override {
        view_.reset();
        BuiltDocumentTest::TearDown();
    }

    ErrorCode run(ClassID command, ClassID adornment, const std::vector<std::uint32_t>& described) {
        std::vector<UID> items;
        for (const std::uint32_t one : described) items.push_back(uid(one));
        return runOn(command, adornment, items);
    }
    ErrorCode runOn(ClassID command, ClassID adornment, const std::vector<UID>& items) {
        const InterfacePtr<ICommand> made(CmdUtils::CreateCommand(command));
        if (!made) return kFailure;
        InterfacePtr<IClassIDData>(made.get(), IClassIDData::kDefaultIID)->Set(adornment);
        made->SetItemList(items.data(), static_cast<std::int32_t>(items.size()));
        made->SetTarget(database());
        const ErrorCode result = CmdUtils::ProcessCommand(made.get());
        // A refused command sets the global error code, which would otherwise still be set when
        // the next command runs. The result was saved beforehand, so callers still see the
        // failure.
        TSSetGlobalErrorCode(kSuccess);
        return result;
    }
    InterfacePtr<IAdornmentList> list(std::uint32_t described) const { return query<IAdornmentList>(described); }
    std::vector<std::uint32_t> classes(std::uint32_t described) const {
        std::vector<std::uint32_t> out;
        const auto adornments = list(described);
        for (std::int32_t i = 0; adornments && i < adornments->CountAdornments(); ++i)
            out.push_back(adornments->GetAdornmentClass(i).Get());
        return out;
    }
    template <class I>
    InterfacePtr<I> onView() const {
        return InterfacePtr<I>(view_.get(), I::kDefaultIID);
    }
    std::uint32_t pixel(std::int32_t x, std::int32_t y) const {
        // Keeps the low 24 bits, the colour as 0xRRGGBB, so the top byte cannot disturb
        // comparisons with values such as 0xFFFFFF.
        return LintelBitmapPortPixel(onView<ILayoutViewPainter>()->GetPixels(), x, y) & 0xFFFFFF;
    }

    InterfacePtr<ITSUnknown> view_;
};

TEST_F(Adornments, AddingAndRemovingAClassChangesTheListsTellsTheItemsAndUndoes) {
    ASSERT_TRUE(list(1));
    // Listens to item 1 alone, so the notice item 3 gets from the same command is not counted.
    harness::ChangeRecorder heard(query<ITSUnknown>(1, kSubjectIID).get(), kAdornmentListIID);
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kHostAdornmentBoss, {1, 3}), kSuccess);
    EXPECT_EQ(classes(1), std::vector<std::uint32_t>{kHostAdornmentBoss.Get()});
    EXPECT_EQ(classes(3), std::vector<std::uint32_t>{kHostAdornmentBoss.Get()});
    EXPECT_TRUE(list(1)->HasAdornment(kHostAdornmentBoss, kAdornmentDrawOrderMask));
    // The marker's draw order is 0x200, so the mask 0x100 misses it although the item holds the
    // class.
    EXPECT_FALSE(list(1)->HasAdornment(kHostAdornmentBoss, 0x100));
    EXPECT_FALSE(list(4)->HasAdornment(kHostAdornmentBoss, kAdornmentDrawOrderMask));
    const harness::ObservedChange told{MessageID(kHostAdornmentBoss.Get()), kAdornmentListIID};
    EXPECT_EQ(heard.changes(), std::vector<harness::ObservedChange>{told});

    // Adding again changes nothing and tells nothing; removing tells again.
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kHostAdornmentBoss, {1}), kSuccess);
    EXPECT_EQ(heard.changes().size(), 1u);
    ASSERT_EQ(run(kRemoveAdornmentCmdBoss, kHostAdornmentBoss, {1, 4}), kSuccess);
    EXPECT_TRUE(classes(1).empty());
    EXPECT_EQ(classes(3).size(), 1u);
    EXPECT_EQ(heard.changes(), (std::vector<harness::ObservedChange>{told, told}));

    // Three commands ran, and undo counts commands rather than changes: the first undo reverts the
    // removal, the second the add that found the class already held, the third the first add.
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(classes(1), std::vector<std::uint32_t>{kHostAdornmentBoss.Get()});
    ASSERT_TRUE(session_->Undo());  // the add that changed nothing
    ASSERT_TRUE(session_->Undo());
    EXPECT_TRUE(classes(1).empty());
    EXPECT_TRUE(classes(3).empty());
    ASSERT_TRUE(session_->Redo());
    EXPECT_EQ(classes(3), std::vector<std::uint32_t>{kHostAdornmentBoss.Get()});
}

// The command checks its whole item list before it edits, so item 1 must stay bare even where it
// comes ahead of the bad UID.
TEST_F(Adornments, BadCommandsFailAndChangeNothing) {
    struct Case {
        const char* what;
        ClassID command, adornment;
        std::vector<UID> items;
    };
    // kRectangleBoss yields no adornment object, so its draw order stays 0. kTwoBits gives 0x300,
    // and 0x300 & 0x2FF leaves 0x200, which shows more than one bit. Both are refused.
    const Case cases[] = {
        {"no class", kAddAdornmentCmdBoss, kInvalidClass, {uid(1)}},
        {"a class without an adornment", kAddAdornmentCmdBoss, kRectangleBoss, {uid(1)}},
        {"an adornment of two draw orders", kAddAdornmentCmdBoss, kTwoBits, {uid(1)}},
        {"a page among the items", kAddAdornmentCmdBoss, kHostAdornmentBoss, {uid(1), uid(10)}},
        {"an unknown UID", kAddAdornmentCmdBoss, kHostAdornmentBoss, {uid(1), UID(0x7FFFFFF0)}},
        {"removing from a page", kRemoveAdornmentCmdBoss, kHostAdornmentBoss, {uid(10)}},
    };
    for (const Case& one : cases) {
        EXPECT_NE(runOn(one.command, one.adornment, one.items), kSuccess) << one.what;
        EXPECT_TRUE(classes(1).empty()) << one.what;
    }
    // No database to change.
    const InterfacePtr<ICommand> lost(CmdUtils::CreateCommand(kAddAdornmentCmdBoss));
    // No SetTarget follows, so the command finds no document store. This one bypasses run(), so
    // the error code is reset by hand below.
    InterfacePtr<IClassIDData>(lost.get(), IClassIDData::kDefaultIID)->Set(kHostAdornmentBoss);
    const UID one = uid(1);
    lost->SetItemList(&one, 1);
    EXPECT_NE(CmdUtils::ProcessCommand(lost.get()), kSuccess);
    TSSetGlobalErrorCode(kSuccess);
    // An empty list is no fault: nothing to do.
    EXPECT_EQ(run(kAddAdornmentCmdBoss, kHostAdornmentBoss, {}), kSuccess);
}

TEST_F(Adornments, ListsKeepDrawOrderAndOneObjectPerClassWhileHeld) {
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kHigh, {1}), kSuccess);
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kHostAdornmentBoss, {1}), kSuccess);
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kLow, {1}), kSuccess);
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kLowFirst, {1}), kSuccess);
    // They were added as high, host, low, low-first. Draw orders 0x100, 0x100, 0x200, 0x400 sort
    // the list, and equal orders keep the order of adding: kLowFirst comes after kLow in spite of
    // its lower priority, which the list does not look at.
    EXPECT_EQ(classes(1), (std::vector<std::uint32_t>{kLow.Get(), kLowFirst.Get(), kHostAdornmentBoss.Get(), kHigh.Get()}));
    const auto adornments = list(1);
    EXPECT_EQ(adornments->GetAdornmentDrawOrder(0), 0x100u);
    EXPECT_EQ(adornments->GetAdornmentDrawOrder(2), 0x200u);
    EXPECT_EQ(adornments->GetAdornmentDrawOrder(4), 0u);
    EXPECT_EQ(adornments->GetAdornmentClass(-1), kInvalidClass);
    EXPECT_FALSE(InterfacePtr<IAdornmentShape>(adornments->QueryAdornment(4)));

    const InterfacePtr<IAdornmentShape> first(adornments->QueryAdornment(3));
    const InterfacePtr<IAdornmentShape> again(adornments->QueryAdornment(3));
    ASSERT_TRUE(first);
    // The list makes the object at the first query and hands out the same one while the item holds
    // the class. Each query adds a reference, which the InterfacePtr gives back.
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(first->GetDrawOrderBits(), 0x400u);
    // Another item has its own object.
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kHigh, {3}), kSuccess);
    const InterfacePtr<IAdornmentShape> other(list(3)->QueryAdornment(0));
    EXPECT_NE(other.get(), first.get());
}

// Each command changes several items, some twice named, and its one version
// of the lists must be what undo leaves and redo brings back, step by step.
TEST_F(Adornments, UndoAndRedoStepThroughSeveralCommandsOverManyItems) {
    using Lists = std::vector<std::vector<std::uint32_t>>;  // items 1, 3 and 4
    const std::uint32_t low = kLow.Get(), host = kHostAdornmentBoss.Get(), high = kHigh.Get();
    struct Step {
        ClassID command, adornment;
        std::vector<std::uint32_t> items;
        Lists after;
    };
    // Each result lists the classes in draw order: low 0x100, host 0x200, high 0x400. Step 1 names
    // item 4 twice and must add the host marker there once. Step 2 leaves item 1 alone, so its
    // list stays as step 1 left it.
    const Step steps[] = {
        {kAddAdornmentCmdBoss, kHigh, {1, 3, 4}, {{high}, {high}, {high}}},
        {kAddAdornmentCmdBoss, kHostAdornmentBoss, {4, 1, 4}, {{host, high}, {high}, {host, high}}},
        {kAddAdornmentCmdBoss, kLow, {3, 4}, {{host, high}, {low, high}, {low, host, high}}},
        {kRemoveAdornmentCmdBoss, kHigh, {1, 3, 4, 3}, {{host}, {low}, {low, host}}},
        {kRemoveAdornmentCmdBoss, kHostAdornmentBoss, {1, 4}, {{}, {low}, {low}}},
    };
    const auto lists = [&] { return Lists{classes(1), classes(3), classes(4)}; };
    const Lists none{{}, {}, {}};
    for (const Step& step : steps) {
        ASSERT_EQ(run(step.command, step.adornment, step.items), kSuccess);
        EXPECT_EQ(lists(), step.after) << "after the command of step " << (&step - steps);
    }
    // back is the index of the step being undone, from 4 down to 0. Undoing step 4 must show the
    // lists after step 3, and undoing step 0 the empty lists.
    for (std::size_t back = std::size(steps); back-- > 0;) {
        ASSERT_TRUE(session_->Undo());
        EXPECT_EQ(lists(), back ? steps[back - 1].after : none) << "undoing step " << back;
    }
    for (const Step& step : steps) {
        ASSERT_TRUE(session_->Redo());
        EXPECT_EQ(lists(), step.after) << "redoing step " << (&step - steps);
    }
    EXPECT_FALSE(session_->Redo());
}

TEST_F(Adornments, TheViewDrawsItemsThenAdornmentsByDrawOrderAndPriority) {
    const auto painter = onView<ILayoutViewPainter>();
    ASSERT_TRUE(painter);
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kHigh, {1, 3}), kSuccess);
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kLow, {3, 1}), kSuccess);
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kLowFirst, {3}), kSuccess);
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kHigh, {6, 5}), kSuccess);
    // Seven adornments are held but six are drawn: item 6, scaled by 1e300, gets no draw, while
    // item 5 of no size does.
    EXPECT_EQ(painter->Paint(kDrawAdornments), 6);
    const std::string u1 = std::to_string(uid(1).Get()), u3 = std::to_string(uid(3).Get()),
                      u5 = std::to_string(uid(5).Get());
    // Draw order comes first, 0x100 as 256 before 0x400 as 1024, then priority, -1 before 5. With
    // both equal the items go in document order, so item 1 precedes item 3 even for kLow, whose
    // command named 3 first.
    EXPECT_EQ(drawLog(), (std::vector<std::string>{"F:" + u3 + ":256", "L:" + u1 + ":256", "L:" + u3 + ":256",
                                                   "H:" + u1 + ":1024", "H:" + u3 + ":1024", "H:" + u5 + ":1024"}));
    // Without the flag, items only.
    drawLog().clear();
    EXPECT_EQ(painter->Paint(0), 0);
    EXPECT_TRUE(drawLog().empty());
    EXPECT_EQ(painter->Paint(kDrawAdornments | kDrawForPreview), 6);  // the base draws whenever adornments are wanted
}

TEST_F(Adornments, TheHostMarkerIsDrawnOverTheItemsEdgesWhereTheViewPutsIt) {
    const auto painter = onView<ILayoutViewPainter>();
    // Doubles lengths and shifts by 5, so a point at x lands on pixel 2x + 5.
    const TSMatrix view{2, 0, 0, 2, 5, 5};
    painter->SetViewMatrix(view);
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kHostAdornmentBoss, {1, 4}), kSuccess);
    // Each item's top left corner in the view's pixels.
    const auto corner = [&](std::uint32_t described) {
        const TSRect bounds = query<IGeometry>(described)->GetBounds(kInnerBounds);
        const TSMatrix toPasteboard = query<ITransform>(described)->InnerToPasteboardMatrix();
        // A rectangle of no size stands for the corner point and goes through the item's matrix
        // first, then the view's. Swapping them would leave the item's own offset unscaled by the
        // view.
        const TSRect box = TransformedBox(TransformedBox({bounds.left, bounds.top, bounds.left, bounds.top}, toPasteboard), view);
        return std::pair<std::int32_t, std::int32_t>{static_cast<std::int32_t>(std::lround(box.left)),
                                                     static_cast<std::int32_t>(std::lround(box.top))};
    };
    const auto [x1, y1] = corner(1);
    const auto [x4, y4] = corner(4);
    // The first paint, without adornments, is the baseline: the edge is there and the inside is
    // still white, so the orange found later comes from the marker.
    EXPECT_EQ(painter->Paint(0), 0);
    // Looks at the pixel and its left and upper neighbours, since rounding may put a thin edge on
    // either side of the computed place.
    const auto edgeNear = [&](std::int32_t x, std::int32_t y) {
        return pixel(x, y) != 0xFFFFFFu || pixel(x - 1, y) != 0xFFFFFFu || pixel(x, y - 1) != 0xFFFFFFu;
    };
    // 20 pixels are 10 units at this scale, below the 6-unit marker, so the same check holds again
    // after the marker is painted.
    EXPECT_TRUE(edgeNear(x1, y1 + 20));  // the item's left edge
    EXPECT_FALSE(edgeNear(x1 + 5, y1 + 5));
    EXPECT_EQ(painter->Paint(kDrawAdornments), 2);
    // The 6-unit marker covers 12 pixels from the corner, over the edges.
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x1 + 10, y1 + 10}, std::pair{x4 + 2, y4 + 2}})
        EXPECT_EQ(pixel(x, y), 0xFF8000u) << x << "," << y;
    EXPECT_EQ(pixel(x1 + 13, y1 + 13), 0xFFFFFFu);
    EXPECT_TRUE(edgeNear(x1, y1 + 20));
    const std::filesystem::path png = session_->folder() / "view.png";
    EXPECT_EQ(LintelSaveBitmapPortPNG(painter->GetPixels(), png.wstring().c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(Adornments, InvalidatingTellsTheViewTheMarkersPixels) {
    const auto painter = onView<ILayoutViewPainter>();
    painter->SetViewMatrix({2, 0, 0, 2, 5, 5});
    ASSERT_EQ(run(kAddAdornmentCmdBoss, kHostAdornmentBoss, {1}), kSuccess);
    const InterfacePtr<IViewGraphicsData> data(onView<ILayoutViewGraphics>()->QueryGraphicsData());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetView(), view_.get());
    EXPECT_TRUE(InterfacePtr<IGraphicsData>(data.get(), IGraphicsData::kDefaultIID));
    TSMatrix current;
    data->GetGraphicsPort()->currentmatrix(current);
    EXPECT_EQ(GetXScale(current), 2.0);
    const InterfacePtr<IAdornmentShape> marker(list(1)->QueryAdornment(0));
    const auto shape = query<ITSUnknown>(1, kTransformIID);
    // Drops whatever the steps above have recorded, so the counts below come from the direct calls
    // alone.
    painter->ClearInvalidRects();
    // Only for its own class, with adornments wanted.
    marker->Invalidate(shape.get(), 0x200, data.get(), kHigh, kDrawAdornments);
    marker->Invalidate(shape.get(), 0x200, data.get(), kHostAdornmentBoss, 0);
    EXPECT_EQ(painter->CountInvalidRects(), 0);
    marker->Invalidate(shape.get(), 0x200, data.get(), kHostAdornmentBoss, kDrawAdornments);
    ASSERT_EQ(painter->CountInvalidRects(), 1);
    const TSRect bounds = query<IGeometry>(1)->GetBounds(kInnerBounds);
    const TSMatrix toPasteboard = query<ITransform>(1)->InnerToPasteboardMatrix();
    const TSRect painted = TransformedBox(
        TransformedBox({bounds.left, bounds.top, bounds.left + 6, bounds.top + 6}, toPasteboard), {2, 0, 0, 2, 5, 5});
    // The marker's rectangle is rounded outward to whole pixels, floor for left and top and ceil
    // for right and bottom, so no partly covered pixel is missed.
    EXPECT_EQ(painter->GetInvalidRect(0), (TSRect{std::floor(painted.left), std::floor(painted.top),
                                                  std::ceil(painted.right), std::ceil(painted.bottom)}));
    // Far away or not finite: nothing to draw again.
    const InterfacePtr<ILayoutViewInvalidRect> invalid(view_.get(), ILayoutViewInvalidRect::kDefaultIID);
    invalid->InvalidateRect(nullptr, {NAN, 0, 1, 1});
    invalid->InvalidateRect(query<ITSUnknown>(6, kTransformIID).get(), {0, 0, 10, 10});
    EXPECT_EQ(painter->CountInvalidRects(), 1);
    EXPECT_EQ(painter->GetInvalidRect(1), TSRect{});
}

TEST_F(Adornments, MatrixInformationTakesScaleRotationAndFlipApart) {
    struct Case {
        TSMatrix m;
        double rotation, xScale, yScale;
    };
    // A flip shows as a negative y scale, not as a rotation. {0, 2, -2, 0} sends the x axis to (0,
    // 2), a turn of 90 degrees at length 2. A matrix of zeros or with a NaN gives 0 throughout.
    const Case cases[] = {
        {{1, 0, 0, 1, 7, 8}, 0, 1, 1},
        {{2, 0, 0, -3, 0, 0}, 0, 2, -3},
        {{0, 2, -2, 0, 0, 0}, 90, 2, 2},
        {{0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {{NAN, 0, 0, 1, 0, 0}, 0, 0, 0},
    };
    for (const Case& one : cases) {
        // The outputs start at -1, a value no case expects, so one left unwritten fails. The null
        // argument is an output the caller does not want.
        double rotation = -1, xScale = -1, yScale = -1;
        GetMatrixInfo(one.m, &rotation, nullptr, &xScale, &yScale);
        EXPECT_NEAR(rotation, one.rotation, 1e-9);
        EXPECT_NEAR(xScale, one.xScale, 1e-9);
        EXPECT_NEAR(yScale, one.yScale, 1e-9);
    }
    // x becomes 10 - y and y becomes x, so (0, 0) goes to (10, 0) and (2, 1) to (9, 2). The box is
    // put in order again, with left 9 and right 10.
    EXPECT_EQ(TransformedBox({0, 0, 2, 1}, {0, 1, -1, 0, 10, 0}), (TSRect{9, 0, 10, 2}));
}

}  // namespace
}  // namespace model_testing
