// The plug-in's utilities as the host reaches them on its utilities object:
// the export port's marks and matrix, dictionaries, and hyperlink groups
// opened around sources drawn into the export port, which reach the capture
// port with the link's record.
#include "FilledImages.h"
#include "HostWithClientTest.h"
#include "QuietCapture.h"
#include "SettingsTesting.h"
#include "harness/DocumentBuilder.h"
#include "kiv/inspect/kivhost.h"
#include "kivclient/KIV_NT_NMT.h"
#include "lintel/IHierarchy.h"
#include "lintel/IPortHolder.h"
#include "lintel/IViewPortAttributes.h"
#include "lintel/VividocGroupNames.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/CaptureViewIDs.h"
#include "vividoc_capture/HyperlinkInfo.h"
#include "vividoc_capture/IVividocPublicUtils.h"
#include "vividoc_capture/IVividocUtils.h"
#include "vividoc_capture/RasterPort.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_settings/ISWFExportPreferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vividoc;
using vividoc_testing::create;
using vividoc_testing::utils;

// Writes down the groups it does not know, with the address a link's record carries.
class GroupCapture : public vividoc_testing::QuietCapture {
public:
    // Keeps a reference to the list, which therefore has to outlive the capture.
    explicit GroupCapture(std::vector<std::string>& seen) : seen_(seen) {}
    void BeginOtherGroup(const char* name, KIVContainer dictionary) override {
        std::string line = std::string("Begin ") + name;
        // The dictionary belongs to the caller. The temporary takes a further reference and
        // release hands that one to adopt, so the caller's own stays untouched.
        const auto entry = GetInfoEntry(InfoDictionary::adopt(KIVContainerRef(dictionary).release()), kInfoEntryName);
        // The cast gives null when there is no entry or it is of another kind; the line then holds
        // the name alone.
        if (const auto* link = dynamic_cast<const HyperlinkInfo*>(entry.get())) line += " " + ToUTF8(link->url);
        seen_.push_back(line);
    }
    void EndOtherGroup(const char* name) override { seen_.push_back(std::string("End ") + name); }

private:
    std::vector<std::string>& seen_;
};

// Keeps a view that can hold a port and carry attributes, together with a document built from a
// fixture. The view starts unmarked and without a port, and each test sets what it needs. The
// interfaces are asked of the host's utilities object, as the host itself would reach them.
class CaptureUtils : public vividoc_testing::HostWithClientTest {
protected:
    void SetUp() override {
        HostWithClientTest::SetUp();
        vividocUtils = utils<IVividocUtils>();
        publicUtils = utils<IVividocPublicUtils>();
        ASSERT_TRUE(vividocUtils && publicUtils);
        view = create<IPortHolder>(kCaptureViewBoss);
        ASSERT_TRUE(view);
        // A second interface of the same object, so attributes set here are those the utilities
        // find through view.
        attributes = InterfacePtr<IViewPortAttributes>(view.get(), UseDefaultIID());
        ASSERT_TRUE(attributes);
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::BuildFile(std::filesystem::path(HOSTDOC_FIXTURES) / "spread.json",
                                                        document, error))
            << error;
        // Set only after the build succeeded. An ASSERT that fails earlier leaves SetUp at once,
        // and stopClients must then not close a document that was never built.
        built = true;
    }
    // The order matters: the view lets go of its port, then the interfaces are released, then the
    // document is closed, and only then does the base class stop the clients that these objects
    // come from. The check of view covers a SetUp that ended early.
    void stopClients() override {
        if (view) view->SetPort(nullptr);
        attributes = {};
        view = {};
        vividocUtils = {};
        publicUtils = {};
        if (built) harness::DocumentBuilder::Close(document);
        HostWithClientTest::stopClients();
    }
    // Takes the number an item has in the fixture; document.uid turns it into the uid the database
    // gave it.
    InterfacePtr<ITSUnknown> item(std::uint32_t described) const {
        return InterfacePtr<ITSUnknown>(document.database->Instantiate(document.uid(described), kGeometryIID));
    }
    // Changes the session's preference, which the utilities consult when they decide what a
    // hyperlink source is.
    void includeHyperlinks(bool16 on) const {
        vividoc_testing::sessionPreferences<ISWFExportPreferences>()->SetIncludeHyperlinks(on);
    }

    InterfacePtr<IVividocUtils> vividocUtils;
    InterfacePtr<IVividocPublicUtils> publicUtils;
    InterfacePtr<IPortHolder> view;
    InterfacePtr<IViewPortAttributes> attributes;
    harness::BuiltDocument document;
    bool built = false;
};

