// Graphic frames tell their outline to a sink and crop what is pasted into
// them; spreads tell where they lie on the pasteboard.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/IHierarchy.h"
#include "lintel/IPathGeometry.h"
#include "lintel/InterfacePtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// An empty frame holding a button, and a second spread below the first.
constexpr const char* kDocument = R"({
  "hostdoc": 1,
  "pages": [
    {"uid": 10, "bounds": [0, 0, 200, 100], "items": [
      {"uid": 100, "image": "", "box": [0, 0, 50, 40], "matrix": [1, 0, 0, 1, 20, 10], "items": [
        {"uid": 101, "button": "Go", "box": [0, 0, 30, 10], "matrix": [1, 0, 0, 1, 5, 5]}
      ]}
    ]},
    {"uid": 11, "bounds": [0, 0, 200, 100]}
  ],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}]
})";

// Each call as a line of text.
class OutlineLog final : public IOutlineInfo {
public:
    void BeginOutline() override { lines.push_back("begin"); }
    void EndOutline() override { lines.push_back("end"); }
    void MoveTo(double x, double y) override { point("M", x, y); }
    void LineTo(double x, double y) override { point("L", x, y); }
    void CurveTo(double, double, double, double, double x, double y) override { point("C", x, y); }
    void ClosePath() override { lines.push_back("Z"); }

    std::vector<std::string> lines;

private:
    // Coordinates are cut to whole numbers before they are logged, so expected lines compare as
    // plain text. A fraction is lost here: 49.9 would be logged as 49.
    void point(const char* op, double x, double y) {
        lines.push_back(std::string(op) + " " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
};

// Each test gets a session and a document of its own. The session is made first and stopped last,
// so the document is built and closed while the session runs.
class FrameOutline : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "frames.json", document_, error)) << error;
    }
    void TearDown() override {
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }
    // Turns a uid written in kDocument into the one the built document uses, then asks for the
    // interface by I::kDefaultIID. The cast holds only while that IID belongs to I. An object
    // without the interface gives an empty pointer, which the tests below rely on for the button
    // and the page.
    template <class I>
    InterfacePtr<I> query(std::uint32_t described) const {
        return InterfacePtr<I>(
            static_cast<I*>(document_.database->Instantiate(document_.uid(described), I::kDefaultIID)));
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

TEST_F(FrameOutline, AFrameOfTheFrameClassTellsItsBoxAndHoldsTheButton) {
    const auto boss = query<IBoss>(100);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->GetClass(), ClassID(25089));
    EXPECT_EQ(query<IHierarchy>(101)->GetParentUID(), document_.uid(100));
    const auto geometry = query<IPathGeometry>(100);
    ASSERT_TRUE(geometry);
    OutlineLog log;
    geometry->GetOutline(&log);
    // The outline is in the frame's own coordinates: the box 0 0 50 40 is walked from its top left
    // corner, and the offset 20 10 of the frame's matrix does not show.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin", "M 0 0", "L 50 0", "L 50 40", "L 0 40", "Z", "end"}));
    // A null sink has to be accepted quietly; the log is not looked at again.
    geometry->GetOutline(nullptr);
    EXPECT_FALSE(query<IPathGeometry>(101)) << "a button is no frame";
}

TEST_F(FrameOutline, SpreadsTellTheirPlaceOnThePasteboard) {
    // Starting from -1 makes the first checks fail if the call writes nothing.
    double x = -1, y = -1;
    query<ISpreadPosition>(20)->GetPosition(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    query<ISpreadPosition>(21)->GetPosition(&x, &y);
    EXPECT_EQ(x, 0);
    // The first spread's page is 100 high, so 136 leaves a gap of 36.
    EXPECT_EQ(y, 136) << "below the first spread, a gap apart";
    EXPECT_FALSE(query<ISpreadPosition>(10)) << "pages have none";
}

}  // namespace
