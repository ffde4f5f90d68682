// The capture view as the host drives it: the plug-in's port stack in front of
// the view's port holder, and the document context whose groups travel down the
// held port to a capture port, each with the record its item operation reads.
#include "HostWithClientTest.h"
#include "PathPoints.h"
#include "PlugInClientTesting.h"
#include "QuietCapture.h"
#include "SettingsTesting.h"
#include "harness/DocumentBuilder.h"
#include "kiv/inspect/kivhost.h"
#include "kivclient/KIV_NT_NMT.h"
#include "lintel/IFormFieldLabels.h"
#include "lintel/IPortHolder.h"
#include "lintel/IViewGraphicsPort.h"
#include "lintel/IViewPortAttributes.h"
#include "lintel/IVividocContext.h"
#include "lintel/TracingPort.h"
#include "lintel/VividocGroupNames.h"
#include "lintel/inspect/ExportDrawing.h"
#include "vividoc/InfoDictionary.h"
#include "vividoc_capture/IROVPortStack.h"
#include "vividoc_capture/IVividocStoryList.h"
#include "vividoc_capture/ItemInfo.h"
#include "vividoc_capture/TraceChannel.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_settings/ISWFExportPreferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using vividoc_testing::create;

// Writes down the item operations the groups turn into.
class StructureCapture : public vividoc_testing::QuietCapture {
public:
    // The list is kept by reference, so the vector must outlive this object. The fixture declares
    // its list before its capture pointer for that reason, since members are destroyed in reverse
    // order.
    explicit StructureCapture(std::vector<std::string>& seen) : seen_(seen) {}
    // The bounds arrive as whole numbers, so a page drawn with a height of 400.5 is recorded as
    // 401. The null answer here, and in the other operations that return a KIVErr, means that no
    // error occurred.
    KIVErr BeginPage(void*, const KIVInt32 (*bounds)[4], GState*, KIVInt32 passedOn) override {
        note("BeginPage", (*bounds)[0], (*bounds)[1], (*bounds)[2], (*bounds)[3], passedOn);
        return nullptr;
    }
    KIVErr EndPage(GState*) override {
        note("EndPage");
        return nullptr;
    }
    // The path is written as a flat list of x and y values, each cut to a whole number. A closed
    // rectangle therefore gives five points: "0 0 10 0 10 20 0 20 0 0" goes round a 10 x 20 box
    // and back to its start. The item's matrix does not show in these numbers.
    KIVErr Fill(GState* gs) override {
        std::string text = "Fill";
        for (const float at : vividoc_testing::ReadPath(gs->GetPath()).points)
            text += " " + std::to_string(int(at));
        seen_.push_back(text);
        return nullptr;
    }
    // Only the kind is written down, so a test can tell how many shows came and between which
    // groups, but not which characters they carried.
    KIVErr Show(KIVContainer, const float (*)[6], KIVInt32 kind, GState*) override {
        note("Show", kind);
        return nullptr;
    }
    void BeginTextFrame(IDataBase*, UID frame, GState*) override { note("BeginTextFrame", frame.Get()); }
    void EndTextFrame(GState*) override { note("EndTextFrame"); }
    void SetTextLineValue(std::intptr_t value) override { note("SetTextLineValue", value); }
    // The text model's UID, then the description in argument order.
    void BeginTextLine(bool* startsParagraph, const UIDRef* model, bool* separator, KIVInt32* paragraphStart,
                       KIVInt32* line, KIVInt32* attribute, void* modelValue) override {
        // The model and the flags are read without a null check, so a call must bring them all. A
        // line opened through the context without a description reaches SetTextLineValue instead,
        // as the test with value 7 expects.
        note("BeginTextLine", model->uid.Get(), *startsParagraph, *separator, *paragraphStart, *line, *attribute,
             *static_cast<KIVInt32*>(modelValue));
    }
    void BeginTextRun(const UIDRef* model, bool* endsParagraph, bool* endsStory, KIVInt32* start,
                      KIVInt32* length, bool* endsAttributes, bool* objectAtStart, std::intptr_t value,
                      void* modelValue) override {
        note("BeginTextRun", model->uid.Get(), *endsParagraph, *endsStory, *start, *length, *endsAttributes,
             *objectAtStart, value, *static_cast<KIVInt32*>(modelValue));
    }
    void EndTextLine(std::intptr_t value) override { note("EndTextLine", value); }
    // The inline's measurements when it has them.
    void BeginInline(UID item, const double* width, const double* height, const double* left,
                     const double* top) override {
        // The four measurements count only together: if one pointer is null, the item's UID stands
        // alone. Present ones are doubles and come out with six decimals, as in "31.000000".
        if (width && height && left && top)
            note("BeginInline", item.Get(), *width, *height, *left, *top);
        else
            note("BeginInline", item.Get());
    }
    // An odd height: half of it is taken in whole points.
    void GetDocumentSize(KIVInt32* width, KIVInt32* height) override {
        *width = 600;
        *height = 401;
    }
    void EndInline() override { note("EndInline"); }
    // Of the table's geometry only the width is passed. Bounds running from 10 to 110 are recorded
    // as "100.000000".
    void BeginTableFrame(const UIDRef* table, const double* width) override {
        note("BeginTableFrame", table->uid.Get(), *width);
    }
    void EndTableFrame() override { note("EndTableFrame"); }
    void BeginTableRow(const std::intptr_t* value) override { note("BeginTableRow", *value); }
    void EndTableRow() override { note("EndTableRow"); }
    // Two edges are enough to place a cell in the tests' tables: the rectangle {1, 2, 3, 4} is
    // recorded as left 1 and bottom 4.
    void BeginTableCell(const TSRect* bounds) override {
        note("BeginTableCell", bounds->left, bounds->bottom);
    }
    void EndTableCell() override { note("EndTableCell"); }
    void BeginTableStrokesAndFill() override { note("BeginTableStrokesAndFill"); }
    void EndTableStrokesAndFill() override { note("EndTableStrokesAndFill"); }
    void BeginFootnote() override { note("BeginFootnote"); }
    void EndFootnote() override { note("EndFootnote"); }
    void BeginTextSpan(bool first, bool second) override { note("BeginTextSpan", first, second); }
    void EndTextSpan() override { note("EndTextSpan"); }
    // Groups without an operation of their own arrive here under their full name, so a link is
    // recorded as "Begin BV_Vividoc_Hyperlink" and its closing as the matching "End".
    void BeginOtherGroup(const char* name, KIVContainer) override { note(std::string("Begin ") + name); }
    void EndOtherGroup(const char* name) override { note(std::string("End ") + name); }
    void EndTextRun() override { note("EndTextRun"); }
    void BeginButton(std::intptr_t database, GState*) override { note("BeginButton" + whose(database)); }
    void EndButton(GState*) override { note("EndButton"); }
    void BeginPlacedGraphic(std::intptr_t database, GState*) override {
        note("BeginPlacedGraphic" + whose(database));
    }
    void EndPlacedGraphic(GState*) override { note("EndPlacedGraphic"); }
    // Must be called before the page is drawn, because the database is compared while a group is
    // being recorded. Until then the pointer is null and a button of a real document is written as
    // " of another".
    void noteDatabase(IDataBase* database) { database_ = database; }

private:
    // The fold appends the values from left to right, each behind a space, and leaves the text as
    // it is when there are none. std::to_string decides the form: a bool becomes 0 or 1, an
    // integer its digits, and a double gets six decimals. The expected strings in the tests depend
    // on exactly this form.
    template <class... Values>
    void note(std::string text, Values... values) {
        ((text += " " + std::to_string(values)), ...);
        seen_.push_back(text);
    }
    // Turns an address that changes from run to run into fixed text, so that the expected lists
    // can name the document. Only the pointers are compared; the database itself is not touched.
    std::string whose(std::intptr_t database) const {
        return reinterpret_cast<IDataBase*>(database) == database_ ? " of the document" : " of another";
    }
    std::vector<std::string>& seen_;
    IDataBase* database_ = nullptr;
};

