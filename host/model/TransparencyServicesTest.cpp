/*
 * Checks the host's transparency services on a document built afresh for each test: flattening
 * checks and ports, the item tester, flattener settings, the blend-space colour and the
 * workspace's flattener styles. The fixture starts a session and builds the document, and on the
 * way down compares the count of graphics-manager containers with the one it started from. A test
 * must therefore release the ports and dictionaries it is given, while a colour space stays with
 * its colour object. Utilities are fetched by interface type and graphics-manager procedures by
 * name. The style tests also restart the session, to see what the workspace file brings back.
 */
#include "KIVFixture.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_rov.h"
#include "lintel/CreateObject.h"
#include "lintel/IColorObjectUtils.h"
#include "lintel/IHierarchy.h"
#include "lintel/ITransparency.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "lintel/inspect/DrawingOptionsLog.h"
#include "support/FileBytes.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

namespace model_testing {
namespace {

template <class I>
InterfacePtr<I> utility() {
    // The cast is unchecked; it holds because the ID asked for is the interface's own kDefaultIID.
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
}

// Procedure must have the signature of the procedure named: the name is only a string to the
// compiler, so a mismatch would show at the call and not before.
template <class Procedure>
Procedure kivProc(const char* iface, const char* fullName) {
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(iface, fullName, fullName));
}

// For containers handed to a test as its own. One that is not given back here makes the balance
// check in TearDown fail.
void releaseContainer(KIVContainer container) {
    kivProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(container);
}

// The host without plug-ins, with the flattening sample built.
class TransparencyServices : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the session starts, so that containers made while it starts up count as well
        // and must be gone after the stop.
        containersAtStart_ = kivhost_testing::hostBalances().containers;
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_TRUE(harness::DocumentBuilder::BuildFile(fixture("flattening.json"), document_, error))
            << error;
    }
    void TearDown() override {
        // The order matters: the document closes while its session still runs, then the session
        // stops and is destroyed, and only then is the balance read. Read any earlier, it could
        // still count containers that the session holds.
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
        session_.reset();
        EXPECT_EQ(kivhost_testing::hostBalances().containers, containersAtStart_)
            << "every graphics-manager object the model made is given back";
    }

    // Tests name objects by their numbers in the sample, such as 101; the built document maps each
    // to the UID it has in the database.
    UID uid(std::uint32_t described) const { return document_.uid(described); }
    IDataBase* database() const { return document_.database; }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
    KIVInt32 containersAtStart_ = 0;
};

