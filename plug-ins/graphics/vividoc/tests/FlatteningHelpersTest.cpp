// Items that need flattening, the flattener's styles and settings and the
// export's colour spaces, asked of the host's transparency and colour services
// on a small built document: a marked rectangle, a group holding one at depth
// two, a button marked only for interactive checks and a marked item of no size.
#include "vividoc_helpers/FlatteningHelpers.h"

#include "PlugInClientTesting.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_rov.h"
#include "lintel/ITransparency.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "vividoc_helpers/ExportColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using namespace vividoc;
using vividoc_testing::referenceCount;

KIVInt32 familyOf(const CROVColorSpace& space) {
    // The start value of -1 is what comes back if the call fails without setting a family, so the
    // caller's comparison has something definite to fail on.
    KIVInt32 family = -1;
    EXPECT_EQ(space.proc<kivclient::ROVColorSpaceRows::GetFamily>()(space.get(), &family), nullptr);
    return family;
}

// A colour engine that manages colour and knows sRGB (or not), in place of
// the host's for one test: its rows are registered over the host's and the
// host's are put back at the end. The client's engine table is the one it
// first bound, so it is bound again each time the rows change.
struct ManagingEngine {
    // The engine's procedures are plain functions without a context argument, so their state has
    // to be static. It outlasts a single engine object, which is why the test sets this flag again
    // before each use.
    static inline bool knowsSRGB = true;
    // Goes up when a profile is handed out and down when it is given back, so 0 means that the
    // caller balanced the two.
    static inline int heldProfiles = 0;
    static inline unsigned char icc[128] = {};

    static KIVInt32 KIV_CALL engineCount() { return 1; }
    static KIVInt32 KIV_CALL profileFromCode(KIVUInt32 code, const void** profile) {
        // A nonzero result means that there is no such profile; the output pointer and the count
        // are then left alone, and the caller has nothing to give back.
        if (!knowsSRGB || code != 0x73524742) return 1;  // 'sRGB'
        ++heldProfiles;
        *profile = icc;
        return 0;
    }
    static KIVUInt32 KIV_CALL profileSize(const void*) { return sizeof icc; }
    static KIVInt32 KIV_CALL profileData(const void* profile, void* data, KIVUInt32 size) {
        // The copy is capped at the 128 bytes of the profile, so a larger buffer is not filled
        // from beyond the array.
        std::memcpy(data, profile, std::min<std::size_t>(size, sizeof icc));
        return 0;
    }
    static void KIV_CALL unReferenceProfile(const void*) { --heldProfiles; }
};

// Construction swaps the engine's rows and destruction swaps them back, so the host's procedures
// return even when a test leaves its block early on a failed assertion.
class EngineRows {
public:
    explicit EngineRows(KIVAcquireProc acquire) : acquire_(acquire) {
        // An ICC header of 128 bytes whose data colour space is RGB.
        ManagingEngine::icc[3] = sizeof ManagingEngine::icc;
        // The size field is the first four bytes with the most significant first, so 128 fits in
        // byte 3 alone. The colour space signature sits at offset 16 and takes four characters,
        // without the string's closing null.
        std::memcpy(ManagingEngine::icc + 16, "RGB ", 4);
        // The host's procedures must be looked up before the first install. Afterwards the same
        // names would give the replacements, and the destructor would have nothing to put back.
        for (Row& row : rows_) row.host = acquire_(WURRows::kName, row.shortName, row.fullName);
        install(true);
    }
    ~EngineRows() { install(false); }

private:
    struct Row {
        const char* shortName;
        const char* fullName;
        void* managing;
        void* host = nullptr;
    };
    void install(bool managing) {
        auto registerRow = reinterpret_cast<KIVRegisterProcAddress>(
            acquire_("KIV", "KIVRegisterProcAddress", "KIVRegisterProcAddress"));
        for (const Row& row : rows_)
            EXPECT_NE(
                registerRow(WURRows::kName, row.shortName, row.fullName, managing ? row.managing : row.host),
                0);
        // Registering alone does not reach a table the client has already bound. Raising the count
        // marks that table as out of date, and the lookup after it binds the rows just registered.
        KIVHost_Test_BumpUnregisterCount();
        ASSERT_NE(GetHostTable<WURRows>(), nullptr);
    }

