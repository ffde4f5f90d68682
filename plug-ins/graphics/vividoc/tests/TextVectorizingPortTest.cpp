// Text made into outlines on the way to the capture port: under the live
// policy only inside spans marked for outlines (the spans themselves never
// reach the capture), under the vectorizing policy every show.
#include "TextPortFixture.h"
#include "lintel/VividocGroupNames.h"
#include "vividoc/MatrixInfo.h"
#include "vividoc_capture/ItemInfo.h"

namespace {

using namespace vividoc;
using vividoc_testing::KIVErrors;
using vividoc_testing::TextPortTest;
using Calls = std::vector<std::string>;

// Drives a port with text conversion installed and compares the calls that reach the capture
// behind it. A test installs a policy, shows the letter H, with or without span groups round it,
// and reads the capture's call list, where an outlined show appears as a vector text group holding
// a fill, a stroke or both. The error tests plant a failure or a pending error and check both the
// error answered and the calls that still got through.
class TextVectorizingPort : public TextPortTest {
protected:
    // A span group's dictionary as the document context makes it.
    static InfoDictionary spanInfo(bool outline) {
        InfoDictionary dictionary = NewInfoDictionary();
        SetInfoEntryTaken(dictionary, kInfoEntryName, new TextSpanInfo(UIDRef(), outline, false));
        return dictionary;
    }
    // The temporary dictionary lives until beginGroup returns, so the pointer is good for the
    // whole call.
    KIVErr beginSpan(bool outline) { return beginGroup(kTextSpanGroup, spanInfo(outline).get()); }
};

TEST_F(TextVectorizingPort, LivePolicyOutlinesOnlyInsideOutlineSpans) {
    ASSERT_TRUE(install(kTextPolicyLive));
    const CFZTextList h = letter('H');
    EXPECT_EQ(show(h, 1), nullptr);
    EXPECT_EQ(beginSpan(true), nullptr);
    // Mode 3 fills and strokes; 1 only fills and 2 only strokes, as the recorded calls show.
    EXPECT_EQ(show(h, 3), nullptr);
    EXPECT_EQ(endGroup(kTextSpanGroup), nullptr);
    EXPECT_EQ(beginSpan(false), nullptr);
    EXPECT_EQ(show(h, 1), nullptr);
    EXPECT_EQ(endGroup(kTextSpanGroup), nullptr);
    EXPECT_EQ(show(h, 1), nullptr);
    // The spans leave no calls of their own, and the show in the unmarked span stays text, like
    // those outside spans.
    EXPECT_EQ(capture->calls, (Calls{"Show 1", "Begin BV_Vividoc_VectorText", "Fill", "Stroke",
                                     "End BV_Vividoc_VectorText", "Show 1", "Show 1"}));
}

TEST_F(TextVectorizingPort, TheGroupMatrixIsTheTextsFollowedByTheGivenAndThePorts) {
    ASSERT_TRUE(install(kTextPolicyVectorize));
    const KIVMatrix doubled{2, 0, 0, 2, 0, 0};
    // The port's doubling applies last, so the given (10, 50) becomes (20, 100); doubling before
    // the given placement would leave it at (10, 50).
    port.proc<Rows::Concat>()(container, &doubled);
    const KIVMatrix given{1, 0, 0, 1, 10, 50};
    EXPECT_EQ(show(letter('H'), 1, &given), nullptr);
    ASSERT_EQ(capture->groupInfo.size(), 1u);
    const auto entry = GetInfoEntry(capture->groupInfo[0], kMatrixEntryName);
    const auto* matrix = dynamic_cast<const MatrixInfo*>(entry.get());
    ASSERT_NE(matrix, nullptr);
    // The glyph's size 40, then the given placement, then the port's doubling.
    EXPECT_EQ(matrix->matrix(), (std::array<float, 6>{80, 0, 0, 80, 20, 100}));
}

TEST_F(TextVectorizingPort, VectorizingPolicyConvertsEveryShowAndPassesSpans) {
    ASSERT_TRUE(install(kTextPolicyVectorize));
    const CFZTextList h = letter('H');
    EXPECT_EQ(show(h, 2), nullptr);
    EXPECT_EQ(beginSpan(false), nullptr);
    EXPECT_EQ(show(h, 1), nullptr);
    EXPECT_EQ(endGroup(kTextSpanGroup), nullptr);
    // Unlike the live policy, this one lets the span groups through to the capture.
    EXPECT_EQ(capture->calls,
              (Calls{"Begin BV_Vividoc_VectorText", "Stroke", "End BV_Vividoc_VectorText", "Span",
                     "Begin BV_Vividoc_VectorText", "Fill", "End BV_Vividoc_VectorText", "End span"}));
}

TEST_F(TextVectorizingPort, AFailedFillIsNotStrokedAndItsErrorIsAnswered) {
    ASSERT_TRUE(install(kTextPolicyVectorize));
    capture->fillError = vividoc_testing::newError("fill refused", "Probe", 0x51);
    const KIVErr answered = show(letter('H'), 3);
    // The id is read before the release, after which the error may be gone.
    EXPECT_EQ(KIVErrors::id(answered), 0x51);
    KIVErrors::release(answered);
    // The group is closed even though the fill failed, so begin and end stay paired.
    EXPECT_EQ(capture->calls, (Calls{"Begin BV_Vividoc_VectorText", "Fill", "End BV_Vividoc_VectorText"}));
}

// Between cases, or pages, the host may hand a released port's address to the
// next port: the new port's text port is its own, and so is its failed fill.
TEST_F(TextVectorizingPort, AFailedFillOnAPortAtAReleasedPortsAddressIsItsOwn) {
    ASSERT_TRUE(install(kTextPolicyLive));
    // The old port does its text work under the live policy, so a policy remembered by address
    // would be the wrong one for the next port.
    EXPECT_EQ(show(letter('H'), 1), nullptr);
    const KIVContainer released = container;
    KIVHost_Test_ReuseReleasedContainers(1);
    // The handle is emptied first, so it neither keeps the old container alive nor refers to it
    // after the release below.
    port = CROVPort();
    vividoc_testing::releaseContainer(container);
    container = NewVividocROVPort(capture.get());
    KIVHost_Test_ReuseReleasedContainers(0);
    // Without the same address the rest would prove nothing about reuse.
    ASSERT_EQ(container, released);
    port = CROVPort(container);
    ASSERT_TRUE(install(kTextPolicyVectorize));
    capture->calls.clear();
    capture->fillError = vividoc_testing::newError("fill refused", "Probe", 0x51);
    EXPECT_EQ(takeErrorId(show(letter('H'), 3)), 0x51);
    EXPECT_EQ(capture->calls, (Calls{"Begin BV_Vividoc_VectorText", "Fill", "End BV_Vividoc_VectorText"}));
}

// A text the port cannot take hold of has no outline to draw.
TEST_F(TextVectorizingPort, AShowWithoutAnOutlineIsAnExportFailure) {
    ASSERT_TRUE(install(kTextPolicyVectorize));
    const CFZTextList h = letter('H');
    KIVContainer text = nullptr;
    ASSERT_EQ(h.proc<kivclient::FZTextListRows::GetNthText>()(h.get(), 0, &text), nullptr);
    // The text now refuses a new reference, and the show fails before its group is begun, which is
    // why the call list stays empty.
    KIVHost_Test_FailAddRef(text);
    EXPECT_EQ(takeErrorId(show(h, 1)), 0x20501);
    EXPECT_TRUE(capture->calls.empty());
}

TEST_F(TextVectorizingPort, APendingErrorIsAnsweredWithoutDrawing) {
    ASSERT_TRUE(install(kTextPolicyVectorize));
    const KIVErr held = vividoc_testing::newError("held", "Probe", 0x52);
    port.proc<Rows::SetKIVError>()(container, held);
    const CFZTextList h = letter('H');
    // The error stays pending after it is answered: the show and both group calls give 0x52 in
    // turn.
    EXPECT_EQ(takeErrorId(show(h, 1)), 0x52);
    EXPECT_EQ(takeErrorId(beginGroup("BV_Vividoc_Other")), 0x52);
    EXPECT_EQ(takeErrorId(endGroup("BV_Vividoc_Other")), 0x52);
    EXPECT_TRUE(capture->calls.empty());
}

TEST_F(TextVectorizingPort, ASecondInstallKeepsTheFirstPolicy) {
    ASSERT_TRUE(install(kTextPolicyVectorize));
    // The second install reports success but changes nothing: the live policy would have recorded
    // Show 1 instead of a filled outline.
    ASSERT_TRUE(install(kTextPolicyLive));
    EXPECT_EQ(show(letter('H'), 1), nullptr);
    EXPECT_EQ(capture->calls, (Calls{"Begin BV_Vividoc_VectorText", "Fill", "End BV_Vividoc_VectorText"}));
}

TEST_F(TextVectorizingPort, AnEmptyHandleInstallsNothing) {
    CROVPort none;
    EXPECT_FALSE(InstallTextConversionPort(none, kTextPolicyVectorize, nullptr, 1));
    EXPECT_FALSE(InstallTextConversionPort(none, kTextPolicyRasterize, nullptr, 1));
}

}  // namespace