// The capture view of a started host, with a capture port of the test's to put in it.
class CaptureView : public vividoc_testing::HostWithClientTest {
protected:
    // Builds the chain the tests rely on: the port draws into the capture, and the holder and the
    // context are two interfaces of one view. The port is made but not put into the view, so each
    // test chooses when the view gets it, and one test leaves it out altogether.
    void SetUp() override {
        HostWithClientTest::SetUp();
        // A fatal failure inside the base SetUp only leaves that function, so it has to be asked
        // for here. Otherwise the view would be created on a host that did not start.
        if (HasFatalFailure()) return;
        capture = GraphicsSmartPtr<StructureCapture>(new StructureCapture(seen));
        port = NewVividocROVPort(capture.get());
        ASSERT_NE(port, nullptr);
        holder = create<IPortHolder>(kCaptureViewBoss);
        ASSERT_TRUE(holder);
        context = InterfacePtr<IVividocContext>(holder.get(), UseDefaultIID());
        ASSERT_TRUE(context) << "the view is the plug-in's document context";
    }
    // Lets go from the outside in: the view gives up the port, its interfaces go, the documents
    // are closed, then the port goes before the capture it draws into. The base call comes last,
    // because the steps before it still use the host. The holder and the port are tested first
    // since SetUp may have stopped before making them.
    void stopClients() override {
        if (holder) holder->SetPort(nullptr);
        context = {};
        holder = {};
        for (const harness::BuiltDocument& document : documents) harness::DocumentBuilder::Close(document);
        // The temporary takes over the test's own reference to the port and drops it at the end of
        // the statement.
        if (port) KIV_NT_NMT::KIVContainerRef::adopt(port);
        capture = {};
        HostWithClientTest::stopClients();
    }

    // The exporter's page procedures around the host's drawing of the page.
    void drawPage(const harness::BuiltDocument& built, const TSRect& bounds) {
        // The procedures are bound to whatever port the view holds at this moment, so a test must
        // call SetPort before it draws. If they are not bound, the assertion leaves this helper
        // only, and the calling test goes on to compare a list without the page.
        const VividocPageProcs procs{CROVGStatePort(holder->GetPort())};
        ASSERT_TRUE(procs.bound());
        procs.BeginPage(nullptr, bounds, 0);
        KIVErr error = nullptr;
        // The answer 1 means the page was drawn, and page numbers count from 0. The error comes
        // back separately through the last argument and is checked as well.
        EXPECT_EQ(LintelDrawPageForExport(holder.get(), built.database, 0, nullptr, &error), 1);
        // The wrapper takes charge of the returned error handle and supplies the text for the
        // failure message.
        const KIV_NT_NMT::CKIVError drawn(error);
        EXPECT_EQ(drawn.handle(), nullptr) << drawn.what();
    }

    // A failed build is reported here without stopping the test, so the caller has to check the
    // database for null before using the document. The document is also kept in the fixture's
    // list, which stopClients closes; tests must not close it themselves.
    harness::BuiltDocument build(const std::string& text) {
        harness::BuiltDocument document;
        std::string error;
        EXPECT_TRUE(harness::DocumentBuilder::Build(text, "frames.json", document, error)) << error;
        documents.push_back(document);
        return document;
    }

