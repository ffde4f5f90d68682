// The plug-in's handles over host objects: the flag words of the creating
// operations, one reference per handle through copy, assignment and
// destruction, empty handles where a table is missing, and the object model's
// downcasts with their messages.
#include "PlugInClientTesting.h"
#include "kiv/kiv_rov.h"
#include "kiv/kiv_zud.h"
#include "vividoc/CreationFlags.h"
#include "vividoc/HostObjects.h"
#include "vividoc/NamedInstance.h"
#include "vividoc/ObjectModelHandles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace vividoc;
using vividoc_testing::referenceCount;

TEST(CreationFlags, TheFiveColourSpaceBooleansGiveEveryValueFrom0To31) {
    std::set<KIVInt32> seen;
    for (int bits = 0; bits < 32; ++bits) {
        // The booleans stand for bits 0 to 4 in argument order, so the flags equal the loop
        // counter. For bits = 5 the first and third are true, giving 1 + 4.
        const KIVInt32 flags = BaseColorSpaceFlags(bits & 1, bits & 2, bits & 4, bits & 8, bits & 16);
        EXPECT_EQ(flags, bits);
        seen.insert(flags);
    }
    EXPECT_EQ(seen.size(), 32u);
    EXPECT_EQ(BaseColorSpaceFlags(true, true, true, true, true), 31);
}

// In argument order the four booleans are worth 1, 4, 8 and 2, so the word cannot be built by
// shifting each one by its position. The second alone gives 4 and the fourth alone gives 2.
TEST(CreationFlags, APathsSecondAndFourthBooleansTradeBits) {
    struct Case {
        bool first, second, third, fourth;
        KIVInt32 flags;
    };
    const Case cases[] = {
        {false, false, false, false, 0}, {true, false, false, false, 1}, {false, true, false, false, 4},
        {false, false, true, false, 8},  {false, false, false, true, 2}, {true, true, true, true, 15},
    };
    for (const Case& c : cases) EXPECT_EQ(PathFlags(c.first, c.second, c.third, c.fourth), c.flags);
    // The two booleans of a text path use the same 4 and 2 bits.
    EXPECT_EQ(TextPathFlags(true, false), 4);
    EXPECT_EQ(TextPathFlags(false, true), 2);
}

using HostHandles = vividoc_testing::PlugInClientTest;

TEST_F(HostHandles, EachHandleHoldsOneReferenceThroughCopyAssignAndDestroy) {
    start();
    CROVColorSpace rgb = NewROVBaseColorSpace(kROVFamilyRGB, false, false, false, false, false);
    CROVColorSpace gray = NewROVBaseColorSpace(kROVFamilyGray, false, false, false, false, false);
    ASSERT_FALSE(rgb.empty());
    ASSERT_FALSE(gray.empty());
    EXPECT_EQ(referenceCount(rgb.get()), 1) << "the new container is adopted";
    {
        // Copying adds a reference; the assignment below gives that one back and takes one on gray
        // instead.
        CROVColorSpace copy = rgb;
        EXPECT_EQ(referenceCount(rgb.get()), 2);
        copy = gray;
        EXPECT_EQ(referenceCount(rgb.get()), 1);
        EXPECT_EQ(referenceCount(gray.get()), 2);
        // Both sides are one handle, so the reference given up and the one taken belong to the
        // same container. The count must end where it began, at 2 for gray and copy.
        copy = copy;
        EXPECT_EQ(referenceCount(gray.get()), 2) << "assigning a handle to itself";
    }
    EXPECT_EQ(referenceCount(gray.get()), 1);
}

// An empty handle has no container to count, so copying one, or building one from null or from
// another empty handle, has to work without a reference.
TEST_F(HostHandles, EmptyHandlesCopyToEmptyHandles) {
    start();
    const CROVPath none;
    const CROVPath copy = none;
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(CROVImage(nullptr).empty());
    EXPECT_TRUE(CROVPort(nullptr).empty());
    EXPECT_TRUE(CROVGStatePort(CROVPort()).empty());
}

