/*
 * Runs the handles for paths, colour spaces, functions, shared buffers and dictionaries against
 * the test host's own rows, none of which are replaced here. Objects come from a creating call as
 * a new reference, are adopted by a handle, and are then read through handle methods or through a
 * row fetched with proc and wrapped in Check. The later tests follow ownership step by step,
 * comparing reference counts and the host's balances after copies, assignments and scope ends, and
 * make the host fail on purpose to see that nothing is lost.
 */
#include "HandleTesting.h"
#include "kiv/kiv_rov.h"
#include "kivhandles/HostOperations.h"
#include "kivhandles/KIVSharedBufferRef.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace KIV_T_MT;
using kiv_testing::referenceCount;

class GraphicsHandleTest : public handle_testing::StartedClientTest {
protected:
    // Only the number of operators is passed on, so points must hold two floats for each entry of
    // ops, closes included. The call returns a new reference, which adopt takes over without
    // counting another.
    static CROVPath path(const std::vector<float>& points, const std::vector<KIVInt32>& ops,
                         bool evenOdd = false) {
        return CROVPath(CROVPath::adopt(
            NewROVPathFromPoints(static_cast<KIVInt32>(ops.size()), points.data(), ops.data(), evenOdd, 0)));
    }
};

// The one number a function's getter row answers.
template <ROVFunctionRows::Slot Slot>
KIVInt32 FunctionNumber(const CROVFunction& function) {
    // Starts at -1 so that a row which reports success without writing is not mistaken for one
    // that answered 0.
    KIVInt32 answer = -1;
    Check(function.proc<Slot>()(function.get(), &answer));
    return answer;
}

// Operators go one to a point, so a single curve takes three C entries in a row, as in {M, C, C,
// C}.
constexpr KIVInt32 M = kROVPathMove, L = kROVPathLine, C = kROVPathCurve, Z = kROVPathClose;

TEST_F(GraphicsHandleTest, PathBoundsAreExactUnderTheMatrix) {
    const KIVMatrix identity{1, 0, 0, 1, 0, 0};
    // Maps x to 2x + 10 and y to 3y + 20, so the arch's box 0, 0, 10, 7.5 becomes 10, 20, 30,
    // 42.5.
    const KIVMatrix scaled{2, 0, 0, 3, 10, 20};
    // Maps (x, y) to (-y, x): the height 7.5 turns into a left edge of -7.5 and the width 10 into
    // the top.
    const KIVMatrix turned{0, 1, -1, 0, 0, 0};
    const std::vector<float> arch = {0, 0, 0, 10, 10, 10, 10, 0};  // control hull reaches 10, the curve 7.5
    const std::vector<KIVInt32> archOps = {M, C, C, C};
    // The box is both input and output: the path's bounds are united with what it holds. The start
    // {1, 1, 0, 0} is inverted and counts as empty; were it united like a real box, the scaled
    // case would report a left edge of 1 instead of 10. The box {-5, 2, 1, 20} is real, so three
    // of its edges survive and only the bottom and right move, to 0 and 10.
    const struct {
        const char* what;
        std::vector<float> points;
        std::vector<KIVInt32> ops;
        const KIVMatrix* matrix;
        std::array<float, 4> start, expected;
    } cases[] = {
        {"curve extrema, not the hull", arch, archOps, nullptr, {1, 1, 0, 0}, {0, 0, 10, 7.5f}},
        {"identity matrix", arch, archOps, &identity, {1, 1, 0, 0}, {0, 0, 10, 7.5f}},
        {"scaled and moved", arch, archOps, &scaled, {1, 1, 0, 0}, {10, 20, 30, 42.5f}},
        {"turned a quarter", arch, archOps, &turned, {1, 1, 0, 0}, {-7.5f, 0, 0, 10}},
        {"united with the box given", arch, archOps, nullptr, {-5, 2, 1, 20}, {-5, 0, 10, 20}},
        {"lines and a close", {1, 2, 5, -3, 4, 4, 1, 2}, {M, L, L, Z}, nullptr, {1, 1, 0, 0}, {1, -3, 5, 4}},
        {"an empty path leaves the box", {}, {}, nullptr, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        std::array<float, 4> box = c.start;
        path(c.points, c.ops).GetBoundingBox(c.matrix, box.data());
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[i], c.expected[i], 1e-4) << c.what << " [" << i << "]";
    }
}