    KIVAcquireProc acquire_;
    // Both names of a row serve the lookup and the registration alike, so they must match the
    // host's exactly. Engine procedures not listed here stay the host's own.
    Row rows_[5] = {
        {"EngineCount", "WUR_EngineCountProc2", reinterpret_cast<void*>(&ManagingEngine::engineCount)},
        {"ProfileFromCode", "WUR_ProfileFromCodeProc2",
         reinterpret_cast<void*>(&ManagingEngine::profileFromCode)},
        {"ProfileSize", "WUR_ProfileSizeProc2", reinterpret_cast<void*>(&ManagingEngine::profileSize)},
        {"ProfileData", "WUR_ProfileDataProc2", reinterpret_cast<void*>(&ManagingEngine::profileData)},
        {"UnReferenceProfile", "WUR_UnReferenceProfileProc2",
         reinterpret_cast<void*>(&ManagingEngine::unReferenceProfile)},
    };
};

class FlatteningHelpers : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        // The session starts after the client and before the document, which is built inside it.
        // stopClients undoes this in reverse: document, session, client.
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(
            R"({"hostdoc": 1, "name": "Flattening", "blendSpace": "cmyk",
                "pages": [{"uid": 1, "name": "1", "bounds": [0, 0, 300, 400], "items": [
                {"uid": 10, "rect": [0, 0, 40, 20]},
                {"uid": 11, "rect": [0, 0, 40, 20], "alpha": 0.5, "needsFlattening": true},
                {"uid": 12, "group": "Outer", "items": [
                  {"uid": 13, "rect": [0, 0, 5, 5]},
                  {"uid": 14, "group": "Inner", "items": [{"uid": 15, "rect": [0, 0, 5, 5], "needsFlattening": true}]}]},
                {"uid": 16, "button": "Glow", "box": [0, 0, 60, 20], "needsFlattening": 2048},
                {"uid": 17, "rect": [0, 0, 0, 0], "needsFlattening": true}]}]})",
            "flattening.json", document_, error))
            << error;
    }
    void stopClients() override {
        harness::DocumentBuilder::Close(document_);
        if (session_) {
            EXPECT_EQ(session_->Stop(), "");
            session_.reset();
        }
        PlugInClientTest::stopClients();
    }

    // The numbers in the description are not the database's own, so each one is translated through
    // the built document.
    UIDRef ref(std::uint32_t described) const { return {document_.database, document_.uid(described)}; }
    InterfacePtr<IDocument> document() const {
        return InterfacePtr<IDocument>(
            static_cast<IDocument*>(document_.database->Instantiate(kRootUID, kDocumentIID)));
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

TEST_F(FlatteningHelpers, AnItemTreeHasThePropertyWhenAnyItemInItHasIt) {
    // Item 12 has the property through 14 and then 15, two levels down. Item 13 lies in the same
    // group and lacks it, so the property passes up to a group but not across to its other
    // members.
    const std::pair<std::uint32_t, bool> cases[] = {
        {10, false}, {11, true}, {12, true}, {13, false}, {14, true}, {16, true},
    };
    for (const auto& [described, expected] : cases)
        EXPECT_EQ(ItemTreeHasProperty(ref(described)), expected) << described;
    EXPECT_FALSE(ItemTreeHasProperty(UIDRef{}));
}

TEST_F(FlatteningHelpers, TheCheckLeavesInteractiveContentOutOnlyWhenAskedToAndNeedsBounds) {
    struct Case {
        std::uint32_t described;
        bool useGeometry;
        bool staticOnly;
        bool expected;
    };
    // Item 16 differs just by the static-only flag: true leaves the button out, false counts it.
    // Item 17 is marked and still gives false when geometry is used, because its box is 0 by 0.
    // Item 12 gives true with and without geometry, through the item nested in it.
    const Case cases[] = {
        {10, true, true, false}, {11, true, true, true},   {11, false, false, true},
        {12, true, true, true},  {12, false, true, true},  {16, true, true, false},
        {16, true, false, true}, {16, false, false, true}, {17, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckItemForFlattening(ref(c.described), c.useGeometry, c.staticOnly), c.expected)
            << c.described << " geometry " << c.useGeometry << " static only " << c.staticOnly;
    EXPECT_FALSE(CheckItemForFlattening(UIDRef{}, true, true));
}

TEST_F(FlatteningHelpers, TheHighStyleIsFoundByItsTranslatedNameUntilItsObjectIsGone) {
    const InterfacePtr<IFlattenerStyleList> styles(QuerySessionPreferences<IFlattenerStyleList>());
    ASSERT_TRUE(styles);
    const UIDRef high = styles->GetNthStyle(2);
    ASSERT_NE(high.uid, kInvalidUID);
    EXPECT_EQ(GetHighFlattenerStyleUID(), high.uid);
    EXPECT_EQ(FindFlattenerStyleByName(Translated("kFlSt_LowDefaultName")), styles->GetNthStyle(0).uid);
    EXPECT_EQ(FindFlattenerStyleByName(TSString(L"kFlSt_NoSuchName")), kInvalidUID);
    // This removes the object behind the style, not its entry in the list, so a name match is not
    // enough for a result. It comes last because the earlier lookups need the style in place.
    high.database->DeleteUID(high.uid);
    EXPECT_EQ(GetHighFlattenerStyleUID(), kInvalidUID);
}

TEST_F(FlatteningHelpers, FlattenerSettingsAreAdoptedAsTheHostMadeThem) {
    EXPECT_FALSE(GetFlattenerSettings(nullptr));
    const KIVContainerRef settings = GetFlattenerSettings(document().get());
    ASSERT_TRUE(settings);
    // A count of 2 would mean that the handle had added a reference to one it already owned, and
    // the object would outlive it.
    EXPECT_EQ(referenceCount(settings.get()), 1) << "the new object's one reference is the handle's";
}

TEST_F(FlatteningHelpers, TheFlattenerColourObjectOutlivesTheHostObjectItCameFrom) {
    EXPECT_FALSE(GetFlattenerColorObject(nullptr));
    // The document handle is a temporary and is gone after this statement, so the checks below
    // look at a colour object that stands by itself. The CMYK family comes from the blend space in
    // the document's description.
    const KIVContainerRef color = GetFlattenerColorObject(document().get());
    ASSERT_TRUE(color);
    EXPECT_EQ(referenceCount(color.get()), 1) << "the host's colour object let go of its own";
    EXPECT_EQ(familyOf(CROVColorSpace(color.get())), kROVFamilyCMYK);
}

TEST_F(FlatteningHelpers, WithoutColourManagementTheExportDrawsInDeviceRGB) {
    const CROVColorSpace space = MakeExportRGBColorSpace();
    ASSERT_FALSE(space.empty());
    EXPECT_EQ(familyOf(space), kROVFamilyRGB);
    EXPECT_EQ(referenceCount(space.get()), 1);
}

TEST_F(FlatteningHelpers, WithColourManagementTheExportDrawsInTheEnginesSRGBProfile) {
    ASSERT_NE(GetWURInterface2(), nullptr);
    {
        const EngineRows engine(acquire());
        // With sRGB known, the profile is taken, bringing the count to 1, and given back, and the
        // space is an ICC one. With it unknown, the lookup returns 1, nothing is held and the
        // export falls back to RGB. The count is checked while the space still exists, so the
        // space may not keep the engine's profile for its own lifetime.
        for (const bool knowsSRGB : {true, false}) {
            ManagingEngine::knowsSRGB = knowsSRGB;
            const CROVColorSpace space = MakeExportRGBColorSpace();
            ASSERT_FALSE(space.empty());
            EXPECT_EQ(familyOf(space), knowsSRGB ? kROVFamilyICC : kROVFamilyRGB);
            EXPECT_EQ(ManagingEngine::heldProfiles, 0) << "the engine's profile is given back";
        }
    }
    EXPECT_EQ(familyOf(MakeExportRGBColorSpace()), kROVFamilyRGB) << "the host's own engine again";
}

}  // namespace