    // The document's 300 x 400 page drawn through the view.
    harness::BuiltDocument drawn(const std::string& text) {
        const harness::BuiltDocument built = build(text);
        // A document that could not be built is handed back undrawn, which lets the caller's own
        // check of the database end the test.
        if (built.database == nullptr) return built;
        holder->SetPort(port);
        drawPage(built, TSRect{0, 0, 300, 400});
        return built;
    }

    // The calls the capture port saw of the kinds named, in order.
    std::vector<std::string> seenOf(std::initializer_list<const char*> kinds) const {
        // A kind matches as a prefix, since the recorded calls carry their values behind the name.
        // "BeginInline" thus finds "BeginInline 9", but a short kind such as "BeginText" would
        // also find lines, runs and spans. A call that fits two of the kinds is listed twice.
        std::vector<std::string> calls;
        for (const std::string& call : seen)
            for (const char* kind : kinds)
                if (call.rfind(kind, 0) == 0) calls.push_back(call);
        return calls;
    }

    // Stands before the capture, which holds a reference to it and so has to be destroyed first.
    std::vector<std::string> seen;
    GraphicsSmartPtr<StructureCapture> capture;
    KIVContainer port = nullptr;
    InterfacePtr<IPortHolder> holder;
    InterfacePtr<IVividocContext> context;
    std::vector<harness::BuiltDocument> documents;
};

TEST_F(CaptureView, PushedPortsComeBackLastInFirstOut) {
    const InterfacePtr<IROVPortStack> stack(holder.get(), UseDefaultIID());
    const InterfacePtr<IViewGraphicsPort> view(holder.get(), UseDefaultIID());
    ASSERT_TRUE(stack && view);
    // Both ports share one capture, which is harmless because this test compares the ports
    // themselves and nothing is drawn through them.
    const KIVContainer second = NewVividocROVPort(capture.get());
    ASSERT_NE(second, nullptr);

    // The matrix is moved away from the identity first; without that, the check after the push
    // would pass even if the push had left the matrix alone.
    view->SetMatrix({2, 0, 0, 2, 5, 5});
    stack->Push(port);
    EXPECT_EQ(holder->GetPort(), port);
    EXPECT_EQ(view->GetMatrix(), TSMatrix()) << "a pushed port starts the view afresh";
    // The stack now holds two entries. The first pop brings back the first port, and the second
    // pop brings back what the holder had before any push, which was null.
    stack->Push(second);
    EXPECT_EQ(holder->GetPort(), second);
    stack->Pop();
    EXPECT_EQ(holder->GetPort(), port);
    stack->Pop();
    EXPECT_EQ(holder->GetPort(), nullptr);

    // This port goes straight into the holder and not onto the stack, so the following pop has no
    // saved port to put back.
    holder->SetPort(second);
    stack->Pop();
    EXPECT_EQ(holder->GetPort(), second) << "a pop on an empty stack changes nothing";
    // The view's hold on the port ends first, then the test gives up its own reference.
    holder->SetPort(nullptr);
    KIV_NT_NMT::KIVContainerRef::adopt(second);
}

TEST_F(CaptureView, EachGroupReachesTheCapturePortWithItsRecord) {
    holder->SetPort(port);
    // The references in this test have no database, only a UID, because the UID is what gets
    // recorded. For the inline it also means there is no content to measure, so its line is
    // "BeginInline 9" with nothing behind it.
    const UIDRef table{nullptr, UID(42)};
    const TSRect tableBounds{10, 20, 110, 70}, cell{1, 2, 3, 4};
    const bool yes = true, no = false;
    EXPECT_EQ(context->BeginTableFrame(&table, nullptr, &tableBounds, &yes, &no), 0);
    EXPECT_EQ(context->BeginTableRow(3), 0);
    EXPECT_EQ(context->BeginTableCell(nullptr, &cell), 0);
    // Without a description only the value 7 travels to the port. EndTextLine takes no argument,
    // yet "EndTextLine 7" is expected, so the value given at the start has to be remembered until
    // the line is closed.
    EXPECT_EQ(context->BeginTextLine(nullptr, 7), 0);
    EXPECT_EQ(context->EndTextLine(), 0);
    EXPECT_EQ(context->EndTableCell(), 0);
    EXPECT_EQ(context->EndTableRow(), 0);
    EXPECT_EQ(context->BeginTableStrokesAndFill(), 0);
    EXPECT_EQ(context->EndTableStrokesAndFill(), 0);
    EXPECT_EQ(context->EndTableFrame(nullptr, nullptr, nullptr), 0);
    const UIDRef inlineItem{nullptr, UID(9)};
    EXPECT_EQ(context->BeginInline(&inlineItem), 0);
    EXPECT_EQ(context->BeginFootnote(), 0);
    EXPECT_EQ(context->EndFootnote(), 0);
    EXPECT_EQ(context->EndInline(), 0);
    // The index of -1 and the set flag together are expected as "BeginTextSpan 1 0": the span
    // stands apart, but its text is not marked as unbounded.
    VividocTextSpan span{};
    span.index = -1;
    span.flag = true;
    EXPECT_EQ(context->BeginTextSpan(span), 0);
    EXPECT_EQ(context->EndTextSpan(), 0);

    const std::vector<std::string> expected = {"BeginTableFrame 42 100.000000",
                                               "BeginTableRow 3",
                                               "BeginTableCell 1.000000 4.000000",
                                               "SetTextLineValue 7",
                                               "EndTextLine 7",
                                               "EndTableCell",
                                               "EndTableRow",
                                               "BeginTableStrokesAndFill",
                                               "EndTableStrokesAndFill",
                                               "EndTableFrame",
                                               "BeginInline 9",
                                               "BeginFootnote",
                                               "EndFootnote",
                                               "EndInline",
                                               "BeginTextSpan 1 0",
                                               "EndTextSpan"};
    EXPECT_EQ(seen, expected);
    // An answer of 0 from the context is not the whole story, since a port can also keep an error.
    // The handle is therefore read from the port at the end.
    const KIV_NT_NMT::CKIVError held(GetROVPortErrorHandle(port));
    EXPECT_EQ(held.handle(), nullptr) << held.what();
}