TEST_F(HostHandles, AHandleWithoutItsTableIsEmptyAndLeavesTheCountAsItWas) {
    start();
    CROVColorSpace rgb = NewROVBaseColorSpace(kROVFamilyRGB, false, false, false, false, false);
    ASSERT_FALSE(rgb.empty());
    // Creating rgb has already used the colour space tables. The row is removed first and the
    // unregister count moved after it, so that the next handle has to bind its table anew and
    // fails.
    KIVHost_Test_RemoveRow(kivclient::ROVColorSpaceRows::kName,
                           kivclient::ROVColorSpaceRows::kRows[0].fullName);
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_TRUE(CROVColorSpace(rgb.get()).empty());
    // The handle that came out empty neither kept a reference nor released one it had not taken.
    // Only rgb's own remains.
    EXPECT_EQ(referenceCount(rgb.get()), 1);
}

TEST_F(HostHandles, ACreatingOperationWithoutItsTableAnswersEmpty) {
    start();
    KIVHost_Test_RemoveRow(kivclient::ROVNewPathRows::kName, kivclient::ROVNewPathRows::kRows[0].fullName);
    KIVHost_Test_BumpUnregisterCount();
    // Coordinates come as x, y pairs with one operation per point: four floats for two operations.
    const float points[] = {0, 0, 10, 10};
    const KIVInt32 ops[] = {kROVPathMove, kROVPathLine};
    EXPECT_TRUE(NewROVPath(2, points, ops, 0, false, false, false, false, 2.0f, 0).empty());
}

TEST_F(HostHandles, ANewPathHoldsItsPoints) {
    start();
    const float points[] = {0, 0, 10, 0, 10, 10};
    const KIVInt32 ops[] = {kROVPathMove, kROVPathLine, kROVPathLine};
    CROVPath path = NewROVPath(3, points, ops, 0, false, false, false, false, 2.0f, 0);
    ASSERT_FALSE(path.empty());
    KIVInt32 count = 0;
    const float* read = nullptr;
    const KIVInt32* readOps = nullptr;
    KIVInt32 flags = -1;
    ASSERT_EQ(path.proc<kivclient::ROVPathRows::GetPathPoints>()(path.get(), &count, &read, &readOps, &flags),
              nullptr);
    EXPECT_EQ(count, 3);
    // Index 4 is the x of the third point, as each point takes two floats.
    EXPECT_EQ(read[4], 10.0f);
}

// A string and a dictionary holding a number under "n", made through the object model.
class ObjectModel : public vividoc_testing::PlugInClientTest {
protected:
    // start() has to come before the table lookups below, since these go through the running
    // client.
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        using namespace kivclient;
        text = CVOREdivir(GetHostTable<DIZUzovadRows>()->proc<DIZUzovadRows::NewDIZUzovad>()("words"));
        dictionary = CVOREdivir(GetHostTable<RIZAzodRows>()->proc<RIZAzodRows::NewRIZAzod>()());
        // This handle ends with SetUp. The tests still read the number afterwards, so the
        // dictionary must hold the value itself.
        const CVOREdivir number(GetHostTable<POSNumberRows>()->proc<POSNumberRows::NewPOSNumber>()(2.5));
        const KIV_NT_NMT::KIVStringAtom key("n");
        GetHostTable<RIZAzodRows>()->proc<RIZAzodRows::Put>()(dictionary.get(), key.atom(), number.get());
    }
    // The members would otherwise be destroyed only after TearDown. They are emptied here so that
    // their references are released while the host is still set up.
    void TearDown() override {
        text = CVOREdivir();
        dictionary = CVOREdivir();
        PlugInClientTest::TearDown();
    }

    // Gives the message of a CKIVError, or an empty string when nothing was raised, in which case
    // the callers' searches fail. Other exceptions pass through.
    static std::string raisedMessage(auto&& action) {
        try {
            action();
        } catch (const KIV_NT_NMT::CKIVError& error) {
            return error.what();
        }
        return "";
    }

    CVOREdivir text;
    CVOREdivir dictionary;
};

