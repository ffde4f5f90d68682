// What the host's drawing manager hands the capture port of an export besides
// the document context: raster images with the host's record of them, and a
// button drawn in the state its model reports active, on its page or alone.
#include "ExportViewFixture.h"
#include "PathPoints.h"
#include "QuietCapture.h"
#include "lintel/IButtons.h"
#include "lintel/IViewPortAttributes.h"
#include "lintel/inspect/ExportDrawing.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_settings/ISWFExportPreferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vividoc;

// Writes down the groups and fills the page reaches the capture port as.
class ItemGroupCapture final : public vividoc_testing::QuietCapture {
public:
    KIVErr Fill(GState* gs) override {
        const std::vector<float> points = vividoc_testing::ReadPath(gs->GetPath()).points;
        seen.push_back("Fill from " + std::to_string(int(points.at(0))) + " " + std::to_string(int(points.at(1))));
        return nullptr;
    }
    void BeginButton(std::intptr_t database, GState*) override { seen.push_back("BeginButton" + whose(database)); }
    void EndButton(GState*) override { seen.push_back("EndButton"); }
    void BeginPlacedGraphic(std::intptr_t database, GState*) override {
        seen.push_back("BeginPlacedGraphic" + whose(database));
    }
    void EndPlacedGraphic(GState*) override { seen.push_back("EndPlacedGraphic"); }
    void BeginRasterImage(const UIDRef* item, const CROVColorSpace* space, GState*) override {
        std::string text = "BeginRasterImage" + whose(reinterpret_cast<std::intptr_t>(item->database)) + " " +
                           std::to_string(item->uid.Get());
        if (space->empty()) {
            text += " without colour space";
        } else {
            KIVInt32 family = -1;
            EXPECT_EQ(space->proc<kivclient::ROVColorSpaceRows::GetFamily>()(space->get(), &family), nullptr);
            text += " family " + std::to_string(family);
        }
        seen.push_back(text);
    }
    void EndRasterImage(GState*) override { seen.push_back("EndRasterImage"); }

    std::vector<std::string> seen;
    IDataBase* database = nullptr;

private:
    std::string whose(std::intptr_t from) const {
        return reinterpret_cast<IDataBase*>(from) == database ? " of the document" : " of another";
    }
};

class ExportDrawing : public vividoc_testing::ExportViewTest {
protected:
    void SetUp() override {
        ExportViewTest::SetUp();
        if (HasFatalFailure()) return;
        into = GraphicsSmartPtr<ItemGroupCapture>(new ItemGroupCapture);
        capture(into.get());
    }
    void stopClients() override {
        ExportViewTest::stopClients();
        into = {};
    }

    // The host's drawing of page 0, or of one item of it, inside the page procedures.
    void draw(const harness::BuiltDocument& built, std::uint32_t item = 0) {
        into->database = built.database;
        const VividocPageProcs procs{CROVGStatePort(holder->GetPort())};
        ASSERT_TRUE(procs.bound());
        procs.BeginPage(nullptr, TSRect{0, 0, 300, 400}, 0);
        KIVErr error = nullptr;
        if (item)
            EXPECT_EQ(LintelDrawItemForExport(holder.get(), built.database, built.uid(item).Get(), nullptr, &error),
                      1);
        else
            EXPECT_EQ(LintelDrawPageForExport(holder.get(), built.database, 0, nullptr, &error), 1);
        const KIV_NT_NMT::CKIVError drawn(error);
        EXPECT_EQ(drawn.handle(), nullptr) << drawn.what();
    }

    GraphicsSmartPtr<ItemGroupCapture> into;
};