TEST_F(CaptureView, AGroupThePortRefusesAnswersAFailureAndNothingUnwinds) {
    holder->SetPort(port);
    const CKIVError stored(vividoc_testing::newError("stored", "Test", 3));
    // The capture now holds the error, and the wrapper around the call disposes of whatever
    // SetError itself returns. From here on the port refuses its operations; the context has to
    // report that as a nonzero answer, as an exception leaving it would end the test.
    CKIVError(capture->SetError(stored));
    EXPECT_NE(context->BeginFootnote(), 0);
    EXPECT_NE(context->EndFootnote(), 0);
    EXPECT_TRUE(seen.empty()) << "a port holding an error draws nothing more";
}

// SetUp has made a port but the view does not hold it. The context then answers 0, the same as for
// success, so a caller cannot tell from the answer that nothing was recorded.
TEST_F(CaptureView, WithoutAHeldPortTheContextOpensNothing) {
    EXPECT_EQ(context->BeginTextLine(nullptr, 1), 0);
    EXPECT_EQ(context->EndTextLine(), 0);
    EXPECT_TRUE(seen.empty());
}

// Story 300 runs through frames 101 and 113; item 100 is no text frame.
constexpr const char* kTwoFrames = R"({"hostdoc": 1,
  "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},
  "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
    {"uid": 100, "rect": [0, 0, 10, 10]},
    {"uid": 101, "frame": [0, 0, 200, 100], "story": 300, "lines": [6, 6]},
    {"uid": 113, "frame": [0, 0, 200, 100], "story": 300, "lines": [5, 6]}]}],
  "stories": [{"uid": 300, "paragraphs": ["Hello world", "Second one"],
               "runs": [{"length": 23, "font": "Sans", "size": 12}]}]})";

TEST_F(CaptureView, AFrameOfAStoryOpensItsGroupOnceUntilTheListIsCleared) {
    const harness::BuiltDocument document = build(kTwoFrames);
    ASSERT_NE(document.database, nullptr);
    holder->SetPort(port);
    // The UIDs in the description are not used directly: document.uid() translates 101, 113 and
    // 100 into the UIDs the built document really gave them. The expected strings go through the
    // same translation.
    const auto frame = [&](std::uint32_t described) {
        return InterfacePtr<ITSUnknown>(document.database->Instantiate(document.uid(described), kBossIID));
    };
    const auto first = frame(101), second = frame(113), rect = frame(100);
    ASSERT_TRUE(first && second && rect);

    // BeginTextFrame writes this flag and the matching EndTextFrame is given it again. Five pairs
    // of calls follow, and the two whose flag comes back false must leave neither a beginning nor
    // an end in the record, so only three pairs are expected.
    bool opened = false;
    context->BeginTextFrame(first.get(), &opened);
    EXPECT_TRUE(opened);
    context->EndTextFrame(first.get(), &opened);
    context->BeginTextFrame(first.get(), &opened);
    EXPECT_FALSE(opened) << "the frame was announced already";
    context->EndTextFrame(first.get(), &opened);
    context->BeginTextFrame(second.get(), &opened);
    EXPECT_TRUE(opened) << "the story's next frame";
    context->EndTextFrame(second.get(), &opened);
    context->BeginTextFrame(rect.get(), &opened);
    EXPECT_FALSE(opened) << "no text frame";
    context->EndTextFrame(rect.get(), &opened);

    const InterfacePtr<IVividocStoryList> stories(holder.get(), UseDefaultIID());
    ASSERT_TRUE(stories);
    // The list belongs to the view and remembers frames between calls, so without clearing it the
    // first frame would stay unannounced on a second pass.
    stories->Clear();
    context->BeginTextFrame(first.get(), &opened);
    EXPECT_TRUE(opened) << "a cleared list announces the frame again";
    context->EndTextFrame(first.get(), &opened);

    const std::string f1 = std::to_string(document.uid(101).Get()),
                      f2 = std::to_string(document.uid(113).Get());
    const std::vector<std::string> expected = {"BeginTextFrame " + f1, "EndTextFrame",
                                               "BeginTextFrame " + f2, "EndTextFrame",
                                               "BeginTextFrame " + f1, "EndTextFrame"};
    EXPECT_EQ(seen, expected);
}

