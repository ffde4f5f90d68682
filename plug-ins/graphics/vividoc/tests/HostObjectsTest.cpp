// The operations that make host objects: a path from a segment buffer (valid
// or not, inline or grown), constant paints and dictionaries the host serves,
// and an empty result without a call whenever the creating table is missing.
#include "vividoc/HostObjects.h"

#include "PathPoints.h"
#include "PlugInClientTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_rov.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using HostObjects = vividoc_testing::PlugInClientTest;
using vividoc_testing::PathPoints;
using vividoc_testing::ReadPath;

// The two names by which the host's test functions find a row to remove or restore.
struct Row {
    const char* interfaceName;
    const char* fullName;
};
// Takes both names from the client's own row table, so a case names its row by slot and not by a
// string.
template <typename Rows>
Row RowOf(typename Rows::Slot slot) {
    return {Rows::kName, Rows::kRows[slot].fullName};
}

TEST_F(HostObjects, APathFromSegmentsHoldsTheBuffersPointsAndFlags) {
    start();
    // Two opposite corners, (1, 2) and (3, 4). The path goes around the four corners and its close
    // repeats the start, which makes five points.
    const PathSegmentBuffer rect(1, 2, 3, 4);
    const CROVPath path = NewROVPathFromSegments(rect, 0, true, false, false, false, 2.0f, 0);
    ASSERT_FALSE(path.empty());
    const PathPoints read = ReadPath(path);
    EXPECT_EQ(read.count, 5);
    EXPECT_EQ(read.ops,
              (std::vector<KIVInt32>{kROVPathMove, kROVPathLine, kROVPathLine, kROVPathLine, kROVPathClose}));
    EXPECT_EQ(read.points, (std::vector<float>{1, 2, 3, 2, 3, 4, 1, 4, 1, 2}));
    // Masked, because only the even-odd bit, set by the first boolean, is of interest here.
    EXPECT_EQ(read.flags & kROVPathEvenOdd, kROVPathEvenOdd);
}

TEST_F(HostObjects, AnInvalidSegmentBufferStillMakesAPathWithoutPoints) {
    start();
    // The line comes before any starting point. That spoils the buffer, and the later MoveTo does
    // not make it valid again.
    PathSegmentBuffer broken;
    broken.LineTo(5, 5);
    broken.MoveTo(0, 0);
    ASSERT_FALSE(broken.valid());
    const CROVPath path = NewROVPathFromSegments(broken, 0, false, false, false, false, 2.0f, 0);
    ASSERT_FALSE(path.empty());
    // The bad segments are dropped as a whole; the caller still gets a real path, not an empty
    // handle.
    EXPECT_EQ(ReadPath(path).count, 0);
}

TEST_F(HostObjects, ASixtyFourthPointMovesTheBufferToCapacity128AndThePathKeepsThemAll) {
    start();
    PathSegmentBuffer line;
    line.MoveTo(0, 0);
    // The MoveTo and 62 lines make 63 points, the most that are shown to stay inline. The next
    // LineTo moves them to the heap.
    for (int i = 1; i < 63; ++i) line.LineTo(float(i), float(i % 7));
    EXPECT_FALSE(line.onHeap());
    line.LineTo(63, 0);
    EXPECT_TRUE(line.onHeap());
    EXPECT_EQ(line.capacity(), 128);
    const PathPoints read = ReadPath(NewROVPathFromSegments(line, 0, false, false, false, false, 2.0f, 0));
    ASSERT_EQ(read.count, 64);
    // Point n has its x at 2n and its y at 2n + 1. This is the point that caused the move; the
    // next check reads point 62, whose y is 62 % 7 = 6, to show that earlier points were carried
    // over.
    EXPECT_EQ(read.points[2 * 63], 63.0f);
    EXPECT_EQ(read.points[2 * 62 + 1], float(62 % 7));
}

TEST_F(HostObjects, AConstantPaintCarriesItsColourSpaceAndValues) {
    start();
    const CROVColorSpace rgb = NewROVBaseColorSpace(kROVFamilyRGB, false, false, false, false, false);
    const float values[] = {0.25f, 0.5f, 1.0f};
    const CROVPaint paint = NewROVConstantPaint(rgb, values);
    ASSERT_FALSE(paint.empty());
    // Preset to a value other than the expected type, so the check depends on what the host
    // writes.
    KIVInt32 type = -1;
    ASSERT_EQ(paint.proc<kivclient::ROVPaintRows::GetType>()(paint.get(), &type), nullptr);
    EXPECT_EQ(type, kROVPaintConstant);
    EXPECT_EQ(vividoc_testing::referenceCount(paint.get()), 1) << "the new paint is adopted";
    EXPECT_TRUE(NewROVDictionary());
}