TEST_F(GraphicsHandleTest, TransformKeepsCurvesAndTheFillRule) {
    const CROVPath original = path({0, 0, 0, 10, 10, 10, 10, 0}, {M, C, C, C}, true);
    const KIVMatrix matrix{2, 0, 0, 2, 1, 1};
    const CROVPath moved = original.Transform(&matrix);
    const CROVPath::Data data = moved.GetPathData();
    ASSERT_EQ(data.count, 4);
    EXPECT_EQ(std::vector<KIVInt32>(data.ops, data.ops + 4), (std::vector<KIVInt32>{M, C, C, C}));
    // Doubling and then adding 1 sends 0 to 1 and 10 to 21. The control points are transformed as
    // they stand, so the curve is not flattened into lines.
    EXPECT_EQ(std::vector<float>(data.points, data.points + 8),
              (std::vector<float>{1, 1, 1, 21, 21, 21, 21, 1}));
    EXPECT_EQ(data.flags, kROVPathEvenOdd);
    // A transformed path reports itself as computed, while the source must still say it was made
    // from points, which shows that Transform built a new object.
    KIVInt32 type = -1;
    Check(moved.proc<ROVPathRows::GetPathType>()(moved.get(), &type));
    EXPECT_EQ(type, kROVPathComputed);
    Check(original.proc<ROVPathRows::GetPathType>()(original.get(), &type));
    EXPECT_EQ(type, kROVPathFromPoints);
}

TEST_F(GraphicsHandleTest, MalformedPathsAreRefused) {
    const struct {
        const char* what;
        std::vector<KIVInt32> ops;
    } cases[] = {{"a line without a current point", {L, L}},
                 {"a curve with two points", {M, C, C}},
                 {"an unknown operator", {M, 9}},
                 {"a close first", {Z}}};
    for (const auto& [what, ops] : cases) {
        // Two coordinates per operator, so the points are sufficient in each case and only the
        // operator list can be the reason for the refusal.
        const std::vector<float> points(2 * ops.size(), 1.0f);
        try {
            path(points, ops);
            ADD_FAILURE() << what << " was accepted";
        } catch (const CKIVError& error) {
            EXPECT_STREQ(error.what(), "invalid argument") << what;
        }
    }
}

TEST_F(GraphicsHandleTest, ColourSpacesAnswerFamilyAlphaAndComponents) {
    // Alpha counts as a component: RGB and Lab with alpha give 3 + 1 = 4, the same number as CMYK
    // without it, so the count alone does not tell the family.
    const struct {
        KIVInt32 family;
        bool alpha;
        KIVInt32 components;
    } cases[] = {{kROVFamilyGray, false, 1},
                 {kROVFamilyRGB, true, 4},
                 {kROVFamilyCMYK, false, 4},
                 {kROVFamilyLab, true, 4}};
    for (const auto& [family, alpha, components] : cases) {
        const CROVColorSpace cs(CROVColorSpace::adopt(NewROVBaseColorSpace(family, alpha)));
        EXPECT_EQ(cs.GetFamily(), family);
        EXPECT_EQ(cs.HasAlpha(), alpha) << family;
        EXPECT_EQ(cs.NumComponents(), components) << family;
        EXPECT_TRUE(cs.GetIndexedTable().empty());
    }
}