// A picture the host decodes is a raster image: its record carries the
// colour space of an image the document gives pixel by pixel, none for one
// the host only decodes; placed art keeps its placed-graphic group.
TEST_F(ExportDrawing, PicturesAreRasterImagesWithTheirColourSpaceWhenKnownAndPlacedArtIsAPlacedGraphic) {
    const harness::BuiltDocument built = build(R"({"hostdoc": 1,
      "images": {"Gray": {"gray": [2, 1], "pixels": "00ff"}, "Rgb": {"rgb": [1, 1], "pixels": "ff0000"},
                 "Checker": {"generate": "checker", "size": [4, 4], "bits": 24}},
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 101, "image": "Gray", "box": [0, 0, 20, 10], "link": "scan.TIF"},
        {"uid": 102, "image": "Rgb", "box": [30, 0, 40, 10], "link": "photo.png"},
        {"uid": 103, "image": "Checker", "box": [50, 0, 60, 10], "link": "tiles.jpeg"},
        {"uid": 104, "image": "Checker", "box": [70, 0, 80, 10], "link": "art.eps"}]}]})");
    ASSERT_NE(built.database, nullptr);
    draw(built);
    const std::vector<std::string> expected = {
        "BeginRasterImage of the document " + std::to_string(built.uid(101).Get()) + " family 0",
        "Fill from 0 0",
        "EndRasterImage",
        "BeginRasterImage of the document " + std::to_string(built.uid(102).Get()) + " family 1",
        "Fill from 30 0",
        "EndRasterImage",
        "BeginRasterImage of the document " + std::to_string(built.uid(103).Get()) + " without colour space",
        "Fill from 50 0",
        "EndRasterImage",
        "BeginPlacedGraphic of the document",
        "Fill from 70 0",
        "EndPlacedGraphic"};
    EXPECT_EQ(into->seen, expected);
    const KIV_NT_NMT::CKIVError held(GetROVPortErrorHandle(port));
    EXPECT_EQ(held.handle(), nullptr) << held.what();
}

constexpr const char* kStatefulButton = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}},
  "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
    {"uid": 100, "rect": [200, 200, 210, 210], "fill": "Red"},
    {"uid": 102, "button": "Go", "box": [0, 0, 60, 20], "states": [
      {"items": [{"uid": 110, "rect": [1, 1, 5, 5], "fill": "Red"}]},
      {},
      {"items": [{"uid": 112, "rect": [3, 3, 7, 7], "fill": "Red"}]}]}]}]})";

// The button shows the state its model holds active, which drawing a button's
// states one after another switches without telling anyone; a state without
// an appearance draws nothing inside the button's group.
TEST_F(ExportDrawing, AButtonIsDrawnInTheStateItsModelHoldsActive) {
    const harness::BuiltDocument built = build(kStatefulButton);
    ASSERT_NE(built.database, nullptr);
    const InterfacePtr<IStateList> states(
        static_cast<IStateList*>(built.database->Instantiate(built.uid(102), IStateList::kDefaultIID)));
    ASSERT_TRUE(states);
    struct Case {
        std::int32_t state;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {0, {"Fill from 200 200", "BeginButton of the document", "Fill from 1 1", "EndButton"}},
        {2, {"Fill from 200 200", "BeginButton of the document", "Fill from 3 3", "EndButton"}},
        {1, {"Fill from 200 200", "BeginButton of the document", "EndButton"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(states->SetActiveStateQuietly(c.state));
        into->seen.clear();
        draw(built);
        EXPECT_EQ(into->seen, c.drawn) << "state " << c.state;
    }
}

TEST_F(ExportDrawing, OneItemIsDrawnAloneWithItsGroupAndNoItemOfThatUIDDrawsNothing) {
    const harness::BuiltDocument built = build(kStatefulButton);
    ASSERT_NE(built.database, nullptr);
    const InterfacePtr<IStateList> states(
        static_cast<IStateList*>(built.database->Instantiate(built.uid(102), IStateList::kDefaultIID)));
    ASSERT_TRUE(states && states->SetActiveStateQuietly(2));
    draw(built, 102);
    EXPECT_EQ(into->seen, (std::vector<std::string>{"BeginButton of the document", "Fill from 3 3", "EndButton"}));

    into->seen.clear();
    KIVErr error = nullptr;
    EXPECT_EQ(LintelDrawItemForExport(holder.get(), built.database, 0, nullptr, &error), 0);
    EXPECT_EQ(LintelDrawItemForExport(holder.get(), built.database, 0x7FFFFFF, nullptr, &error), 0);
    EXPECT_EQ(LintelDrawItemForExport(holder.get(), nullptr, built.uid(102).Get(), nullptr, &error), 0);
    EXPECT_EQ(error, nullptr);
    EXPECT_TRUE(into->seen.empty());
}

// A picture whose file is gone makes the painter give up part-way: the
// drawing manager answers that nothing was drawn instead of letting the
// painter's failure unwind into the exporting plug-in.
TEST_F(ExportDrawing, APageThePainterGivesUpOnIsNotDrawnAndNothingEscapes) {
    const harness::BuiltDocument built = build(R"({"hostdoc": 1,
      "images": {"Gone": {"file": "no-such-picture.png"}},
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 101, "image": "Gone", "box": [0, 0, 20, 10]}]}]})");
    ASSERT_NE(built.database, nullptr);
    KIVErr error = nullptr;
    EXPECT_EQ(LintelDrawPageForExport(holder.get(), built.database, 0, nullptr, &error), 0);
    EXPECT_EQ(LintelDrawItemForExport(holder.get(), built.database, built.uid(101).Get(), nullptr, &error), 0);
    EXPECT_EQ(error, nullptr);
}