// A page with a filled rectangle and a text frame of two lines, drawn by the
// host's drawing manager into the view's port between the exporter's page
// procedures. Each line carries its run drawn as one span, described from the
// story: the second line starts inside the paragraph its run ends.
TEST_F(CaptureView, APageDrawnThroughTheViewReachesTheCapturePortInOrder) {
    constexpr const char* kPage = R"({"hostdoc": 1,
      "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},
      "paints": {"Red": {"rgb": [1, 0, 0]}},
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400.5], "items": [
        {"uid": 100, "rect": [0, 0, 10, 20], "matrix": [2, 0, 0, 2, 20, 30], "fill": "Red"},
        {"uid": 101, "frame": [0, 0, 200, 100], "story": 300, "lines": [6, 6]}]}],
      "stories": [{"uid": 300, "paragraphs": ["Hello world", "Second one"],
                   "runs": [{"length": 23, "font": "Sans", "size": 12}]}]})";
    const harness::BuiltDocument built = build(kPage);
    ASSERT_NE(built.database, nullptr);
    holder->SetPort(port);
    drawPage(built, TSRect{0, 0, 300, 400.5});

    const std::string frame = std::to_string(built.uid(101).Get());
    const std::string story = std::to_string(built.uid(300).Get());
    // "Hello world" and its paragraph mark make 12 units, cut into two lines of 6. The first run
    // record reads start 0, length 6 and ends no paragraph; the second reads start 6, length 6 and
    // ends the paragraph at 12. The story has 23 units, so neither run ends it. The fill keeps the
    // rectangle's own 10 x 20 size although its matrix doubles it.
    const std::vector<std::string> expected = {"BeginPage 0 0 300 401 0",
                                               "Fill 0 0 10 0 10 20 0 20 0 0",
                                               "BeginTextFrame " + frame,
                                               "BeginTextLine " + story + " 1 0 0 1 0 1",
                                               "BeginTextRun " + story + " 0 0 0 6 0 0 0 1",
                                               "BeginTextSpan 0 0",
                                               "EndTextSpan",
                                               "EndTextRun",
                                               "EndTextLine 0",
                                               "BeginTextLine " + story + " 0 0 0 2 0 1",
                                               "BeginTextRun " + story + " 1 0 6 6 1 0 0 1",
                                               "BeginTextSpan 0 0",
                                               "EndTextSpan",
                                               "EndTextRun",
                                               "EndTextLine 0",
                                               "EndTextFrame",
                                               "EndPage"};
    EXPECT_EQ(seen, expected);
}

// The frame's characters are shown inside the span of their run, one show a
// run in a line: "Hello " in the first line, "world" without its paragraph
// mark in the second, "Sec" of the next paragraph in the run of its own.
// The font is one the host can make; a run in a font given by name only
// shows nothing, as the test above has it.
TEST_F(CaptureView, AFramesCharactersAreShownInsideTheirSpans) {
    constexpr const char* kPage = R"({"hostdoc": 1,
      "fonts": {"Sans": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                         "face": "Liberation Sans"}},
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 101, "frame": [0, 0, 200, 100], "story": 300, "lines": [6, 9]}]}],
      "stories": [{"uid": 300, "paragraphs": ["Hello world", "Second one"],
                   "runs": [{"length": 12, "font": "Sans", "size": 12}, {"length": 11, "font": "Sans", "size": 20}]}]})";
    ASSERT_NE(drawn(kPage).database, nullptr);

    // The frame's structure is the test's above; here the shows inside it.
    const std::vector<std::string> shown = seenOf({"BeginTextSpan", "Show", "EndTextSpan", "EndTextLine"});
    // The second line takes 9 units: 6 for "world" and its mark, then 3 of the next paragraph. The
    // font run changes at unit 12, which is inside that line, so the line holds two spans and is
    // closed only once, after the second.
    const std::vector<std::string> expected = {
        "BeginTextSpan 0 0", "Show 1", "EndTextSpan", "EndTextLine 0",                              // "Hello "
        "BeginTextSpan 0 0", "Show 1", "EndTextSpan",                                               // "world"
        "BeginTextSpan 0 0", "Show 1", "EndTextSpan", "EndTextLine 0"};                             // "Sec"
    EXPECT_EQ(shown, expected);
}

// A linked rectangle, a text frame, a button and a placed graphic: the link's
// group is opened and closed once its source is drawn, the frame's line, run and span
// nest inside its group, the button and the graphic are drawn inside groups
// whose records name their document.
TEST_F(CaptureView, APageWithALinkTextAButtonAndAPlacedGraphicReachesTheCapturePortAsGroups) {
    constexpr const char* kPage = R"({"hostdoc": 1,
      "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},
      "paints": {"Red": {"rgb": [1, 0, 0]}},
      "images": {"Checker": {"generate": "checker", "size": [8, 8], "bits": 24}},
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 100, "rect": [0, 0, 10, 10], "fill": "Red"},
        {"uid": 101, "frame": [0, 0, 200, 100], "story": 300, "lines": [6]},
        {"uid": 102, "button": "Go", "box": [0, 0, 60, 20]},
        {"uid": 104, "image": "Checker", "box": [0, 0, 80, 80]}]}],
      "stories": [{"uid": 300, "paragraphs": ["Go on"], "runs": [{"length": 6, "font": "Sans"}]}],
      "hyperlinks": [{"uid": 400, "source": {"item": 100}, "url": "example.org"}]})";
    const harness::BuiltDocument built = build(kPage);
    ASSERT_NE(built.database, nullptr);
    // This preference belongs to the session and not to the view, so it is switched off again once
    // the page has been drawn.
    vividoc_testing::sessionPreferences<ISWFExportPreferences>()->SetIncludeHyperlinks(kTrue);
    const InterfacePtr<IViewPortAttributes> attributes(holder.get(), UseDefaultIID());
    ASSERT_TRUE(attributes);
    // The value is spelled as a 32-bit integer because an attribute keeps its type: one stored as
    // a real cannot be read back as an integer.
    attributes->SetAttr(0x20501, std::int32_t{1});
    holder->SetPort(port);
    // Has to come before the drawing, so that the button and the graphic can be recognised as
    // belonging to this document.
    capture->noteDatabase(built.database);
    drawPage(built, TSRect{0, 0, 300, 400});
    vividoc_testing::sessionPreferences<ISWFExportPreferences>()->SetIncludeHyperlinks(kFalse);

    const std::string story = std::to_string(built.uid(300).Get());
    // "Go on" and its mark are 6 units and fill the one line, so this run ends both its paragraph
    // and the story. The image is 8 pixels square, but the fill inside its group follows the 80 x
    // 80 box, running round it in the opposite direction from the rectangle's path.
    const std::vector<std::string> expected = {"BeginPage 0 0 300 400 0",
                                               "Fill 0 0 10 0 10 10 0 10 0 0",
                                               "Begin BV_Vividoc_Hyperlink",
                                               "End BV_Vividoc_Hyperlink",
                                               "BeginTextFrame " + std::to_string(built.uid(101).Get()),
                                               "BeginTextLine " + story + " 1 0 0 1 0 1",
                                               "BeginTextRun " + story + " 1 1 0 6 1 0 0 1",
                                               "BeginTextSpan 0 0",
                                               "EndTextSpan",
                                               "EndTextRun",
                                               "EndTextLine 0",
                                               "EndTextFrame",
                                               "BeginButton of the document",
                                               "EndButton",
                                               "BeginPlacedGraphic of the document",
                                               "Fill 0 0 0 80 80 80 80 0 0 0",
                                               "EndPlacedGraphic",
                                               "EndPage"};
    EXPECT_EQ(seen, expected);
    const KIV_NT_NMT::CKIVError held(GetROVPortErrorHandle(port));
    EXPECT_EQ(held.handle(), nullptr) << held.what();
}