TEST_F(TransparencyServices, AnItemNeedsFlatteningWhenItOrAnythingInsideItDoesUnderTheChecksAsked) {
    const auto utils = utility<ITransparencyUtils>();
    ASSERT_TRUE(utils);
    // The two sets differ only in the interactive check, so an item whose answer changes between
    // them owes it to that check alone.
    constexpr std::uint32_t kStatic = kFlattenCheckTransparency | kFlattenCheckPageItems;
    constexpr std::uint32_t kInteractive = kStatic | kFlattenCheckInteractive;
    const TSRect bounds{0, 0, 10, 10};
    struct Case {
        std::uint32_t described;
        std::uint32_t checks;
        bool needs;
    };
    // Item 101 shows that a mark counts only when the transparency check is asked: it is true
    // under kStatic and false under kFlattenCheckPageItems alone. Item 106 and page 12 turn from
    // false to true when kFlattenCheckInteractive is added.
    const Case cases[] = {
        {100, kStatic, false},
        {100, kInteractive, false},  // plain rectangle
        {101, kStatic, true},
        {101, kInteractive, true},  // marked itself
        {102, kStatic, true},
        {104, kInteractive, true},  // groups around a marked rectangle
        {103, kStatic, false},      // its plain neighbour
        {106, kStatic, false},
        {106, kInteractive, true},             // a button marked for interactive checks
        {107, kInteractive, false},            // the button's own content
        {101, kFlattenCheckPageItems, false},  // no transparency check asked
        {10, kStatic, true},                   // a page, through its items
        {11, kInteractive, false},             // a page of plain items
        {12, kStatic, false},
        {12, kInteractive, true},  // a page whose button is marked for interactive checks
    };
    for (const Case& c : cases) {
        const std::uint32_t answer =
            utils->CheckItemForFlattening(database(), uid(c.described), bounds, c.checks);
        // Only zero or not zero is compared; which bits a positive answer carries is left open.
        EXPECT_EQ(answer != 0, c.needs) << c.described << " under " << c.checks;
    }
    // The first and third coordinates are both 5, so one side has no length although the other
    // spans 15. Item 101 needs flattening under these same checks with real bounds, so the 0 comes
    // from the bounds.
    EXPECT_EQ(utils->CheckItemForFlattening(database(), uid(101), TSRect{5, 5, 5, 20}, kStatic), 0u)
        << "empty bounds hold nothing to flatten";
    // The spread is reached as the parent of page 10 in the hierarchy, not by a number of its own.
    const InterfacePtr<IHierarchy> page(
        static_cast<IHierarchy*>(database()->Instantiate(uid(10), kHierarchyIID)));
    ASSERT_TRUE(page);
    EXPECT_NE(utils->CheckItemForFlattening(database(), page->GetParentUID(), bounds, kStatic), 0u)
        << "a spread, through its pages' items";
    // A UID means something only with its database: 101 needs flattening in the document, but
    // gives 0 with no database or with the session's.
    EXPECT_EQ(utils->CheckItemForFlattening(nullptr, uid(101), bounds, kStatic), 0u);
    EXPECT_EQ(utils->CheckItemForFlattening(GetSessionDataBase(), uid(101), bounds, kStatic), 0u);
}

// Pages and spreads get a flattening port; items, strangers and empty bounds
// none.
TEST_F(TransparencyServices, AFlatteningPortIsMadeForAPageOrSpreadOnly) {
    const auto utils = utility<ITransparencyUtils>();
    const InterfacePtr<IHierarchy> page(
        static_cast<IHierarchy*>(database()->Instantiate(uid(10), kHierarchyIID)));
    ASSERT_TRUE(page);
    using IsFlatteningPortProc = KIVInt32(KIV_CALL*)(KIVContainer);
    // Tells a flattening port from other containers, so the test proves the kind of object made
    // and not just that there is one.
    const auto isFlattening = kivProc<IsFlatteningPortProc>(
        "ROVFlatteningPortInterface", "ROVFlatteningPortIsFlatteningPortProc");
    const TSRect bounds{0, 0, 300, 400};
    struct Case {
        IDataBase* database;
        UID object;
        TSRect bounds;
        bool made;
    };
    // The refused cases each change one thing from the first: an item instead of a page, bounds
    // with one side of zero, no database, or the session's database.
    const Case cases[] = {
        {database(), uid(10), bounds, true},
        {database(), page->GetParentUID(), bounds, true},
        {database(), uid(101), bounds, false},
        {database(), uid(10), TSRect{0, 0, 0, 400}, false},
        {nullptr, uid(10), bounds, false},
        {GetSessionDataBase(), uid(10), bounds, false},
    };
    for (const Case& c : cases) {
        const KIVContainer port =
            utils->NewFlatteningPort(c.database, c.object, kInvalidUID, 5, 0, c.bounds, 0, 0, nullptr);
        EXPECT_EQ(port != nullptr, c.made) << c.object.Get();
        // A refused case has nothing to ask or release. A port that was made belongs to the caller
        // and goes back before the next case.
        if (!port) continue;
        EXPECT_EQ(isFlattening(port), 1);
        releaseContainer(port);
    }
}

