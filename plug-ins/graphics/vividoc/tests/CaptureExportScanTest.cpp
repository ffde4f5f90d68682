// Generated documents, built live and drawn page by page by the host's drawing
// manager through the capture view: text frames of shared stories, tables,
// inlines, pictures and placed art, buttons drawn in their states, hyperlinks,
// nesting, clips and alpha. Nothing crashes, every group the capture port hears
// begun is ended in nesting order, no error is held, drawing a page again
// leaves the host's balances as the first drawing did, and the host stops
// with nothing alive; also when the host's memory or atoms fail part-way.
#include "ExportViewFixture.h"
#include "KIVFixture.h"
#include "QuietCapture.h"
#include "RandomPageParts.h"
#include "kiv/inspect/kivhost.h"
#include "lintel/inspect/ExportDrawing.h"
#include "support/TestDepth.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_settings/ISWFExportPreferences.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

// Checks that the groups nest: an end names the group begun last.
class NestingCapture final : public vividoc_testing::QuietCapture {
public:
    void BeginGroup(const char* name, KIVContainer dictionary, GState* gs) override {
        open.emplace_back(name ? name : "");
        ++groups;
        BaseVividocPort::BeginGroup(name, dictionary, gs);
    }
    void EndGroup(const char* name, GState* gs) override {
        const std::string ended = name ? name : "";
        if (open.empty() || open.back() != ended)
            misnested.push_back(ended + " ended while " + (open.empty() ? "none" : open.back()) + " is open");
        else
            open.pop_back();
        BaseVividocPort::EndGroup(name, gs);
    }

    std::vector<std::string> open, misnested;
    int groups = 0;
};

// A model-consistent random document: each story has exactly the characters
// its frames' lines take, and every hyperlink names an item of the document.
class DocumentWriter : public vividoc_testing::RandomPageParts {
public:
    explicit DocumentWriter(std::mt19937& random) : RandomPageParts(random, 6) {}

    std::string Document() {
        std::string pages;
        const int pageCount = 1 + Pick(3);
        for (int page = 0; page < pageCount; ++page) {
            pages += std::string(page ? ", " : "") + R"({"uid": )" + std::to_string(Next()) +
                     R"(, "bounds": [0, 0, 300, 300], "items": [)" + Items(0) + "]}";
        }
        std::string stories;
        for (std::size_t i = 0; i < stories_.size(); ++i) {
            const Story& story = stories_[i];
            // The paragraph mark is the last character the lines take.
            stories += std::string(i ? ", " : "") + R"({"uid": )" + std::to_string(story.uid) +
                       R"(, "paragraphs": [")" + std::string(story.characters - 1, 'x') +
                       R"("], "runs": [{"length": )" + std::to_string(story.characters) +
                       R"(, "font": "Sans", "size": 9}]})";
        }
        std::string links;
        for (std::size_t i = 0; i < linkable_.size(); ++i) {
            if (Pick(3)) continue;
            links += std::string(links.empty() ? "" : ", ") + R"({"uid": )" + std::to_string(Next()) +
                     R"(, "source": {"item": )" + std::to_string(linkable_[i]) + R"(}, "url": "example.org/)" +
                     std::to_string(i) + "\"}";
        }
        return R"({"hostdoc": 1, "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},)"
               R"("paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgba": [0, 0, 1, 0.5]}},)"
               R"("images": {"Gray": {"gray": [2, 2], "pixels": "00ffff00"}, "Rgb": {"rgb": [1, 1], "pixels": "00ff00"},)"
               R"("Checker": {"generate": "checker", "size": [4, 4], "bits": 8}},)"
               R"("pages": [)" +
               pages + R"(], "stories": [)" + stories + R"(], "hyperlinks": [)" + links + "]}";
    }