// The host's records of a button or placed graphic and of a raster image read
// as the plug-in's own counted records, and go once the dictionary and every
// reader let go of them.
TEST_F(CaptureView, TheHostsItemRecordReadsAsThePluginsCountedRecord) {
    // The count is taken beforehand and compared at the end, so dictionaries that are alive for
    // other reasons do not matter.
    const int dictionaries = KIVHost_Test_LiveContainersBySignature("OXMHostDictionary");
    // Its address stands in for a database. The test only compares the pointer, so no real
    // document is needed.
    int dummy = 0;
    {
        // The inner block is needed for the last check: the dictionary and its entry are released
        // at its end, before the live dictionaries are counted again.
        const InfoDictionary dictionary = InfoDictionary::adopt(KIVHost_NewItemRecordDictionary(&dummy, 77));
        ASSERT_FALSE(dictionary.empty());
        const auto entry = GetInfoEntry(dictionary, kInfoEntryName);
        ASSERT_TRUE(entry);
        // The entry is untyped and the cast checks nothing. Reading the right values through it
        // shows that the host's record and the plug-in's structure agree field by field.
        const auto* record = static_cast<const HostItemRecord*>(entry.get());
        EXPECT_EQ(record->database, &dummy);
        EXPECT_EQ(record->uid, 77u);
        EXPECT_EQ(record->handled, 0);
        EXPECT_EQ(record->GetRefCount(), 2) << "the dictionary's and the reader's";
    }
    {
        const InfoDictionary dictionary =
            InfoDictionary::adopt(KIVHost_NewRasterImageRecordDictionary(&dummy, 78, nullptr));
        const auto entry = GetInfoEntry(dictionary, kInfoEntryName);
        ASSERT_TRUE(entry);
        const auto* record = static_cast<const RasterImageInfo*>(entry.get());
        EXPECT_EQ(record->item.database, reinterpret_cast<IDataBase*>(&dummy));
        EXPECT_EQ(record->item.uid, UID(78));
        // The record was made with a null colour space, and both of its pointers have to come
        // through as null.
        EXPECT_EQ(record->colorSpace.get(), nullptr);
        EXPECT_EQ(record->colorSpace.table(), nullptr);
    }
    EXPECT_EQ(KIVHost_Test_LiveContainersBySignature("OXMHostDictionary"), dictionaries);
}

TEST_F(CaptureView, TheDrawingManagerDrawsNothingWithoutADocumentPageOrPort) {
    const harness::BuiltDocument built = build(kTwoFrames);
    ASSERT_NE(built.database, nullptr);
    // One variable serves all the calls below and must still be null afterwards: a missing port,
    // page, document or view is answered with 0 and not with an error.
    KIVErr error = nullptr;
    EXPECT_EQ(LintelDrawPageForExport(holder.get(), built.database, 0, nullptr, &error), 0) << "no held port";
    holder->SetPort(port);
    // The description has a single page, so index 1 is the first one past the end.
    EXPECT_EQ(LintelDrawPageForExport(holder.get(), built.database, 1, nullptr, &error), 0) << "no such page";
    EXPECT_EQ(LintelDrawPageForExport(holder.get(), nullptr, 0, nullptr, &error), 0) << "no document";
    EXPECT_EQ(LintelDrawPageForExport(nullptr, built.database, 0, nullptr, &error), 0) << "no view";
    EXPECT_EQ(error, nullptr);
    EXPECT_TRUE(seen.empty());
}

TEST_F(CaptureView, AResetViewDrawsAtPointSizeSampledTwiceWithAttribute6602Off) {
    const InterfacePtr<IViewPortAttributes> attributes(holder.get(), UseDefaultIID());
    ASSERT_TRUE(attributes);
    // Each setting is first given a value that differs from what the reset leaves behind;
    // otherwise a reset that did nothing could pass.
    attributes->SetResolution(300);
    attributes->SetAttr(0x6602, std::int32_t{1});
    attributes->SetAttr(7, 0.5);
    attributes->Reset(5, 6);
    EXPECT_EQ(attributes->GetResolution(), 72.0);
    std::int32_t horizontal = 0, vertical = 0;
    attributes->GetSampling(&horizontal, &vertical);
    EXPECT_EQ(horizontal, 2);
    EXPECT_EQ(vertical, 2);
    // The switches are collected into one list, so the comparison checks their number as well as
    // their values: there must be nine, with those at 2, 4 and 8 on.
    std::vector<std::int16_t> switches;
    for (std::int32_t at = 0; at < ViewPortAttributes::kSwitchCount; ++at)
        switches.push_back(attributes->GetSwitch(at));
    EXPECT_EQ(switches, (std::vector<std::int16_t>{0, 0, 1, 0, 1, 0, 0, 0, 1}));
    // Starts at -1 so that the 0 checked below must have been written by GetAttr.
    std::int32_t value = -1;
    ASSERT_TRUE(attributes->GetAttr(0x6602, &value));
    EXPECT_EQ(value, 0);
    double real = 0;
    EXPECT_TRUE(attributes->GetAttr(7, &real)) << "attributes the reset does not name stay";
    EXPECT_FALSE(attributes->GetAttr(7, &value)) << "a real is not read as an integer";
}

