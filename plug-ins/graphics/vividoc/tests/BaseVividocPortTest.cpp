// What every capture port shares: the error slot, which answers new
// references, host error codes as "BvD" errors, and structure groups turned
// into item operations from the records their dictionaries hold, with groups
// the port does not know, groups without a record and the trace comments.
#include "vividoc_capture/BaseVividocPort.h"

#include "PlugInClientTesting.h"
#include "QuietCapture.h"
#include "lintel/VividocGroupNames.h"
#include "vividoc/MatrixInfo.h"
#include "vividoc_capture/ItemInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using Calls = std::vector<std::string>;

// A capture port that writes down each item operation.
class RecordingCapture : public vividoc_testing::QuietCapture {
public:
    // Feeds structure groups and errors to a capture port and compares the item operations that
    // come out. RecordingCapture overrides those operations and writes each call with its main
    // values as one line of text into a list owned by the test. TracingState writes its trace
    // calls into the same list, so the order between item operations and trace comments can be
    // checked too. The list is held by reference and has to outlive both. The group helper of the
    // fixture builds the dictionary and sends a matching begin and end.
    explicit RecordingCapture(Calls& calls) : calls_(calls) {}

    void SetTextLineValue(std::intptr_t value) override { add("SetTextLineValue " + std::to_string(value)); }
    void EndTextLine(std::intptr_t value) override { add("EndTextLine " + std::to_string(value)); }
    // Only the name is recorded; the pointer arguments are left unread.
    void BeginTextLine(bool*, const UIDRef*, bool*, KIVInt32*, KIVInt32*, KIVInt32*, void*) override {
        add("BeginTextLine");
    }
    void BeginTextRun(const UIDRef*, bool*, bool*, KIVInt32*, KIVInt32*, bool*, bool*, std::intptr_t,
                      void*) override {
        add("BeginTextRun");
    }
    void EndTextRun() override { add("EndTextRun"); }
    // Reads through both pointers without a check, so the port has to pass a table and a width
    // whenever it begins a table frame.
    void BeginTableFrame(const UIDRef* table, const double* width) override {
        add("BeginTableFrame " + std::to_string(table->uid.Get()) + " " + number(*width));
    }
    void EndTableFrame() override { add("EndTableFrame"); }
    void BeginTableRow(const std::intptr_t* value) override { add("BeginTableRow " + std::to_string(*value)); }
    void EndTableRow() override { add("EndTableRow"); }
    void BeginTableCell(const TSRect* r) override {
        add("BeginTableCell " + number(r->left) + " " + number(r->top) + " " + number(r->right) + " " +
            number(r->bottom));
    }
    void EndTableCell() override { add("EndTableCell"); }
    void BeginTableStrokesAndFill() override { add("BeginTableStrokesAndFill"); }
    void EndTableStrokesAndFill() override { add("EndTableStrokesAndFill"); }
    void BeginFootnote() override { add("BeginFootnote"); }
    void EndFootnote() override { add("EndFootnote"); }
    // The two flags are written as digits side by side, so false and true give "01".
    void BeginTextSpan(bool first, bool second) override {
        add("BeginTextSpan " + std::to_string(first) + std::to_string(second));
    }
    void EndTextSpan() override { add("EndTextSpan"); }
    void BeginInline(UID item, const double*, const double*, const double*, const double*) override {
        add("BeginInline " + std::to_string(item.Get()));
    }
    void EndInline() override { add("EndInline"); }
    void BeginOtherGroup(const char* name, KIVContainer) override { add(std::string("BeginOtherGroup ") + name); }
    void EndOtherGroup(const char* name) override { add(std::string("EndOtherGroup ") + name); }
    // The value is recorded but not the state, which keeps the expected text the same with and
    // without tracing.
    void BeginPlacedGraphic(std::intptr_t value, GState*) override {
        add("BeginPlacedGraphic " + std::to_string(value));
    }
    void EndPlacedGraphic(GState*) override { add("EndPlacedGraphic"); }
    void BeginButton(std::intptr_t value, GState*) override { add("BeginButton " + std::to_string(value)); }
    void EndButton(GState*) override { add("EndButton"); }

private:
    // The %g format drops trailing zeros, so expectations can say 42 or 100.5. It keeps six
    // significant digits, enough for the sizes used here.
    static std::string number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    void add(const std::string& call) { calls_.push_back(call); }
    Calls& calls_;
};