TEST_F(CaptureUtils, OnlyATrueAttributeMarksTheExportPort) {
    EXPECT_FALSE(vividocUtils->IsExportPort(view.get())) << "never set";
    EXPECT_FALSE(vividocUtils->IsExportPort(nullptr));
    const struct {
        std::int32_t attribute;
        std::int32_t value;
        bool exportPort, attribute20505;
    } cases[] = {{0x20501, 0, false, false}, {0x20501, 1, true, false}, {0x20505, 1, true, true}};
    // The rows build on each other, since attributes stay set. In the third row the view still
    // counts as the export port because 0x20501 was set to 1 by the second.
    for (const auto& c : cases) {
        attributes->SetAttr(c.attribute, c.value);
        EXPECT_EQ(vividocUtils->IsExportPort(view.get()), c.exportPort) << c.attribute << " " << c.value;
        EXPECT_EQ(vividocUtils->HasAttribute20505(view.get()), c.attribute20505) << c.attribute;
    }
    // Replaces the whole number 1 with a real 1.0 under the same attribute, which must take the
    // mark away again.
    attributes->SetAttr(0x20501, 1.0);
    EXPECT_FALSE(vividocUtils->IsExportPort(view.get())) << "a real is no boolean";
}

TEST_F(CaptureUtils, TheExportPortsMatrixIsItsHeldPortsAndAnyOtherObjectsTheIdentity) {
    const KIVContainerRef recording = KIVContainerRef::adopt(KIVHost_NewRecordingPort());
    const CROVPort port(recording.get());
    const KIVMatrix m{2, 0, 0, 3, 10, 20};
    // Gives the recording port a matrix of its own before the view gets the port, so the answer
    // can be told from the identity.
    port.proc<kivclient::ROVPortRows::Concat>()(port.get(), &m);
    view->SetPort(recording.get());
    // The utilities take a record of pointers and find the view in its second place; the first is
    // not needed here.
    void* const record[2] = {nullptr, view.get()};
    EXPECT_EQ(vividocUtils->GetExportPortMatrix(record), TSMatrix()) << "not marked as the export port";
    attributes->SetAttr(0x20501, 1);
    EXPECT_EQ(vividocUtils->GetExportPortMatrix(record), (TSMatrix{2, 0, 0, 3, 10, 20}));
    EXPECT_FALSE(vividocUtils->IsPortKind6(view.get())) << "a recording port is of kind 7";
    // The mark stays set, so this shows that the mark alone is not enough: without a port the
    // answer falls back to the identity.
    view->SetPort(nullptr);
    EXPECT_EQ(vividocUtils->GetExportPortMatrix(record), TSMatrix()) << "no port held";
    EXPECT_FALSE(vividocUtils->IsPortKind6(view.get()));
}

TEST_F(CaptureUtils, TheExportColorSpaceComesWithAReferenceAndADerivedOneIsAnotherSpace) {
    // Passing true makes each wrapper take over the reference that came with the handle, instead
    // of adding one that nobody would release.
    const CROVColorSpace own(vividocUtils->GetExportColorSpace(nullptr, false), true);
    const CROVColorSpace derived(vividocUtils->GetExportColorSpace(nullptr, true), true);
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(derived.empty());
    EXPECT_NE(own.get(), derived.get());
    // Starts at a value that is neither family, so a call that writes nothing fails the check
    // below.
    KIVInt32 family = -1;
    EXPECT_EQ(kivhost_testing::hostProcedure<ROVColorSpaceGetFamilyProc>("ROVColorSpaceInterface",
                                                                         "ROVColorSpaceGetFamilyProc")(
                  own.get(), &family),
              nullptr);
    EXPECT_TRUE(family == kROVFamilyRGB || family == kROVFamilyICC) << family;
}