// The drawing data of a pass that goes to no export port.
class ScreenDrawing final : public IGraphicsData {
public:
    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    // Counting is left out because the object lives on the test's stack. It must therefore not be
    // kept by anyone beyond the call it is passed to.
    void AddRef() override {}
    void Release() override {}
    IGraphicsPort* GetGraphicsPort() const override { return nullptr; }
    IRasterPort* GetRasterPort() const override { return nullptr; }
};

TEST_F(CaptureView, AHyperlinkSourceDrawnOutsideAnExportOpensNoGroup) {
    constexpr const char* kLinked = R"({"hostdoc": 1,
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [{"uid": 100, "rect": [0, 0, 10, 10]}]}],
      "hyperlinks": [{"uid": 400, "source": {"item": 100}, "url": "example.org"}]})";
    const harness::BuiltDocument document = build(kLinked);
    ASSERT_NE(document.database, nullptr);
    // The view does hold a port here, so a group opened by mistake would show up in the record.
    holder->SetPort(port);
    ScreenDrawing screen;
    // Drawing data without ports and no drawing data at all are treated alike: both calls answer 0
    // and open nothing.
    EXPECT_EQ(context->ProcessHyperlink(&screen, 0, {document.database, document.uid(100)},
                                        TSRect{0, 0, 10, 10}, TSMatrix()),
              0);
    EXPECT_EQ(
        context->ProcessHyperlink(nullptr, 0, {document.database, document.uid(100)}, TSRect(), TSMatrix()),
        0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(CaptureView, TheHostMakesAPortATracingPortUnderTheNameItExports) {
    EXPECT_STREQ(kJ7_ROVTracingPortInterface, "ROVTracingPortInterface");
    EXPECT_FALSE(TraceChannel(port).IsTracing());
    const KIV_NT_NMT::CKIVError installed(InstallROVTracingPort(port));
    ASSERT_EQ(installed.handle(), nullptr) << installed.what();
    // A new channel is made after the installation, because the one above was created while the
    // port was not yet a tracing port.
    const TraceChannel trace(port);
    ASSERT_TRUE(trace.IsTracing());
    // The text is a printf format, so the doubled percent sign comes out as one and the trace
    // contains "% note 5". The search below accepts it anywhere, whatever else the trace holds.
    trace.Write("%% note %d", 5);
    char text[256] = {};
    KIVHost_TracingPortText(port, text, sizeof text);
    EXPECT_NE(std::strstr(text, "% note 5"), nullptr) << text;
}

// Story 300 is "Hello world" and a paragraph starting with character 0x16, in
// runs of 6 and 18 units; the frame cuts it into lines of 6, 3, 3 and 12, the
// last its footnote. A run ends its attribute run where the attributes change
// or its paragraph or story ends, not where a line cuts it.
TEST_F(CaptureView, TextLinesAndRunsAreDescribedFromTheirStoryWithFootnotesAroundTheirLines) {
    constexpr const char* kPage = R"({"hostdoc": 1,
      "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 101, "frame": [0, 0, 200, 100], "story": 300, "lines": [6, 3, 3, 12], "footnotes": 1}]}],
      "stories": [{"uid": 300, "paragraphs": ["Hello world", "\u0016Second one"],
                   "runs": [{"length": 6, "font": "Sans", "size": 12}, {"length": 18, "font": "Sans", "size": 10}]}]})";
    const harness::BuiltDocument built = build(kPage);
    ASSERT_NE(built.database, nullptr);
    holder->SetPort(port);
    drawPage(built, TSRect{0, 0, 300, 400});

    const std::string s = std::to_string(built.uid(300).Get()) + " ";
    // Every line in this test closes in the same way, so the part after the run's description is
    // written once and appended by the helper below.
    const std::vector<std::string> span = {"BeginTextSpan 0 0", "EndTextSpan", "EndTextRun", "EndTextLine 0"};
    std::vector<std::string> expected = {"BeginPage 0 0 300 400 0", "BeginTextFrame " +
                                                                        std::to_string(built.uid(101).Get())};
    const auto line = [&](const std::string& described, const std::string& run) {
        expected.push_back("BeginTextLine " + s + described);
        expected.push_back("BeginTextRun " + s + run);
        expected.insert(expected.end(), span.begin(), span.end());
    };
    // starts paragraph, 0x16, paragraph start, line, attribute, paragraph run
    // | ends paragraph, ends story, start, length, ends attributes, object, value, character run
    line("1 0 0 1 0 1", "0 0 0 6 1 0 0 1");
    // Units 6 to 8 lie in the middle of both their paragraph and their font run, so none of the
    // ending flags is set. The next line covers 9 to 11 and takes the paragraph mark, which sets
    // the flags for the paragraph and the attributes.
    line("0 0 0 2 0 1", "0 0 6 3 0 0 0 2");
    line("0 0 0 3 0 1", "1 0 9 3 1 0 0 2");
    expected.push_back("BeginFootnote");
    // The second paragraph starts at 12 with character 0x16, which sets the second flag of the
    // line. Its 12 units reach 24, the end of the story, so the run ends paragraph, story and
    // attributes together.
    line("1 1 12 4 0 2", "1 1 12 12 1 0 0 2");
    expected.insert(expected.end(), {"EndFootnote", "EndTextFrame", "EndPage"});
    EXPECT_EQ(seen, expected);
    const KIV_NT_NMT::CKIVError held(GetROVPortErrorHandle(port));
    EXPECT_EQ(held.handle(), nullptr) << held.what();
}