// Each operation with the row it calls: without the row the table cannot
// bind, and the operation answers empty.
TEST_F(HostObjects, EveryCreatingOperationAnswersEmptyWithoutItsTable) {
    start();
    // Made before any row is removed, since the constant paint case needs a real colour space.
    const CROVColorSpace rgb = NewROVBaseColorSpace(kROVFamilyRGB, false, false, false, false, false);
    const float values[] = {0, 0, 0};
    const PathSegmentBuffer rect(0, 0, 1, 1);
    using namespace kivclient;
    // The operation is stored as a function so that it runs inside the loop, while its row is
    // missing, and not when the array is built.
    struct Case {
        Row row;
        std::function<bool()> empty;
    };
    // Many cases pass null or empty arguments. This is possible because the operation answers
    // before calling the host when its table cannot bind.
    const Case cases[] = {
        {RowOf<ROVNewColorSpaceRows>(ROVNewColorSpaceRows::NewCalColorSpace),
         [] { return NewROVCalColorSpace(nullptr, false, false, false, false, false).empty(); }},
        {RowOf<ROVNewColorProfileRows>(ROVNewColorProfileRows::NewICCProfileV2),
         [] { return !NewROVICCColorProfile(nullptr, 0, 0, 0); }},
        {RowOf<ROVNewGStatePortRows>(ROVNewGStatePortRows::NewPort),
         [] { return NewROVGStatePort().empty(); }},
        {RowOf<ROVNewPaintRows>(ROVNewPaintRows::NewConstantServer),
         [&] { return NewROVConstantPaint(rgb, values).empty(); }},
        {RowOf<ROVNewPaintRows>(ROVNewPaintRows::NewEPSServer),
         [] { return NewROVEPSPaint(nullptr, nullptr, 0, 0).empty(); }},
        {RowOf<ROVNewDictionaryRows>(ROVNewDictionaryRows::NewDictionary),
         [] { return !NewROVDictionary(); }},
        {RowOf<ROVNewPathRows>(ROVNewPathRows::NewPath),
         [&] { return NewROVPathFromSegments(rect, 0, false, false, false, false, 2.0f, 0).empty(); }},
        {RowOf<ROVNewPathRows>(ROVNewPathRows::NewTextPath),
         [] { return NewROVTextPath(nullptr, 0, 0, nullptr, false, false, 0, nullptr).empty(); }},
        {RowOf<ROVNewRasterPortRows>(ROVNewRasterPortRows::NewImagePort),
         [] { return NewROVImagePort(CROVImage()).empty(); }},
        {RowOf<FZNewTextRows>(FZNewTextRows::NewText),
         [] {
             return NewFZText(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0, 2, nullptr, nullptr,
                              0)
                 .empty();
         }},
        {RowOf<FZNewTextListRows>(FZNewTextListRows::NewEmptyTextList),
         [] { return NewEmptyFZTextList().empty(); }},
        {RowOf<FZEncodingRows>(FZEncodingRows::NewFromPreDefEncoding),
         [] { return NewFZPreDefEncoding(13) == nullptr; }},
        {RowOf<GPLineUtilsRows>(GPLineUtilsRows::CreateStripOverprintSegment),
         [] { return NewStripOverprintSegment().empty(); }},
        {RowOf<GPLineUtilsRows>(GPLineUtilsRows::CreateEPSDecoderSegment),
         [] { return NewEPSDecoderSegment(true, false, true).empty(); }},
    };
    // The order matters: remove the row, move the unregister count so that tables are bound again,
    // call, then restore and move the count once more. Some tables appear twice; a row left out by
    // one case would make the next answer empty for the wrong reason.
    for (const Case& c : cases) {
        KIVHost_Test_RemoveRow(c.row.interfaceName, c.row.fullName);
        KIVHost_Test_BumpUnregisterCount();
        // An EXPECT and not an ASSERT, so that the row is restored even after a failure and the
        // remaining cases still run.
        EXPECT_TRUE(c.empty()) << c.row.fullName;
        KIVHost_Test_RestoreRow(c.row.interfaceName, c.row.fullName);
        KIVHost_Test_BumpUnregisterCount();
    }
}

TEST_F(HostObjects, AHostErrorOfACreatingOperationIsRaised) {
    start();
    const CROVColorSpace rgb = NewROVBaseColorSpace(kROVFamilyRGB, false, false, false, false, false);
    // Here the tables are present, so the empty image reaches the host and its error becomes an
    // exception. An empty result is kept for a missing table.
    EXPECT_THROW(NewROVImagePaint(CROVImage(), nullptr, 0, 0), KIV_NT_NMT::CKIVError)
        << "a paint of no image is an invalid argument";
    // The same holds for a list made from an empty text.
    EXPECT_THROW(NewFZTextList(CFZText()), KIV_NT_NMT::CKIVError);
}

}  // namespace