// On a port of the kind that takes placed graphics a link source is marked
// where the graphics manager plays a placed graphic over its area, whose client
// asks for the hyperlink's group; an item that is no source gets the graphic
// but no group.
TEST_F(ExportDrawing, OnAPortThatTakesPlacedGraphicsALinkIsMarkedWhereItsGraphicIsPlayed) {
    const harness::BuiltDocument built = build(R"({"hostdoc": 1,
      "paints": {"Red": {"rgb": [1, 0, 0]}},
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 100, "rect": [0, 0, 10, 10], "fill": "Red"},
        {"uid": 101, "rect": [20, 0, 30, 10], "fill": "Red"}]}],
      "hyperlinks": [{"uid": 400, "source": {"item": 100}, "url": "example.org"}]})");
    ASSERT_NE(built.database, nullptr);
    const InterfacePtr<IViewPortAttributes> attributes(holder.get(), UseDefaultIID());
    ASSERT_TRUE(attributes);
    attributes->SetAttr(0x20501, std::int32_t{1});
    vividoc_testing::sessionPreferences<ISWFExportPreferences>()->SetIncludeHyperlinks(kTrue);
    const KIVContainerRef placing = KIVContainerRef::adopt(KIVHost_NewPlacingRecordingPort());
    holder->SetPort(placing.get());
    KIVErr error = nullptr;
    EXPECT_EQ(LintelDrawPageForExport(holder.get(), built.database, 0, nullptr, &error), 1);
    const KIV_NT_NMT::CKIVError drawn(error);
    EXPECT_EQ(drawn.handle(), nullptr) << drawn.what();
    vividoc_testing::sessionPreferences<ISWFExportPreferences>()->SetIncludeHyperlinks(kFalse);
    holder->SetPort(nullptr);

    std::string text(KIVHost_RecordingPortText(placing.get(), nullptr, 0) + 1, '\0');
    KIVHost_RecordingPortText(placing.get(), text.data(), text.size());
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    // The placed graphic's paint is an EPS client's (type 9).
    std::vector<std::string> marks;
    for (const std::string& line : lines) {
        if (line.rfind("SetColorServer", 0) == 0)
            marks.push_back(line.find("{type 9}") != std::string::npos ? "placed graphic" : "red");
        else if (line == "Fill" || line.find("BV_Vividoc_Hyperlink") != std::string::npos)
            marks.push_back(line.substr(0, line.find(' ')));
    }
    // Each graphic is played once its item is drawn, so a link's mark lies above its source.
    const std::vector<std::string> expected = {"red", "Fill", "placed graphic", "Fill", "BeginGroup", "EndGroup",
                                               "red", "Fill", "placed graphic", "Fill"};
    EXPECT_EQ(marks, expected) << text;
    EXPECT_NE(text.find("Rect 0 0 10 10\nClip\nSetColorServer paint#2{type 9}"), std::string::npos)
        << "the graphic covers the linked item's bounds\n"
        << text;
}

}  // namespace