TEST_F(TransparencyServices, TheItemTesterAnswersForTheItemItselfAndOnlyItsOwnTest) {
    const auto utils = utility<ITransparencyUtils>();
    const InterfacePtr<IItemTester> tester(utils->QueryItemTester());
    ASSERT_TRUE(tester);
    struct Case {
        std::uint32_t described;
        std::int32_t test;
        bool16 answer;
    };
    // Group 102 needs flattening in CheckItemForFlattening because of what it holds, yet the
    // tester says kFalse, as it looks at the item alone. Button 106 is kTrue here without any
    // interactive check being named. A test number one past the known one is answered kFalse even
    // for the marked item 101.
    const Case cases[] = {
        {101, kItemTestNeedsFlattening, kTrue},  {105, kItemTestNeedsFlattening, kTrue},
        {106, kItemTestNeedsFlattening, kTrue},  {102, kItemTestNeedsFlattening, kFalse},
        {100, kItemTestNeedsFlattening, kFalse}, {101, kItemTestNeedsFlattening + 1, kFalse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tester->TestItem({database(), uid(c.described)}, c.test), c.answer) << c.described;
    EXPECT_EQ(tester->TestItem({nullptr, uid(101)}, kItemTestNeedsFlattening), kFalse);
}

TEST_F(TransparencyServices, FlattenerSettingsComeAsANewDictionaryOfTheDocument) {
    const auto utils = utility<ITransparencyUtils>();
    // The workspace's database has no flattener settings to give; the document's has.
    EXPECT_FALSE(InterfacePtr<IFlattenerSettings>(utils->QueryFlattenerSettings(GetWorkspaceDataBase())));
    const InterfacePtr<IFlattenerSettings> settings(utils->QueryFlattenerSettings(database()));
    ASSERT_TRUE(settings);
    // Of the two arguments tried, 1 gives no dictionary and 0 gives one.
    EXPECT_EQ(settings->NewROVSettings(1), nullptr);
    const KIVContainer dictionary = settings->NewROVSettings(0);
    ASSERT_NE(dictionary, nullptr);
    auto get = kivProc<KIVGetMethodV3Proc>("KIVContainerInterface", "KIVGetMethodV3Proc");
    auto atom = kivProc<KIVNewStringAtomProc>("KIVStringInterface", "KIVNewStringAtomProc");
    void* method = nullptr;
    // The procedure returns an error, null meaning success, and hands the method back through its
    // first argument. Both are checked, since success alone would not show that a method was
    // found.
    EXPECT_EQ(get(&method, dictionary, atom("Get"), atom("OXMDictionaryGetProc"), 0), nullptr);
    EXPECT_NE(method, nullptr) << "the settings answer as a dictionary";
    releaseContainer(dictionary);
}

// Setting a view up for flattening is noted in the drawing options log with
// the style's UID, the option and whether the view's attributes came along.
TEST_F(TransparencyServices, ConfiguringForFlatteningIsNotedWithStyleOptionAndAttributes) {
    const auto utils = utility<ITransparencyUtils>();
    // Any object stands for the attributes: the utility only notes that it came.
    const InterfacePtr<ITSUnknown> attributes(database()->Instantiate(kRootUID, kDocumentIID));
    // Cleared before and after, so that the comparison sees just the two calls below and leaves no
    // lines behind.
    LintelClearDrawingOptionsLog();
    utils->ConfigureForFlattening(GetWorkspaceDataBase(), kInvalidUID, kTrue, {database(), uid(10)},
                                  attributes.get());
    utils->ConfigureForFlattening(GetWorkspaceDataBase(), UID(42), kFalse, {database(), uid(10)}, nullptr);
    // In the first line kInvalidUID is written as 0, kTrue as 1 and the attributes given as 1. In
    // the second, style 42 comes with kFalse and a null pointer, hence two zeros.
    EXPECT_EQ(std::string(LintelDrawingOptionsLog()), "configure 0 1 1\nconfigure 42 0 0\n");
    LintelClearDrawingOptionsLog();
}

TEST_F(TransparencyServices, TheBlendSpaceColourObjectConvertsToOneColourSpaceItKeeps) {
    const InterfacePtr<IDocument> document(
        static_cast<IDocument*>(database()->Instantiate(kRootUID, kDocumentIID)));
    const auto colors = utility<IColorObjectUtils>();
    const auto converter = utility<IROVColorConverter>();
    ASSERT_TRUE(colors && converter && document);
    // Both the known object ID and a document are needed: the next ID up, or a null document,
    // gives no colour object.
    EXPECT_EQ(colors->QueryColorObject(kBlendSpaceColorObject + 1, document.get(), 1), nullptr);
    EXPECT_EQ(colors->QueryColorObject(kBlendSpaceColorObject, nullptr, 1), nullptr);
    // Taken before the colour object exists. The block that follows ends the object's life, so the
    // count can be compared while it lives and again after it is gone.
    const KIVInt32 before = kivhost_testing::hostBalances().containers;
    {
        const InterfacePtr<ITSUnknown> color(
            colors->QueryColorObject(kBlendSpaceColorObject, document.get(), 1));
        ASSERT_TRUE(color);
        EXPECT_EQ(converter->ToROVObject(color.get(), kConvertToROVColorSpace + 1, 0), nullptr);
        EXPECT_EQ(converter->ToROVObject(document.get(), kConvertToROVColorSpace, 0), nullptr)
            << "a document is no colour object";
        // The test does not release this space, because the colour object keeps it. Asking again
        // returns the same pointer, and the balance rises by one, not two.
        const KIVContainer space = converter->ToROVObject(color.get(), kConvertToROVColorSpace, 0);
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(converter->ToROVObject(color.get(), kConvertToROVColorSpace, 0), space);
        // Starts at a value of no family, so that the comparison below shows the procedure wrote
        // its answer.
        KIVInt32 family = -1;
        EXPECT_EQ(kivProc<ROVColorSpaceGetFamilyProc>("ROVColorSpaceInterface",
                                                      "ROVColorSpaceGetFamilyProc")(space, &family),
                  nullptr);
        EXPECT_EQ(family, kROVFamilyCMYK) << "the sample blends in CMYK";
        EXPECT_EQ(kivhost_testing::hostBalances().containers, before + 1);
    }
    EXPECT_EQ(kivhost_testing::hostBalances().containers, before) << "the colour space ends with its object";
}

TEST_F(TransparencyServices, TheWorkspaceHoldsTheThreeDefaultStylesOnceAcrossRestarts) {
    // Kept as plain numbers outside the block, since they must outlast the restart while the
    // interface pointers are let go before it.
    std::vector<std::uint32_t> uids;
    {
        const InterfacePtr<IFlattenerStyleList> styles(QuerySessionPreferences<IFlattenerStyleList>());
        ASSERT_TRUE(styles);
        ASSERT_EQ(styles->GetStyleCount(), 3);
        // With three styles the valid indexes are 0 to 2. Both 3 and -1 give an empty reference
        // instead of failing.
        EXPECT_EQ(styles->GetNthStyle(3).database, nullptr);
        EXPECT_EQ(styles->GetNthStyle(-1).uid, kInvalidUID);
        for (std::int32_t i = 0; i < 3; ++i) {
            const UIDRef style = styles->GetNthStyle(i);
            EXPECT_EQ(style.database, GetWorkspaceDataBase());
            uids.push_back(style.uid.Get());
        }
        // High is the last of the three, at index 2. Its stored name is still the translation key,
        // as the GetName check shows.
        const UIDRef high = styles->FindStyleByName(Translated("kFlSt_HighDefaultName"));
        EXPECT_EQ(high.uid.Get(), uids[2]);
        const InterfacePtr<IFlattenerStyle> style(
            static_cast<IFlattenerStyle*>(high.database->Instantiate(high.uid, kFlattenerStyleIID)));
        ASSERT_TRUE(style);
        EXPECT_EQ(ToUTF8(style->GetName()), "kFlSt_HighDefaultName");
        EXPECT_EQ(style->GetRasterVectorBalance(), 100);
        EXPECT_EQ(styles->FindStyleByName(TSString(L"No such style")).uid, kInvalidUID);
    }
    // Restart reports failure as text, so an empty string is success.
    ASSERT_EQ(session_->Restart(), "");
    const InterfacePtr<IFlattenerStyleList> styles(QuerySessionPreferences<IFlattenerStyleList>());
    ASSERT_TRUE(styles);
    ASSERT_EQ(styles->GetStyleCount(), 3) << "read back, not made again";
    // The count alone would also be right if the defaults had been made anew; the same UIDs in the
    // same order show that the old styles were read back.
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(styles->GetNthStyle(i).uid.Get(), uids[i]);
    const UIDRef medium = styles->FindStyleByName(Translated("kFlSt_MediumDefaultName"));
    ASSERT_EQ(medium.uid.Get(), uids[1]);
    const InterfacePtr<IFlattenerStyle> style(
        static_cast<IFlattenerStyle*>(medium.database->Instantiate(medium.uid, kFlattenerStyleIID)));
    ASSERT_TRUE(style);
    EXPECT_EQ(style->GetRasterVectorBalance(), 75);
}

TEST_F(TransparencyServices, AStyleWhoseObjectIsGoneIsStillFoundByNameButAnswersNothing) {
    const InterfacePtr<IFlattenerStyleList> styles(QuerySessionPreferences<IFlattenerStyleList>());
    ASSERT_TRUE(styles);
    const UIDRef low = styles->GetNthStyle(0);
    // Deletes the style's object but leaves its entry in the list. Finding by name works from that
    // entry, so it still gives the UID, and only Instantiate shows that the object is gone. Code
    // that looks up a style must check the instantiated pointer as well.
    low.database->DeleteUID(low.uid);
    const UIDRef found = styles->FindStyleByName(Translated("kFlSt_LowDefaultName"));
    EXPECT_EQ(found.uid, low.uid);
    EXPECT_EQ(found.database->Instantiate(found.uid, kFlattenerStyleIID), nullptr);
}

// The list's block in the workspace file: implementation 0xFF032A of the host
// (0xFF0001), then format, length, the made-the-defaults flag and the count.
TEST_F(TransparencyServices, ADamagedStyleListIsSetAsideAndTheDefaultsComeAgain) {
    {
        const InterfacePtr<IFlattenerStyleList> styles(QuerySessionPreferences<IFlattenerStyleList>());
        ASSERT_EQ(styles->GetStyleCount(), 3);
    }
    // Set inside the callback and asserted after it, because a restart that succeeds does not show
    // that the bytes were found and changed.
    bool damaged = false;
    // The callback works on the file between the two sessions, so the new one reads the altered
    // bytes.
    ASSERT_EQ(session_->Restart([&] {
        std::string bytes = testing_support::readFileBytes(session_->workspaceFile());
        // Both IDs are stored low byte first: 2A 03 FF 00 is 0xFF032A and 01 00 FF 00 is 0xFF0001.
        // The length 8 is given because the bytes contain zeros, at the first of which a plain C
        // string would end.
        const std::string block("\x2A\x03\xFF\x00\x01\x00\xFF\x00", 8);
        const std::size_t at = bytes.find(block);
        // The count lies 8 + 12 + 2 = 22 bytes after the start of the block and takes 4, so the
        // file must reach at least at + 26.
        if (at == std::string::npos || at + 8 + 12 + 2 + 4 > bytes.size()) return;
        // Low byte first this is 0x7FFFFFFF, or 2147483647, the largest signed 32-bit number:
        // positive, yet far more styles than the file could hold. The flag before it stays as it
        // was.
        bytes.replace(at + 8 + 12 + 2, 4, "\xFF\xFF\xFF\x7F", 4);  // a count past every limit
        testing_support::writeFileBytes(session_->workspaceFile(), bytes);
        damaged = true;
    }),
              "");
    ASSERT_TRUE(damaged) << "the list's block is in the workspace file";
    const InterfacePtr<IFlattenerStyleList> styles(QuerySessionPreferences<IFlattenerStyleList>());
    ASSERT_TRUE(styles);
    EXPECT_EQ(styles->GetStyleCount(), 3);
    EXPECT_NE(styles->FindStyleByName(Translated("kFlSt_HighDefaultName")).uid, kInvalidUID);
    // The rejected workspace file is kept beside the new one under this name.
    EXPECT_TRUE(std::filesystem::exists(session_->workspaceFolder() / L"Workspace.bws.bad"));
}

}  // namespace
}  // namespace model_testing