private:
    struct Story {
        int uid;
        int characters;
    };

    int Next() { return ++uid_; }
    std::string Clip() {
        const int x = Pick(200), y = Pick(200);
        return R"(, "clip": "M )" + std::to_string(x) + " " + std::to_string(y) + " L " + std::to_string(x + 60) +
               " " + std::to_string(y) + " L " + std::to_string(x + 30) + " " + std::to_string(y + 50) + R"( Z")";
    }
    // Lines of a frame of a story, the story growing by what they take.
    std::string Frame() {
        // A new story, or one more frame of a story met before.
        const bool fresh = stories_.empty() || Pick(3) == 0;
        if (fresh) stories_.push_back({Next(), 0});
        Story& story = fresh ? stories_.back()
                             : stories_[static_cast<std::size_t>(Pick(static_cast<int>(stories_.size())))];
        std::string lines;
        const int count = 1 + Pick(3);
        for (int i = 0; i < count; ++i) {
            const int taken = 1 + Pick(8);
            story.characters += taken;
            lines += (i ? ", " : "") + std::to_string(taken);
        }
        return R"(, "frame": )" + Rect() + R"(, "story": )" + std::to_string(story.uid) + R"(, "lines": [)" + lines +
               "]";
    }
    std::string Picture() {
        static const char* const images[] = {"Gray", "Rgb", "Checker"};
        static const char* const links[] = {"", R"(, "link": "photo.png")", R"(, "link": "scan.tif")",
                                            R"(, "link": "art.eps")"};
        return R"(, "image": ")" + std::string(images[Pick(3)]) + R"(", "box": )" + Rect() + links[Pick(4)];
    }
    std::string Button(int depth) {
        const int states = 1 + Pick(3);
        std::string text = R"(, "button": "B)" + std::to_string(uid_) + R"(", "box": )" + Rect() + R"(, "states": [)";
        // What a state shows is no item of the page the model knows.
        ++inState_;
        for (int i = 0; i < states; ++i)
            text += std::string(i ? ", " : "") + (Pick(3) ? R"({"items": [)" + Items(depth + 1) + "]}" : "{}");
        --inState_;
        return text + R"(], "active": )" + std::to_string(Pick(states));
    }
    std::string Item(int depth) override {
        const int uid = Next();
        if (!inState_) linkable_.push_back(uid);
        std::string item = R"({"uid": )" + std::to_string(uid);
        if (Pick(5) == 0) item += Clip();
        if (Pick(5) == 0) item += R"(, "alpha": 0.5)";
        if (Pick(5) == 0) item += R"(, "matrix": [1, 0, 0, 1, 5, 7])";
        switch (Pick(depth < 2 ? 9 : 5)) {
        case 0: return item + R"(, "rect": )" + Rect() + R"(, "fill": ")" + (Pick(2) ? "Red" : "Blue") + "\"}";
        case 1: return item + R"(, "rect": )" + Rect() + R"(, "stroke": {"paint": "Red", "width": 2}})";
        case 2: return item + Frame() + "}";
        case 3: return item + Picture() + "}";
        case 4: return item + R"(, "table": )" + Rect() + R"(, "rows": 2, "columns": 3})";
        case 5:
        case 6: return item + Button(depth) + "}";
        default: return item + R"(, "group": "Outer", "items": [)" + Items(depth + 1) + "]}";
        }
    }
    int uid_ = 0;
    int inState_ = 0;
    std::vector<Story> stories_;
    std::vector<int> linkable_;
};

// The host's balances as one comparable text.
std::string balancesText() {
    KIVHostBalances b{};
    KIVHost_Test_Balances(&b);
    return "containers " + std::to_string(b.containers) + ", error references " + std::to_string(b.errorReferences) +
           ", buffers " + std::to_string(b.buffers) + ", blocks " + std::to_string(b.memoryBlocks) + ", floating " +
           std::to_string(b.floatingObjects) + ", atoms " + std::to_string(b.atomReferences);
}

class CaptureExportScan : public vividoc_testing::ExportViewTest {
protected:
    // Builds generated documents one after the other, hyperlinks included in
    // the export, and hands each page index to drawPage until it answers that
    // the document has no such page. `scripts/test --long` builds ten times
    // as many.
    template <class DrawPage>
    void scan(std::uint32_t seed, int rounds, DrawPage drawPage) {
        vividoc_testing::sessionPreferences<ISWFExportPreferences>()->SetIncludeHyperlinks(kTrue);
        std::mt19937 random(seed);
        const int kRounds = testing_support::testDepth(rounds, 10 * rounds);
        for (int round = 0; round < kRounds && !HasFailure(); ++round) {
            DocumentWriter writer(random);
            const std::string text = writer.Document();
            const harness::BuiltDocument built = build(text);
            ASSERT_NE(built.database, nullptr) << text;
            for (std::int32_t page = 0; drawPage(built, page, text, random); ++page) {}
            harness::DocumentBuilder::Close(built);
            documents.pop_back();
        }
        vividoc_testing::sessionPreferences<ISWFExportPreferences>()->SetIncludeHyperlinks(kFalse);
        EXPECT_EQ(kivhost_testing::takeProtocolLog(), "");
    }

