// Placed images: links to one file share its resource, further links are
// listed with the frame's own, and the frame answers how it shows its picture.
#include "lintel/CreateObject.h"
#include "lintel/ILinks.h"
#include "lintel/IPlacedImages.h"
#include "lintel/TSString.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

namespace model_testing {
namespace {

// Frames 100 and 101 link to one file, 102 links to two others, and 103 is a plain rectangle with
// no picture. Only 100 has "placed" settings, so 101 and 102 show what a frame answers by default.
constexpr const char* kDocument = R"({"hostdoc": 1,
  "images": {"Checker": {"generate": "checker", "size": [8, 8], "bits": 24}},
  "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
    {"uid": 100, "image": "Checker", "box": [0, 0, 80, 80], "link": "art/a.png",
     "placed": {"revision": 3, "clippingPath": 2, "alphaChannels": [0, 1], "displayQuality": 1,
                "resolution": 72, "visibleLayers": [1, 4]}},
    {"uid": 101, "image": "Checker", "box": [0, 0, 80, 80], "link": "art/a.png"},
    {"uid": 102, "image": "Checker", "box": [0, 0, 80, 80], "link": "art/b.png", "moreLinks": ["art/c.png"]},
    {"uid": 103, "rect": [0, 0, 10, 10]}
  ]}]})";

class PlacedImages : public BuiltDocumentTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
    // document that did not build.
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "placed.json", document_, error)) << error;
    }
    template <class I>
    InterfacePtr<I> utility() const {
        return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
    }
    // Room for four is more than any item in this document needs, so the returned count is also
    // the number of entries filled in, and the rest are cut off.
    std::vector<UID> links(std::uint32_t item) const {
        std::vector<UID> found(4);
        found.resize(
            static_cast<std::size_t>(root<ILinkManager>()->QueryLinksByObject(uid(item), found.data(), 4)));
        return found;
    }
    // A link that cannot be instantiated gives kInvalidUID, so a test that compares two results
    // must first rule that value out.
    UID resourceOf(UID link) const {
        InterfacePtr<ILink> found(static_cast<ILink*>(database()->Instantiate(link, kLinkIID)));
        return found ? found->GetResourceUID() : kInvalidUID;
    }
};

TEST_F(PlacedImages, LinksToOneFileShareItsResource) {
    ASSERT_EQ(links(100).size(), 1u);
    ASSERT_EQ(links(101).size(), 1u);
    // The frame's own link and the one from "moreLinks".
    ASSERT_EQ(links(102).size(), 2u);
    EXPECT_TRUE(links(103).empty());
    const UID shared = resourceOf(links(100)[0]);
    // Without this check, two failed lookups would compare equal below and pass for a shared
    // resource.
    EXPECT_NE(shared, kInvalidUID);
    EXPECT_EQ(resourceOf(links(101)[0]), shared);
    EXPECT_NE(resourceOf(links(102)[0]), shared);
    const auto utils = utility<ILinkUtils>();
    EXPECT_EQ(ToUTF8(utils->GetResourceFile({database(), shared})), "art/a.png");
    // Index 1 is the further link: the frame's own comes first in the list.
    EXPECT_EQ(ToUTF8(utils->GetResourceFile({database(), resourceOf(links(102)[1])})), "art/c.png");
    // Neither an item nor a link that is not its file's resource names a file.
    EXPECT_EQ(ToUTF8(utils->GetResourceFile({database(), uid(100)})), "");
    EXPECT_EQ(ToUTF8(utils->GetResourceFile({database(), links(101)[0]})), "");
    // Asked about a frame with two links, the utility names the file of its own link, not the
    // further one.
    EXPECT_EQ(ToUTF8(utils->GetLinkedFile({database(), uid(102)})), "art/b.png");
}

TEST_F(PlacedImages, FramesAnswerHowTheyShowTheirPicture) {
    const auto attributes = query<IImageAttributes>(100);
    ASSERT_TRUE(attributes);
    std::uint8_t clip = 0;
    EXPECT_EQ(attributes->GetAttribute(kImageClippingPathTag, &clip, 1), 1u);
    EXPECT_EQ(clip, 2);
    std::int32_t channels[2] = {};
    // Two channels of four bytes each; the result is a size in bytes, not a count of channels.
    EXPECT_EQ(attributes->GetAttribute(kImageAlphaChannelsTag, channels, sizeof channels), 8u);
    // The array started out as zeros, so only the second channel's 1 shows that the copy took
    // place.
    EXPECT_EQ(channels[1], 1);
    EXPECT_FALSE(attributes->SetInt32(kImageClippingPathTag, 1));
    const auto plain = query<IImageAttributes>(101);
    // Frame 101 is a graphic frame and has the interface, but with no clipping path or channels
    // set each attribute's size is 0. The null buffer asks for the size alone.
    EXPECT_EQ(plain->GetAttribute(kImageClippingPathTag, nullptr, 0), 0u);
    EXPECT_EQ(plain->GetAttribute(kImageAlphaChannelsTag, nullptr, 0), 0u);
    // The rectangle does not offer the interface at all, unlike a frame that has it with nothing
    // set.
    EXPECT_FALSE(query<IImageAttributes>(103));

    EXPECT_EQ(query<IImageDisplaySettings>(100)->GetDisplayQuality(), 1);
    EXPECT_EQ(query<IImageDisplaySettings>(100)->GetResolution(), 72);
    std::int32_t layers[4] = {};
    // The result is the number of layers listed, 2, not the capacity of 4.
    EXPECT_EQ(query<ILayerVisibility>(100)->GetVisibleLayers(layers, 4), 2);
    EXPECT_EQ(layers[1], 4);

    EXPECT_EQ(utility<IPlacedImageUtils>()->GetImageRevision({database(), uid(100)}), 3);
    // The rectangle has no placed state to read, so the utility falls back to 0.
    EXPECT_EQ(utility<IPlacedImageUtils>()->GetImageRevision({database(), uid(103)}), 0);
    const auto same = utility<ILayerVisibilityUtils>();
    // Neither frame lists any visible layers, and two empty lists count as the same.
    EXPECT_TRUE(same->SameLayerVisibility({database(), uid(101)}, {database(), uid(102)}));
    EXPECT_FALSE(same->SameLayerVisibility({database(), uid(100)}, {database(), uid(101)}));
    // The rectangle is no graphic frame, so the answer is false whatever layers frame 100 lists.
    EXPECT_FALSE(same->SameLayerVisibility({database(), uid(100)}, {database(), uid(103)}));
}

}  // namespace
}  // namespace model_testing
