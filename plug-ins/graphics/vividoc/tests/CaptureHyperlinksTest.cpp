// Where hyperlinks lead and what their groups carry, read from the host's
// model of a built two-spread document: addresses get a scheme, pages and
// placed text anchors give page targets, an anchor in no frame and an item
// that is no source give nothing.
#include "vividoc_capture/HyperlinkInfo.h"

#include "BuiltDocumentClientTest.h"
#include "lintel/IHierarchy.h"
#include "lintel/ITextModel.h"
#include "lintel/VividocGroupNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace vividoc;

class CaptureHyperlinks : public vividoc_testing::BuiltDocumentClientTest {
protected:
    IDataBase* database() const { return document_.database; }
    // Tests name objects by the numbers used in the document's description. This turns such a
    // number into the UID the built document gave the object.
    UID uid(std::uint32_t described) const { return document_.uid(described); }
    // Goes from a link to its destination through the host's model. It answers kInvalidUID when
    // the number is not that of a hyperlink.
    UID destinationOf(std::uint32_t link) const {
        const InterfacePtr<IHyperlink> found(
            static_cast<IHyperlink*>(database()->Instantiate(uid(link), kHyperlinkIID)));
        return found ? found->GetDestinationUID() : kInvalidUID;
    }
    // Asks for the geometry interface, so only an object that has one is found. Its other
    // interfaces can then be queried from the result.
    InterfacePtr<ITSUnknown> item(std::uint32_t described) const {
        return InterfacePtr<ITSUnknown>(database()->Instantiate(uid(described), kGeometryIID));
    }
    // The cast gives null when the entry is missing or of another class, which the tests catch
    // with ASSERT_TRUE. The local entry lets go on return, so the answer has to hold a reference
    // of its own.
    GraphicsSmartPtr<HyperlinkInfo> infoOf(const InfoDictionary& dictionary) const {
        auto entry = GetInfoEntry(dictionary, kInfoEntryName);
        return GraphicsSmartPtr<HyperlinkInfo>::shared(dynamic_cast<HyperlinkInfo*>(entry.get()));
    }
};

TEST_F(CaptureHyperlinks, DestinationsResolveByTheirClass) {
    const struct {
        std::uint32_t link;
        bool resolves;
        std::int32_t kind;
        std::string url;
        // A 0 means that no page is expected: the target must then have neither a UID nor a
        // database.
        std::uint32_t targetPage;
    } cases[] = {
        {400, true, kHyperlinkToAddress, "http://example.org", 0},
        {401, true, kHyperlinkToPage, "", 12},
        // The anchor's text lies in frame 113, on page 11.
        {402, true, kHyperlinkToPage, "", 11},
        {403, false, 0, "", 0},
    };
    for (const auto& c : cases) {
        HyperlinkDestinationInfo info;
        // No case expects -1, so the kind must be written every time. For link 403, which does not
        // resolve, it is still set to 0.
        info.kind = -1;
        EXPECT_EQ(GetHyperlinkDestinationInfo(database(), destinationOf(c.link), info), c.resolves) << c.link;
        EXPECT_EQ(info.kind, c.kind) << c.link;
        EXPECT_EQ(ToUTF8(info.url), c.url) << c.link;
        EXPECT_EQ(info.target.uid, c.targetPage ? uid(c.targetPage) : kInvalidUID) << c.link;
        EXPECT_EQ(info.target.database, c.targetPage ? database() : nullptr) << c.link;
    }
    // Object 100 exists and is the source of a link, as the next test shows, but a source is not
    // accepted in place of a destination.
    HyperlinkDestinationInfo none;
    EXPECT_FALSE(GetHyperlinkDestinationInfo(database(), uid(100), none)) << "an item is no destination";
}

TEST_F(CaptureHyperlinks, AnItemSourcesGroupCarriesItsLinkBoundsMatrixAndLook) {
    const auto source = item(100);
    ASSERT_TRUE(source);
    // With no bounds and no matrix given, both are read from the item: its inner bounds, and its
    // transform from inner to spread space.
    const InfoDictionary dictionary = NewHyperlinkDictionary(source.get(), nullptr, nullptr);
    ASSERT_FALSE(dictionary.empty());
    const auto info = infoOf(dictionary);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->kind, kHyperlinkToAddress);
    EXPECT_EQ(ToUTF8(info->url), "http://example.org");
    // An address has no page, so both halves of the target stay unset.
    EXPECT_EQ(info->target.database, nullptr);
    EXPECT_EQ(info->target.uid, kInvalidUID);
    const InterfacePtr<IGeometry> geometry(source, kGeometryIID);
    const InterfacePtr<ITransform> transform(source, kTransformIID);
    EXPECT_EQ(info->bounds, geometry->GetBounds(kInnerBounds));
    EXPECT_EQ(info->matrix, transform->InnerToSpreadMatrix());
    EXPECT_EQ(info->visible, 1);
    EXPECT_EQ(info->borderWidth, 2);
    EXPECT_EQ(info->highlight, kHighlightInvert);
    // The colour is kept as a reference, a UID with its database, not as a value. It has to be
    // instantiated before its RGB can be compared.
    EXPECT_EQ(info->borderColor.database, database());
    const InterfacePtr<IColorData> color(
        static_cast<IColorData*>(database()->Instantiate(info->borderColor.uid, kColorDataIID)));
    ASSERT_TRUE(color);
    EXPECT_EQ(color->GetRGB(), 0xFF0000u);
}

TEST_F(CaptureHyperlinks, GivenBoundsAndMatrixWinAndPageTargetsHaveNoAddress) {
    // The given bounds and matrix are to be carried unchanged in place of the item's own.
    const TSRect bounds{1, 2, 3, 4};
    const TSMatrix matrix{2, 0, 0, 2, 5, 6};
    const InfoDictionary dictionary = NewHyperlinkDictionary(item(114).get(), &bounds, &matrix);
    const auto info = infoOf(dictionary);
    ASSERT_TRUE(info);
    // The item's link leads to page 11, so the kind is a page target and the address stays empty.
    EXPECT_EQ(info->kind, kHyperlinkToPage);
    EXPECT_EQ(ToUTF8(info->url), "");
    EXPECT_EQ(info->target.uid, uid(11));
    EXPECT_EQ(info->bounds, bounds);
    EXPECT_EQ(info->matrix, matrix);
    EXPECT_EQ(info->visible, 0) << "a link without appearance settings does not show";
}

TEST_F(CaptureHyperlinks, NoGroupForAnUnplacedAnchorOrAnItemThatIsNoSource) {
    // A source whose destination does not resolve gets no group at all, rather than a group
    // without a target.
    EXPECT_TRUE(NewHyperlinkDictionary(item(112).get(), nullptr, nullptr).empty()) << "anchor in no frame";
    EXPECT_TRUE(NewHyperlinkDictionary(item(101).get(), nullptr, nullptr).empty()) << "no source";
    // A null item is allowed and is treated like an item that is no source.
    EXPECT_TRUE(NewHyperlinkDictionary(nullptr, nullptr, nullptr).empty());
    // Asked for directly, the look of an item without a link comes back as defaults: not visible,
    // and no border colour.
    const HyperlinkAppearanceValues none = GetHyperlinkAppearance(database(), uid(101));
    EXPECT_FALSE(none.visible);
    EXPECT_EQ(none.borderColor, kInvalidUID);
}

}  // namespace