// A state whose trace the test reads; nothing else of it is asked.
class TracingState : public VividocPort::GState {
public:
    explicit TracingState(Calls& calls) : calls_(calls) {}
    CROVGStatePort GetPort() const override { return {}; }
    CROVPaint GetColorServer(float (*)[6], KIVInt32*) override { return {}; }
    CROVPaint GetAlphaServer(float (*)[6], KIVInt32*) override { return {}; }
    void GetMatrix(float (*)[6]) override {}
    CROVPath GetPath() override { return {}; }
    CROVPath GetClip() override { return {}; }
    float GetAlpha(bool*) override { return 1; }
    KIVInt32 GetBlendingMode() override { return 0; }
    bool GetOverPrint() override { return false; }
    void GetStrokeParams(StrokeParams*, bool*) override {}
    GState* Clone() override { return nullptr; }
    // Answering true is what makes the port write its trace comments; the other tests pass no
    // state and expect none.
    bool IsTracing() const override { return true; }
    void Indent() override { calls_.push_back("Indent"); }
    void Outdent() override { calls_.push_back("Outdent"); }
    // Formats the arguments as the real trace would, so tests compare finished text. Text beyond
    // the 256-byte buffer is cut off.
    void Write(const char* format, ...) override {
        char text[256];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        calls_.push_back(std::string("Write ") + text);
    }
    void DumpPaint(const CROVPaint*) override {}
    void DumpPath(const CROVPath*) override {}
    void DumpColorSpace(const CROVColorSpace*) override {}
    void DumpImage(const CROVImage*) override {}

private:
    Calls& calls_;
};

class BaseCapturePort : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        // The client has to be set up before the capture port is created, and TearDown releases
        // the port before it takes the client down.
        start();
        capture = GraphicsSmartPtr<RecordingCapture>(new RecordingCapture(calls));
    }
    void TearDown() override {
        capture = {};
        PlugInClientTest::TearDown();
    }
    // A group opened and closed around nothing, its record under "Info" when given.
    void group(const char* name, GraphicsRefCountedObject* record, VividocPort::GState* gs = nullptr) {
        // A new dictionary for each group. Without a record it stays free of an "Info" entry,
        // which is the case of a group that lacks its record.
        const InfoDictionary dictionary = NewInfoDictionary();
        ASSERT_FALSE(dictionary.empty());
        // Callers pass a record fresh from new and do not release it, so the dictionary entry has
        // to take over that reference.
        if (record) SetInfoEntryTaken(dictionary, kInfoEntryName, record);
        capture->BeginGroup(name, dictionary.get(), gs);
        // The end gets no dictionary. What it reports, such as the 5 in "EndTextLine 5", has to be
        // kept by the port from the matching begin.
        capture->EndGroup(name, gs);
    }

    // Declared before the port, so the list is destroyed after the port that refers to it.
    Calls calls;
    GraphicsSmartPtr<RecordingCapture> capture;
};

// The buffer starts zeroed, so the result is an empty string if the host writes nothing.
std::string Message(KIVErr error) {
    char text[256] = {};
    KIVHost_ErrorText(error, text, sizeof text);
    return text;
}

TEST_F(BaseCapturePort, TheStoredErrorIsAnsweredWithANewReferenceEachTime) {
    EXPECT_EQ(capture->GetError(), nullptr);
    const CKIVError error(vividoc_testing::newError("disk full", "Test", 7));
    // SetError answers with a reference as well. Each answer goes into a CKIVError that releases
    // it, so a port that handed out its own reference uncounted would lose the stored error while
    // the test still uses it.
    const CKIVError set(capture->SetError(error));
    EXPECT_EQ(set.handle(), error.handle());
    const CKIVError first(capture->GetError());
    const CKIVError second(capture->GetError());
    EXPECT_EQ(first.handle(), error.handle());
    EXPECT_EQ(second.handle(), error.handle());

    const CKIVError later(vividoc_testing::newError("later", "Test", 8));
    const CKIVError replaced(capture->SetError(later));
    EXPECT_EQ(replaced.handle(), later.handle()) << "a later error replaces the stored one";
}

TEST_F(BaseCapturePort, AHostErrorCodeBecomesABvDErrorWithTheCodeAsItsId) {
    EXPECT_EQ(capture->ReportHostError(kSuccess), nullptr);
    EXPECT_EQ(capture->GetError(), nullptr) << "success stores nothing";
    // This code has no text in the host, so the message falls back to "unknown error", while the
    // component still names the source as BvD.
    const CKIVError reported(capture->ReportHostError(ErrorCode{0x2050F}));
    ASSERT_NE(reported.handle(), nullptr);
    EXPECT_STREQ(KIV_NT_NMT::GetKIVErrorComponent(reported).c_str(), "BvD");
    EXPECT_NE(Message(reported.handle()).find("unknown error"), std::string::npos)
        << "a code without a host text: " << Message(reported.handle());
    // Reporting also stores: the error slot holds the same error that the call returned.
    const CKIVError stored(capture->GetError());
    EXPECT_EQ(stored.handle(), reported.handle());
}