TEST_F(CaptureUtils, DictionariesKeepWhatIsSetUnderItsName) {
    std::unique_ptr<IVividocUtils::Dictionary> dictionary(vividocUtils->NewDictionary());
    ASSERT_TRUE(dictionary);
    ASSERT_NE(dictionary->GetHandle(), nullptr);
    // Static because the two lambdas are passed as plain functions and so cannot capture; they can
    // still reach static variables.
    static int added = 0, released = 0;
    const auto addRef = [](void*) { ++added; };
    const auto release = [](void*) { ++released; };
    int value = 5;
    dictionary->Set("Value", &value, addRef, release);
    EXPECT_EQ(dictionary->Get("Value"), &value);
    EXPECT_EQ(dictionary->Get("Other"), nullptr);
    // Destroyed before the counts are compared, as the dictionary's own release happens only then.
    // Get adds a reference for the reader when it finds the entry and none for the unknown name.
    dictionary.reset();
    EXPECT_EQ(added, 2) << "set once, handed out once";
    EXPECT_EQ(released, 1) << "the dictionary lets go of its entry; the reader's is the reader's";
}

// Three conditions are lifted or broken one at a time: the view marked as the export port, the
// item being the source of a link, and hyperlinks included in the preferences. Item 100 is a
// source and item 101 is not.
TEST_F(CaptureUtils, OnlySourcesDrawnIntoTheExportPortWithLinksIncludedAreHyperlinkSources) {
    const auto source = item(100), plain = item(101);
    includeHyperlinks(kTrue);
    EXPECT_FALSE(publicUtils->IsHyperlinkSource(view.get(), source.get())) << "not the export port";
    attributes->SetAttr(0x20501, 1);
    EXPECT_TRUE(publicUtils->IsHyperlinkSource(view.get(), source.get()));
    EXPECT_FALSE(publicUtils->IsHyperlinkSource(view.get(), plain.get()));
    includeHyperlinks(kFalse);
    EXPECT_FALSE(publicUtils->IsHyperlinkSource(view.get(), source.get())) << "hyperlinks left out";
}

TEST_F(CaptureUtils, AHyperlinkGroupCarriesItsLinkDownTheViewsPort) {
    // Declared before the capture, which writes into it through a reference and is destroyed
    // first.
    std::vector<std::string> seen;
    const GraphicsSmartPtr<GroupCapture> capture(new GroupCapture(seen));
    const KIVContainerRef port = KIVContainerRef::adopt(NewVividocROVPort(capture.get()));
    ASSERT_TRUE(port);
    view->SetPort(port.get());
    // True means that a group was opened, and the caller then owes one EndHyperlink. After false
    // nothing was opened and nothing must be ended.
    EXPECT_TRUE(publicUtils->BeginHyperlinkForItem(view.get(), item(100).get()));
    EXPECT_EQ(publicUtils->EndHyperlink(view.get()), 0);
    EXPECT_FALSE(publicUtils->BeginHyperlinkForItem(view.get(), item(112).get())) << "its anchor is in no frame";
    EXPECT_FALSE(publicUtils->BeginHyperlinkForItem(view.get(), item(101).get())) << "no source";
    EXPECT_FALSE(publicUtils->BeginHyperlinkForItem(nullptr, item(100).get()));
    view->SetPort(nullptr);
    // Exactly one pair: the three refused calls sent nothing to the port, not even a group without
    // a link.
    EXPECT_EQ(seen, (std::vector<std::string>{"Begin BV_Vividoc_Hyperlink http://example.org",
                                              "End BV_Vividoc_Hyperlink"}));
}

// Counts its deletions; lets everything paint.
class CountedCallback final : public IVividocUtils::EPSPaintCallback {
public:
    // Writes to the test's counter when it is destroyed, so the counter has to live at least as
    // long as the paint that owns the callback.
    explicit CountedCallback(int& deleted) : deleted_(deleted) {}
    ~CountedCallback() override { ++deleted_; }
    bool Check(std::int32_t, std::int32_t) override { return true; }

private:
    int& deleted_;
};

// Asked twice: with no buffer the host answers the length without the terminator, hence the 1
// added for it. The second call fills the buffer, and the text is then cut back to the length
// answered.
std::string recorded(KIVContainer port) {
    std::string text(KIVHost_RecordingPortText(port, nullptr, 0) + 1, '\0');
    text.resize(KIVHost_RecordingPortText(port, text.data(), text.size()));
    return text;
}