TEST_F(GraphicsHandleTest, IndexedColourSpacesKeepTheirTable) {
    const CROVColorSpace base(CROVColorSpace::adopt(NewROVBaseColorSpace(kROVFamilyRGB, true)));
    // Two entries of four bytes, one byte for each component of the base space including its
    // alpha. The row is told only the entry count 2, so the full 8 bytes come back only if the
    // base's component count is taken into account.
    const std::vector<KIVUInt8> table = {255, 1, 2, 3, 128, 4, 5, 6};
    KIVContainer made = nullptr;
    Check(
        hostTable<kivclient::ROVNewColorSpaceRows>.proc<kivclient::ROVNewColorSpaceRows::NewIndexedColorSpace>()(
            &made, base.get(), 2, table.data()));
    const CROVColorSpace indexed(CROVColorSpace::adopt(made));
    EXPECT_EQ(indexed.GetFamily(), kROVFamilyIndexed);
    EXPECT_EQ(indexed.GetIndexedTable(), table);
    KIVInt32 entries = 0;
    Check(indexed.proc<ROVColorSpaceRows::GetIndexedNumEntries>()(indexed.get(), &entries));
    EXPECT_EQ(entries, 2);
}

TEST_F(GraphicsHandleTest, FunctionsDescribeThemselves) {
    const CROVFunction function = CROVFunction::adopt(KIVHost_NewFunction(4, 1, 3));
    const CROVFunction same = CROVFunction::adopt(KIVHost_NewFunction(4, 1, 3));
    const CROVFunction other = CROVFunction::adopt(KIVHost_NewFunction(2, 1, 1));
    EXPECT_EQ(FunctionNumber<ROVFunctionRows::GetType>(function), 4);
    EXPECT_EQ(FunctionNumber<ROVFunctionRows::GetDimIn>(function), 1);
    EXPECT_EQ(FunctionNumber<ROVFunctionRows::GetDimOut>(function), 3);
    // The first two functions are separate objects made with the same numbers, so equality has to
    // compare what they describe and not the handles.
    const auto functionEqual = function.proc<ROVFunctionRows::FunctionEqual>();
    KIVInt32 equal = -1;
    Check(functionEqual(function.get(), same.get(), &equal));
    EXPECT_EQ(equal, 1);
    Check(functionEqual(function.get(), other.get(), &equal));
    EXPECT_EQ(equal, 0);
    const CROVColorSpace notAFunction(CROVColorSpace::adopt(NewROVBaseColorSpace(kROVFamilyGray, false)));
    // Wrapping a container of the wrong kind goes unnoticed here; the error surfaces when the
    // getter row is called and Check raises it.
    const CROVFunction wrong(notAFunction.get());
    EXPECT_THROW(FunctionNumber<ROVFunctionRows::GetType>(wrong), CKIVError);
}

TEST_F(GraphicsHandleTest, HandleCopiesAssignmentsAndDestructionKeepCountsExact) {
    const CROVColorSpace first(CROVColorSpace::adopt(NewROVBaseColorSpace(kROVFamilyRGB, false)));
    const CROVPath second = path({0, 0}, {M});
    EXPECT_EQ(referenceCount(first.get()), 1);
    {
        CROVColorSpace copy = first;
        EXPECT_EQ(referenceCount(first.get()), 2);
        CROVColorSpace other(CROVColorSpace::adopt(NewROVBaseColorSpace(kROVFamilyGray, false)));
        other = copy;
        EXPECT_EQ(referenceCount(first.get()), 3);
        // The two containers left are first and second. The assignment must release the old target
        // as well as count the new one, or the gray space would still be there as a third.
        EXPECT_EQ(kivhost_testing::hostBalances().containers, 2) << "the gray space went at the assignment";
        CROVPath path = second;
        EXPECT_EQ(referenceCount(second.get()), 2);
    }
    EXPECT_EQ(referenceCount(first.get()), 1);
    EXPECT_EQ(referenceCount(second.get()), 1);

    KIVHost_Test_FailAddRef(first.get());
    EXPECT_THROW(CROVColorSpace copy = first, CKIVError)
        << "a copy the host refuses raises invalid container";
    // The refused copy never gained a reference, so it must not release one either; a release here
    // would take the count to 0 while first still holds the object.
    EXPECT_EQ(referenceCount(first.get()), 1);
}