// A span stands apart at an item anchored where it starts (the run is cut
// around the item) or in a frame of another story than the document's
// primary one; its text is set without bounds in a frame 100000000 wide.
TEST_F(CaptureView, TextSpanFlagsComeFromAnchoredItemsTheirStoryAndTheirParcelsWidth) {
    constexpr const char* kPage = R"({"hostdoc": 1,
      "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 101, "frame": [0, 0, 200, 20], "story": 300, "lines": [12]},
        {"uid": 120, "inline": [0, 0, 5, 5], "story": 300, "index": 3},
        {"uid": 102, "frame": [0, 30, 100000000, 50], "story": 301, "lines": [5]},
        {"uid": 103, "frame": [0, 60, 200.5, 80], "story": 302, "lines": [5]}]}],
      "stories": [{"uid": 300, "paragraphs": ["Hello world"], "runs": [{"length": 12, "font": "Sans"}]},
                  {"uid": 301, "paragraphs": ["Wide"]}, {"uid": 302, "paragraphs": ["Side"]}]})";
    const harness::BuiltDocument built = build(kPage);
    ASSERT_NE(built.database, nullptr);
    holder->SetPort(port);
    drawPage(built, TSRect{0, 0, 300, 400});

    std::vector<std::string> spans;
    // The spans are recorded in the order the page draws its items, so the first three belong to
    // frame 101, the fourth to the wide frame 102 and the last to 103. A width of 200.5 is an
    // ordinary one and leaves the second flag at 0.
    for (const std::string& call : seen)
        if (call.rfind("BeginTextSpan", 0) == 0) spans.push_back(call);
    const std::vector<std::string> expected = {"BeginTextSpan 0 0",   // running text of the primary story
                                               "BeginTextSpan 1 0",   // the inline anchored at 3
                                               "BeginTextSpan 0 0",   // the run's text after it
                                               "BeginTextSpan 1 1",   // another story, unbounded
                                               "BeginTextSpan 1 0"};  // another story
    EXPECT_EQ(spans, expected);
}

// An inline object is measured by its content, the first thing it holds: a
// 30 x 10 rectangle 5 and 6 points into an inline at (100, 200) of the page
// gives its size, one point larger, and its place, moved down by half the
// document's height. An inline that holds nothing goes without measurements.
TEST_F(CaptureView, AnInlineCarriesTheMeasurementsOfItsContent) {
    constexpr const char* kPage = R"({"hostdoc": 1,
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 101, "frame": [0, 0, 200, 20], "story": 300, "lines": [12]},
        {"uid": 120, "inline": [0, 0, 40, 20], "story": 300, "index": 3, "matrix": [1, 0, 0, 1, 100, 200],
         "items": [{"uid": 121, "rect": [0, 0, 30, 10], "matrix": [1, 0, 0, 1, 5, 6]}]},
        {"uid": 122, "inline": [0, 0, 5, 5], "story": 300, "index": 5}]}],
      "stories": [{"uid": 300, "paragraphs": ["Hello world"]}]})";
    const harness::BuiltDocument built = drawn(kPage);
    ASSERT_NE(built.database, nullptr);

    // The first inline works out as 30 + 1 = 31 wide, 10 + 1 = 11 high and 100 + 5 = 105 from the
    // left. Its top is 200 + 6 plus half the capture's document height of 401, taken as 200, which
    // gives 406. The inline's own 40 x 20 box plays no part.
    const std::vector<std::string> expected = {
        "BeginInline " + std::to_string(built.uid(120).Get()) + " 31.000000 11.000000 105.000000 406.000000",
        "BeginInline " + std::to_string(built.uid(122).Get())};
    EXPECT_EQ(seenOf({"BeginInline"}), expected);
}

// The table's rows and cells cut its bounds evenly; its strokes and fill come last.
TEST_F(CaptureView, ATableTellsItsRowsCellsAndStrokesInsideItsFrame) {
    constexpr const char* kPage = R"({"hostdoc": 1,
      "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 122, "table": [0, 0, 60, 40], "rows": 2, "columns": 3}]}]})";
    const harness::BuiltDocument built = build(kPage);
    ASSERT_NE(built.database, nullptr);
    holder->SetPort(port);
    drawPage(built, TSRect{0, 0, 300, 400});

    std::vector<std::string> expected = {"BeginPage 0 0 300 400 0",
                                         "BeginTableFrame " + std::to_string(built.uid(122).Get()) + " 60.000000"};
    // Rows are numbered from 1. With bounds of 60 x 40, two rows are 20 high each and three
    // columns 20 wide each, so the bottoms are 20 and 40 and the left edges 0, 20 and 40.
    for (const char* row : {"1", "2"}) {
        const std::string bottom = row[0] == '1' ? " 20.000000" : " 40.000000";
        expected.push_back(std::string("BeginTableRow ") + row);
        for (const char* left : {"0.000000", "20.000000", "40.000000"})
            expected.insert(expected.end(), {"BeginTableCell " + std::string(left) + bottom, "EndTableCell"});
        expected.push_back("EndTableRow");
    }
    expected.insert(expected.end(),
                    {"BeginTableStrokesAndFill", "EndTableStrokesAndFill", "EndTableFrame", "EndPage"});
    EXPECT_EQ(seen, expected);
}

}  // namespace