    bool drawn(const harness::BuiltDocument& built, std::int32_t page, KIVErr& error) {
        error = nullptr;
        return LintelDrawPageForExport(holder.get(), built.database, page, nullptr, &error) != 0;
    }

    struct FailingDrawing {
        bool gaveUp = false;    // the painter answered 0
        bool answered = false;  // the drawing answered an error
        bool held = false;      // the capture port holds an error
        int groups = 0;         // groups the capture port heard begun
    };

    // Draws the page with the point's n-th host call failing into a capture
    // port of its own, which then makes way for a fresh one: the error the
    // drawing answers is the one that port holds, and once it is gone the
    // host must hold what it held before.
    FailingDrawing drawnFailing(const harness::BuiltDocument& built, std::int32_t page,
                                KIVHostFailPoint point, KIVInt32 n, const std::string& text) {
        FailingDrawing result;
        {
            GraphicsSmartPtr<NestingCapture> failing(new NestingCapture);
            capture(failing.get());
            KIVErr error = nullptr;
            KIVHost_Test_FailNth(point, n);
            // A painter that gives up part-way answers 0 and no error.
            result.gaveUp = !drawn(built, page, error);
            KIVHost_Test_FailNth(point, 0);
            const KIV_NT_NMT::CKIVError answered(error);
            const KIV_NT_NMT::CKIVError kept(GetROVPortErrorHandle(port));
            if (answered.handle()) {
                EXPECT_EQ(answered.handle(), kept.handle()) << "call " << n << "\n" << text;
            }
            result.answered = answered.handle() != nullptr;
            result.held = kept.handle() != nullptr;
            result.groups = failing->groups;
        }
        GraphicsSmartPtr<NestingCapture> next(new NestingCapture);
        capture(next.get());
        return result;
    }
};

TEST_F(CaptureExportScan, GeneratedDocumentsDrawnForExportNestTheirGroupsAndLeaveNothingAlive) {
    int groups = 0;
    scan(20261215, 40, [&](const harness::BuiltDocument& built, std::int32_t page, const std::string& text,
                           std::mt19937&) {
        // Drawn twice: the first drawing may fill the host's caches of the
        // document (its fonts and atoms), the second must leave no more.
        std::string balances[2];
        for (std::string& after : balances) {
            GraphicsSmartPtr<NestingCapture> into(new NestingCapture);
            capture(into.get());
            KIVErr error = nullptr;
            const bool found = drawn(built, page, error);
            const KIV_NT_NMT::CKIVError answered(error);
            holder->SetPort(nullptr);
            after = balancesText();
            if (!found) return false;
            EXPECT_EQ(answered.handle(), nullptr) << answered.what() << "\n" << text;
            EXPECT_TRUE(into->misnested.empty()) << into->misnested.front() << "\n" << text;
            EXPECT_TRUE(into->open.empty()) << into->open.back() << " left open\n" << text;
            groups += into->groups;
        }
        EXPECT_EQ(balances[1], balances[0]) << "page " << page << "\n" << text;
        return true;
    });
    EXPECT_GT(groups, 200) << "the documents reach the capture port as groups";
}