TEST_F(ObjectModel, ADowncastToTheWrongKindNamesBothClasses) {
    ASSERT_FALSE(text.empty());
    // The casts run while this array is filled; the loop below only compares messages. The false
    // argument asks for an exception instead of an empty handle.
    const struct {
        std::string message;
        const char* kind;
    } cases[] = {
        {raisedMessage([&] { CRIZAzod(text, false); }), "CRIZAzod"},
        {raisedMessage([&] { CPOSNumber(text, false); }), "CPOSNumber"},
        {raisedMessage([&] { CRAZOzedo(text, false); }), "CRAZOzedo"},
        {raisedMessage([&] { CDIZUzovad(dictionary, false); }), "CDIZUzovad"},
    };
    // For the first case the message must contain "downcast from CVOREdivir to CRIZAzod failed".
    for (const auto& c : cases)
        EXPECT_NE(c.message.find(std::string("downcast from CVOREdivir to ") + c.kind + " failed"),
                  std::string::npos)
            << c.message;
}

TEST_F(ObjectModel, AQuietDowncastIsEmptyAndRaisesNothing) {
    const KIVInt32 before = referenceCount(text.get());
    // Declared outside the macro so that the result can be examined after the assignment.
    CRIZAzod notADictionary;
    EXPECT_NO_THROW(notADictionary = CRIZAzod(text, true));
    EXPECT_TRUE(notADictionary.empty());
    // A refused cast leaves no reference behind on the string.
    EXPECT_EQ(referenceCount(text.get()), before);
    EXPECT_FALSE(CDIZUzovad(text, true).empty());
}

TEST_F(ObjectModel, ADictionaryAnswersItsValuesByKindAndRaisesOnAMissingKey) {
    const CRIZAzod dict(dictionary, false);
    ASSERT_FALSE(dict.empty());
    const CPOSNumber number = dict.GetNumber("n", false);
    ASSERT_FALSE(number.empty());
    EXPECT_EQ(number.proc<kivclient::POSNumberRows::Get>()(number.get()), 2.5);
    // The key exists but holds a number, so a quiet request for a dictionary is empty, just like a
    // quiet request for a missing key.
    EXPECT_TRUE(dict.GetDict("n", true).empty());
    EXPECT_TRUE(dict.GetNumber("missing", true).empty());
    // A missing key is reported as a failure of Get, not as a failed downcast.
    EXPECT_NE(raisedMessage([&] { dict.GetNumber("missing", false); }).find("CRIZAzod::Get failed"),
              std::string::npos);
}

}  // namespace

namespace {

TEST_F(HostHandles, ANamedInstanceIsTheDataUnderItsName) {
    start();
    int data = 0;
    KIVContainer container = vividoc_testing::newContainer("VividocTestHolder", "VividocTestHolderInterface");
    // A name the container does not carry gives null, while a null container raises an error.
    EXPECT_EQ(vividoc::KIVGetNamedInstance("VividocOtherInterface", container), nullptr);
    EXPECT_THROW(vividoc::KIVGetNamedInstance("VividocTestHolderInterface", nullptr), KIV_NT_NMT::CKIVError);
    vividoc_testing::releaseContainer(container);
    KIVContainer floating =
        KIVHost_NewFloatingContainer("VividocTestHolder", "VividocTestHolderInterface", &data, nullptr);
    const KIV_NT_NMT::KIVContainerRef held(floating);
    // The address must be that of data itself; its value plays no part.
    EXPECT_EQ(vividoc::KIVGetNamedInstance("VividocTestHolder", floating), &data);
}

}  // namespace