// The bounds 0.2, 0.2, 10.1, 10.0 round out to 0, 0, 11, 10; the 10.0 is whole already and does
// not grow. The graphic is a paint filled through a clip of that rectangle, with a save and
// restore around it, so the caller's port keeps its own clip and colour.
TEST_F(CaptureUtils, APlacedGraphicIsPlayedOverItsBoundsRoundedOutwardsInASavedState) {
    const KIVInt32 pixels[4] = {0, 0, 4, 2};
    const CROVColorSpace space = NewROVBaseColorSpace(1, false, false, false, false, false);
    // A picture of 4 by 2 pixels, much smaller than the bounds, so covering them means that it was
    // scaled.
    const CROVImage held = NewROVAllocImage(space, pixels, 24);
    ASSERT_FALSE(held.empty());
    KIVContainerRef port = KIVContainerRef::adopt(KIVHost_NewRecordingPort());
    int deleted = 0;
    const TSRect bounds{0.2, 0.2, 10.1, 10.0};
    EXPECT_TRUE(
        vividocUtils->DrawPlacedGraphic(nullptr, held.get(), port.get(), bounds, 7, new CountedCallback(deleted)));
    EXPECT_EQ(recorded(port.get()),
              "GSave\nNewPath\nRect 0 0 11 10\nClip\nSetColorServer paint#1{type 9} [1 0 0 1 0 0] 0\n"
              "Fill\nGRestore\n");
    // Dropping the recording port drops the recorded paint, the last thing that kept the callback
    // alive.
    port = KIVContainerRef();
    EXPECT_EQ(deleted, 1) << "the client, and its callback, go with the last holder of the paint";
    deleted = 0;

    // Into a white raster the black image lands on the 11 x 10 pixels the
    // bounds round out to.
    const KIVInt32 canvas[4] = {0, 0, 20, 20};
    const CROVRasterPort raster(NewROVAllocImage(space, canvas, 24), true);
    ASSERT_FALSE(raster.empty());
    EXPECT_TRUE(vividocUtils->DrawPlacedGraphic(nullptr, held.get(), raster.get(), bounds, 7,
                                                new CountedCallback(deleted)));
    const CROVImage drawn = raster.GetImage(nullptr);
    KIVSharedBuff buffer = nullptr;
    KIVInt32 byteWidth = 0;
    kivhost_testing::hostProcedure<ROVImageGetSharedBuffer>("ROVImageInterface", "ROVImageGetSharedBuffer")(
        drawn.get(), &buffer);
    kivhost_testing::hostProcedure<ROVImageGetByteWidth>("ROVImageInterface", "ROVImageGetByteWidth")(drawn.get(),
                                                                                                    &byteWidth);
    const auto* bytes = static_cast<const std::uint8_t*>(kivhost_testing::hostProcedure<KIVSharedBuffGetBufferProc>(
        "KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc")(buffer));
    // Stops here on null, as the pixel checks read through this pointer. The bytes belong to
    // drawn, which stays in scope until the end of the test.
    ASSERT_TRUE(bytes);
    // Rows are stepped by the byte width the host reports and not by 3 times 20, since a row may
    // be padded. One of a pixel's three bytes is enough, as the picture is black and the ground
    // white.
    const auto red = [&](int x, int y) { return int(bytes[y * byteWidth + 3 * x]); };
    // The first two are the corner pixels just inside the 11 by 10 rectangle, the last two the
    // first pixels past its right and lower edges.
    EXPECT_EQ(red(0, 0), 0);
    EXPECT_EQ(red(10, 9), 0);
    EXPECT_EQ(red(11, 5), 255);
    EXPECT_EQ(red(5, 10), 255);
    EXPECT_EQ(deleted, 1) << "the raster let go of the paint with its state";
    port = KIVContainerRef::adopt(KIVHost_NewRecordingPort());
    const struct {
        KIVContainer image;
        KIVContainer port;
        bool callback;
    } refused[] = {{held.get(), nullptr, true}, {held.get(), port.get(), false}};
    // The callback changes hands with the call itself, even when the call is refused: without a
    // port it is still deleted once, and the caller must not delete it again. With no callback
    // there is nothing to delete.
    for (const auto& c : refused) {
        deleted = 0;
        EXPECT_FALSE(vividocUtils->DrawPlacedGraphic(nullptr, c.image, c.port, TSRect{0, 0, 1, 1}, 0,
                                                     c.callback ? new CountedCallback(deleted) : nullptr));
        EXPECT_EQ(deleted, c.callback ? 1 : 0);
    }
    EXPECT_TRUE(vividocUtils->DrawPlacedGraphic(nullptr, nullptr, port.get(), TSRect{0, 0, 1, 1}, 0,
                                                new CountedCallback(deleted)))
        << "without a picture the graphic only asks its check where it is played";
}

}  // namespace