// The same documents with the host's memory or atoms failing at a random call
// of each page's drawing: nothing crashes, the error the drawing answers is
// the one the capture port holds, and once that port is gone the host holds
// what it held after a clean drawing of the page.
TEST_F(CaptureExportScan, GeneratedDocumentsDrawnWhileTheHostFailsLeaveNothingBehind) {
    int held = 0;
    scan(20261216, 25, [&](const harness::BuiltDocument& built, std::int32_t page, const std::string& text,
                           std::mt19937& random) {
        KIVErr error = nullptr;
        GraphicsSmartPtr<NestingCapture> clean(new NestingCapture);
        capture(clean.get());
        const bool found = drawn(built, page, error);
        const KIV_NT_NMT::CKIVError cleanError(error);
        if (!found) return false;
        const std::string cleanBalances = balancesText();

        // Memory blocks are few in a drawing, atoms many (every group's name and entry).
        const KIVHostFailPoint point = random() % 2 ? KIVHostFailAlloc : KIVHostFailNewStringAtom;
        const KIVInt32 failAt = 1 + static_cast<KIVInt32>(random() % (point == KIVHostFailAlloc ? 6 : 80));
        if (drawnFailing(built, page, point, failAt, text).held) ++held;
        EXPECT_EQ(balancesText(), cleanBalances)
            << "call " << failAt << " of " << point << ", page " << page << "\n" << text;
        holder->SetPort(nullptr);
        return true;
    });
    EXPECT_GT(held, 5) << "some drawings end with the host's failure held";
}

// One page of what the painter takes references for before it looks a port
// row up: a group's name and dictionary, a blend mode's group, a soft mask's
// paint, a frame's text and its buffers, a hyperlink's group.
constexpr const char kEveryHeldReference[] = R"({"hostdoc": 1,
  "fonts": {"Sans": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                     "face": "Liberation Sans"}},
  "paints": {"Red": {"rgb": [1, 0, 0]}},
  "images": {"Gray": {"gray": [2, 2], "pixels": "00ffff00"}},
  "pages": [{"uid": 1, "bounds": [0, 0, 300, 300], "items": [
    {"uid": 2, "group": "Outer", "dict": {"level": 2}, "items": [
      {"uid": 3, "rect": [10, 10, 40, 40], "fill": "Red"}]},
    {"uid": 4, "rect": [50, 10, 90, 40], "fill": "Red", "blend": 3, "softMask": "Gray"},
    {"uid": 5, "frame": [10, 50, 200, 90], "story": 6, "lines": [4, 3]}]}],
  "stories": [{"uid": 6, "paragraphs": ["xxxxxx"], "runs": [{"length": 7, "font": "Sans", "size": 9}]}],
  "hyperlinks": [{"uid": 7, "source": {"item": 2}, "url": "example.org/0"}]})";

// Each host call of each kind fails in turn while the page is drawn, until
// ten drawings in a row no longer meet the failure: whichever call fails,
// the host holds what it held after a clean drawing.
TEST_F(CaptureExportScan, APageDrawnWhileEachHostCallInTurnFailsLeavesNothingBehind) {
    vividoc_testing::sessionPreferences<ISWFExportPreferences>()->SetIncludeHyperlinks(kTrue);
    const harness::BuiltDocument built = build(kEveryHeldReference);
    ASSERT_NE(built.database, nullptr);
    // Drawn clean twice: a frame's story opens its group only at the first drawing.
    int cleanGroups = 0;
    for (int drawing = 0; drawing < 2; ++drawing) {
        GraphicsSmartPtr<NestingCapture> clean(new NestingCapture);
        capture(clean.get());
        KIVErr error = nullptr;
        ASSERT_TRUE(drawn(built, 0, error));
        const KIV_NT_NMT::CKIVError cleanError(error);
        ASSERT_EQ(cleanError.handle(), nullptr) << cleanError.what();
        cleanGroups = clean->groups;
    }
    const std::string cleanBalances = balancesText();
    for (const KIVHostFailPoint point : {KIVHostFailNewBuffer, KIVHostFailNewStringAtom}) {
        int met = 0, whole = 0;
        for (KIVInt32 n = 1; whole < 10 && n <= 2000; ++n) {
            const FailingDrawing drawing = drawnFailing(built, 0, point, n, kEveryHeldReference);
            ASSERT_EQ(balancesText(), cleanBalances) << "call " << n << " of " << point;
            const bool clean =
                !drawing.gaveUp && !drawing.answered && !drawing.held && drawing.groups == cleanGroups;
            met += clean ? 0 : 1;
            whole = clean ? whole + 1 : 0;
        }
        EXPECT_EQ(whole, 10) << "the drawing kept meeting failures of " << point;
        EXPECT_GT(met, 0) << "the drawing never met a failure of " << point;
    }
    holder->SetPort(nullptr);
    vividoc_testing::sessionPreferences<ISWFExportPreferences>()->SetIncludeHyperlinks(kFalse);
}

}  // namespace