TEST_F(GraphicsHandleTest, SharedBufferReferencesCountExactly) {
    KIVSharedBufferRef buffer;
    buffer.Allocate(12);
    ASSERT_NE(buffer.data(), nullptr);
    EXPECT_EQ(buffer.size(), 12u);
    EXPECT_EQ(kivhost_testing::hostBalances().buffers, 1);
    {
        KIVSharedBufferRef copy = buffer;
        EXPECT_EQ(copy.data(), buffer.data());
        KIVSharedBufferRef other;
        other.Allocate(4);
        EXPECT_EQ(kivhost_testing::hostBalances().buffers, 2);
        // Assigning drops the only reference to the 4-byte buffer, so the host is back to the
        // single 12-byte one, now shared.
        other = copy;
        EXPECT_EQ(kivhost_testing::hostBalances().buffers, 1);
        EXPECT_EQ(other.size(), 12u);
        const KIVSharedBufferRef attached(buffer.handle());
        EXPECT_EQ(attached.data(), buffer.data());
    }
    // Replaces the 12-byte buffer. The balance of 1 also shows that copy, other and attached gave
    // up their references when the block closed.
    buffer.Allocate(3);
    EXPECT_EQ(kivhost_testing::hostBalances().buffers, 1);
    KIVHost_Test_FailNth(KIVHostFailNewBuffer, 1);
    // The new buffer must be obtained before the old one is let go; in the opposite order the
    // failure would leave the reference empty.
    EXPECT_THROW(buffer.Allocate(5), std::bad_alloc);
    EXPECT_EQ(buffer.size(), 3u) << "a failed allocation keeps the buffer held";
}

// A value of a host dictionary: counts its references.
struct CountedValue {
    int references = 0;
};
// The dictionary knows its values only as void pointers, so whatever is stored with this pair of
// callbacks must be a CountedValue.
void KIV_CALL addValueReference(void* value) { ++static_cast<CountedValue*>(value)->references; }
void KIV_CALL releaseValue(void* value) { --static_cast<CountedValue*>(value)->references; }

TEST_F(GraphicsHandleTest, HostDictionariesCallTheValueCallbacksOnce) {
    // Declared outside the block because the dictionary calls releaseValue on what it still holds
    // when it is destroyed, and the values must outlive that.
    CountedValue first, second;
    const KIVStringAtom key("Key");
    const KIVStringAtom absent("Absent");
    {
        const KIVContainerRef made = KIVContainerRef::adopt(NewKIVDictionary());
        const CKIVDictionary dictionary(made.get());
        const auto set = dictionary.writeProc<OXMDictionaryRows::Set>();
        const auto get = dictionary.readProc<OXMConstDictionaryRows::Get>();
        Check(set(dictionary.get(), key.atom(), &first, &addValueReference, &releaseValue));
        EXPECT_EQ(first.references, 1);
        void* found = nullptr;
        Check(get(&found, dictionary.get(), key.atom()));
        EXPECT_EQ(found, &first);
        EXPECT_EQ(first.references, 2) << "every reader gets a reference";
        releaseValue(found);
        // A missing key is no error: Check passes and the out pointer, still set to first from the
        // earlier read, is overwritten with null.
        Check(get(&found, dictionary.get(), absent.atom()));
        EXPECT_EQ(found, nullptr);
        Check(set(dictionary.get(), key.atom(), &second, &addValueReference, &releaseValue));
        EXPECT_EQ(first.references, 0) << "the overwritten value is released";

        KIVContainer clone = nullptr;
        // The clone shares the value and counts its own reference, taking second from 1 to 2;
        // releasing the clone gives that one back.
        Check(dictionary.readProc<OXMConstDictionaryRows::Clone>()(dictionary.get(), &clone));
        EXPECT_EQ(second.references, 2);
        kiv_testing::releaseContainer(clone);
        EXPECT_EQ(second.references, 1);
    }
    EXPECT_EQ(second.references, 0) << "values left at the end are released";
}

}  // namespace