TEST_F(BaseCapturePort, EachStructureGroupReachesItsItemOperationsWithItsRecord) {
    struct Case {
        const char* name;
        // A function rather than a ready record, so that a record is created only when its row
        // runs and then goes straight into the dictionary. A null answer stands for a group that
        // needs no record.
        std::function<GraphicsRefCountedObject*()> record;
        Calls expected;
    };
    // The records carry item numbers without a database, since the expected calls show only the
    // numbers.
    IDataBase* const noDatabase = nullptr;
    // The table frame reports its width, not its rectangle: 110.5 minus 10 gives 100.5. For a text
    // line, the value 5 arrives through SetTextLineValue, and without a line to describe
    // BeginTextLine is not called. Names the port does not know go to the pair for other groups,
    // whatever their record.
    const Case cases[] = {
        {kTableFrameGroup,
         [&] { return new TableFrameInfo(UIDRef{noDatabase, UID{42}}, TSRect{10, 0, 110.5, 20}, true, false); },
         {"BeginTableFrame 42 100.5", "EndTableFrame"}},
        {kTableRowGroup, [] { return new TableRowInfo(9); }, {"BeginTableRow 9", "EndTableRow"}},
        {kTableCellGroup, [] { return new TableCellInfo(TSRect{1, 2, 3, 4}); },
         {"BeginTableCell 1 2 3 4", "EndTableCell"}},
        {kTableStrokesAndFillGroup, [] { return nullptr; }, {"BeginTableStrokesAndFill", "EndTableStrokesAndFill"}},
        {kFootnoteGroup, [] { return nullptr; }, {"BeginFootnote", "EndFootnote"}},
        {kTextSpanGroup, [&] { return new TextSpanInfo(UIDRef{noDatabase, UID{3}}, false, true); },
         {"BeginTextSpan 01", "EndTextSpan"}},
        {kInlineGroup, [&] { return new InlineInfo(UIDRef{noDatabase, UID{77}}); }, {"BeginInline 77", "EndInline"}},
        {kTextLineGroup, [] { return new TextLineInfo(nullptr, 5); }, {"SetTextLineValue 5", "EndTextLine 5"}},
        // Without a value and without a line or run to describe there is nothing to begin.
        {kTextLineGroup, [] { return new TextLineInfo(nullptr, 0); }, {"EndTextLine 0"}},
        {kTextRunGroup, [] { return new TextRunInfo(nullptr, 4); }, {"EndTextRun"}},
        {"BV_Vividoc_Unheard", [] { return new TableRowInfo(1); },
         {"BeginOtherGroup BV_Vividoc_Unheard", "EndOtherGroup BV_Vividoc_Unheard"}},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so calls left from one group cannot pass for those of the next.
        calls.clear();
        group(c.name, c.record());
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(BaseCapturePort, AGroupWithoutItsRecordSkipsTheItemButStillEnds) {
    // These groups need values from their record to begin an item. With none there, the begin has
    // to be skipped without reading through a null pointer.
    for (const char* name : {kTableRowGroup, kTableCellGroup, kTextSpanGroup, kButtonGroup, kPlacedGraphicGroup,
                             kTextFrameGroup, kRasterImageGroup}) {
        calls.clear();
        group(name, nullptr);
        // Matches only calls that start with "Begin"; the end calls are allowed.
        for (const std::string& call : calls) EXPECT_EQ(call.rfind("Begin", 0), std::string::npos) << name;
    }
    calls.clear();
    // Calls BeginGroup directly, because the helper always supplies a dictionary. No end follows,
    // so the list has to stay empty.
    capture->BeginGroup(kTableRowGroup, nullptr, nullptr);
    EXPECT_TRUE(calls.empty()) << "a group without a dictionary";
}

TEST_F(BaseCapturePort, ARecordOfTheWrongKindIsNotReadAsTheGroupsOwn) {
    // A table row record lies where the cell group expects its own. The port has to notice the
    // kind and skip the begin, as reading it as a cell would take a rectangle from memory that
    // holds none. The end still comes.
    group(kTableCellGroup, new TableRowInfo(1));
    EXPECT_EQ(calls, (Calls{"EndTableCell"}));
}

TEST_F(BaseCapturePort, ATracingStateGetsTheItemAndInitialMatrixComments) {
    TracingState gs(calls);
    auto* button = new HostItemRecord;
    // Only a number in the shape of a pointer: 0x1000 is the 4096 expected as the value of
    // BeginButton.
    button->database = reinterpret_cast<void*>(0x1000);
    button->uid = 314;
    group(kButtonGroup, button, &gs);
    // The item comment follows the begin of the button, inside the indentation, and the outdent
    // comes before the end call.
    EXPECT_EQ(calls, (Calls{"Indent", "BeginButton 4096", "Write % Item: 314", "Outdent", "EndButton"}));

    calls.clear();
    // The matrix comes in a dictionary of its own making instead of a record under "Info", so the
    // group is opened and closed here without the helper.
    const InfoDictionary dictionary = NewMatrixInfoDictionary({1, 0, 0, -1, 0, 792});
    capture->BeginGroup(kInitialMatrixGroup, dictionary.get(), &gs);
    capture->EndGroup(kInitialMatrixGroup, &gs);
    // The initial matrix group has no item operation of its own and still goes to the pair for
    // other groups. Its matrix comment is written before that begin call, where the button's
    // comment came after.
    EXPECT_EQ(calls, (Calls{"Indent", "Write % Matrix: [ 1 0 0 -1 0 792 ]", "BeginOtherGroup BV_Vividoc_InitialMatrix",
                            "Outdent", "EndOtherGroup BV_Vividoc_InitialMatrix"}));
}

}  // namespace
