// The layout view's tips: the topmost item under the mouse answers with its
// own tip, given the point in its own coordinates; tips reach items through
// the frame classes plug-ins add them to.
#include "ModelRegistration.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/LayoutViewPoints.h"
#include "harness/Selection.h"
#include "lintel/CTSUnknown.h"
#include "lintel/FrameClasses.h"
#include "lintel/IPathGeometry.h"
#include "lintel/inspect/LayoutViewPainting.h"
#include "lintel/inspect/LayoutViewTips.h"
#include "trellis/ITip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// A rectangle under the whole page; a text frame, a graphic frame, and a
// second text frame over the first one's lower right corner.
constexpr const char* kDocument = R"({"hostdoc": 1,
  "spreads": [{"uid": 20, "pages": [10]}],
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 200], "items": [
    {"uid": 1, "rect": [0, 0, 300, 200]},
    {"uid": 2, "frame": [10, 10, 110, 60], "story": 30},
    {"uid": 3, "image": "", "box": [150, 10, 250, 60]},
    {"uid": 4, "frame": [60, 40, 100, 80], "story": 30}]}],
  "stories": [{"uid": 30, "paragraphs": ["Tip"]}]})";

// Each tip names its kind, its item and the point it was given.
TSString tipText(char kind, UID item, const TSPoint& mouse) {
    TSString text = TSString::FromUTF8(std::string(1, kind).c_str());
    text.Append(L":");
    text.AppendNumber(static_cast<std::int32_t>(item.Get()));
    text.Append(L"@");
    text.AppendNumber(mouse.x);
    text.Append(L",");
    text.AppendNumber(mouse.y);
    return text;
}

template <char Kind>
class NamingTip final : public CTSUnknown<ITip> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetTipText(const TSPoint& mouse) override {
        IDataBase* database = GetDataBase(Boss());
        return tipText(Kind, database ? database->GetUID(Boss()) : kInvalidUID, mouse);
    }
};

template <class T>
bool addTip(ClassID target, std::uint32_t implementation) {
    const std::uint32_t pairs[] = {ITip::kDefaultIID.Get(), implementation};
    return model::registerPart<T>(ImplementationID(implementation)) &&
           LintelDefineModelClass(target.Get(), 0, pairs, 1) == 1;
}

class LayoutViewTips : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        // Before the document, as a plug-in's add-ins are.
        ASSERT_TRUE(addTip<NamingTip<'T'>>(kTextFrameBaseClass, 0xFF0452));
        ASSERT_TRUE(addTip<NamingTip<'G'>>(kGraphicFrameClass, 0xFF0453));
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "tips.json", document_, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
        view_.reset(harness::QueryUtility<ILayoutUtils>()->QueryFrontView());
        ASSERT_TRUE(view_);
        tips_ = InterfacePtr<ILayoutViewTips>(view_.get(), ILayoutViewTips::kDefaultIID);
        ASSERT_TRUE(tips_);
    }
    void TearDown() override {
        tips_.reset();
        view_.reset();
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }

    UID uid(std::uint32_t described) const { return document_.uid(described); }
    std::string tipAt(const TSPoint& pixel) const { return ToUTF8(tips_->GetTipAt(pixel.x, pixel.y)); }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
    InterfacePtr<ITSUnknown> view_;
    InterfacePtr<ILayoutViewTips> tips_;
};

// Text frames derive from the text frame class and graphic frames are of the
// graphic frame class, so a tip added to either reaches them; the rectangle
// under them has none. At two scales of the view.
TEST_F(LayoutViewTips, TheTopmostItemAnswersWithItsOwnTipAtThePointInItsCoordinates) {
    for (const TSMatrix& view : {TSMatrix{}, TSMatrix{2, 0, 0, 2, 5, 7}}) {
        InterfacePtr<ILayoutViewPainter>(view_.get(), ILayoutViewPainter::kDefaultIID)->SetViewMatrix(view);
        const struct {
            std::uint32_t item;
            double dx, dy;
            char kind;  // 0: no tip
        } cases[] = {{2, 5, 5, 'T'}, {3, 20, 10, 'G'}, {4, 5, 5, 'T'}, {1, 280, 150, 0}, {1, 120, 30, 0}};
        for (const auto& expected : cases) {
            SCOPED_TRACE(std::to_string(expected.item) + " at scale " + std::to_string(view.a));
            TSPoint inner;
            const TSPoint pixel = harness::ItemPointInView(view_.get(), {document_.database, uid(expected.item)},
                                                           expected.dx, expected.dy, &inner);
            EXPECT_EQ(tips_->GetItemAt(pixel.x, pixel.y), uid(expected.item));
            EXPECT_EQ(tipAt(pixel), expected.kind ? ToUTF8(tipText(expected.kind, uid(expected.item), inner)) : "");
        }
    }
}

TEST_F(LayoutViewTips, NoItemNoTip) {
    for (const TSPoint& pixel : {TSPoint{-500, -500}, TSPoint{1e6, 3}, TSPoint{std::nan(""), 10}}) {
        SCOPED_TRACE(std::to_string(pixel.x) + "," + std::to_string(pixel.y));
        EXPECT_EQ(tips_->GetItemAt(pixel.x, pixel.y), kInvalidUID);
        EXPECT_EQ(tipAt(pixel), "");
    }
}

}  // namespace
