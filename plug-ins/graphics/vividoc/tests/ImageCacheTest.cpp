// Images written once per linked file: a second placement of the file that
// looks the same reuses the first asset; a different picture, a frame that
// shows it otherwise, or an item without a single link writes again.
#include "ImageAssetsFixture.h"
#include "harness/DocumentBuilder.h"
#include "support/HostTool.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace vividoc;
using namespace vividoc_testing;

// Frames of one file (100, 101), the file with a newer revision (104), with
// other visible layers (105) or another clipping path (106); a frame of two
// links (102); a rectangle (103).
constexpr const char* kDocument = R"({"hostdoc": 1,
  "images": {"Checker": {"generate": "checker", "size": [8, 8], "bits": 24}},
  "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
    {"uid": 100, "image": "Checker", "box": [0, 0, 80, 80], "link": "C:\\art\\Photo.final.png"},
    {"uid": 101, "image": "Checker", "box": [0, 0, 80, 80], "link": "C:\\art\\Photo.final.png"},
    {"uid": 102, "image": "Checker", "box": [0, 0, 80, 80], "link": "art/b.png", "moreLinks": ["art/c.png"]},
    {"uid": 103, "rect": [0, 0, 10, 10]},
    {"uid": 104, "image": "Checker", "box": [0, 0, 80, 80], "link": "C:\\art\\Photo.final.png",
     "placed": {"revision": 2}},
    {"uid": 105, "image": "Checker", "box": [0, 0, 80, 80], "link": "C:\\art\\Photo.final.png",
     "placed": {"visibleLayers": [2]}},
    {"uid": 106, "image": "Checker", "box": [0, 0, 80, 80], "link": "C:\\art\\Photo.final.png",
     "placed": {"clippingPath": 0}}
  ]}]})";

// Adds to the image fixture a document built from kDocument, so that a test can hand WriteImage a
// placed item along with the image. What WriteImage decides depends on the item's link and
// placement, so the tests vary the frame while often keeping the very same image object.
class ImageCache : public ImageAssets {
protected:
    // The base set-up comes first because it starts the client that this fixture's own set-up
    // builds on. A document that cannot be built ends the set-up with the builder's error text.
    void SetUp() override {
        ImageAssets::SetUp();
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "placed.json", document_, error)) << error;
    }
    // The document is closed while the client is still running, since the base call then drops the
    // images and stops the client. The database is tested first because a set-up that failed early
    // leaves document_ without one.
    void stopClients() override {
        if (document_.database) harness::DocumentBuilder::Close(document_);
        ImageAssets::stopClients();
    }
    // Translates a uid as written in kDocument into the one the built database gave that item, so
    // tests can speak of frame 100 whatever its real uid is.
    UIDRef item(std::uint32_t described) const { return {document_.database, document_.uid(described)}; }
    // At 16 by 8 each pixel has its own value, from 0 up to 15 * 16 + 7 = 247. In a wider image
    // the byte wraps: column 16 starts again at 0, like column 0.
    const CROVImage& gray(std::int32_t width, std::int32_t height) {
        return filled(
            kROVFamilyGray, 8, width, height,
            [](std::int32_t x, std::int32_t y, std::uint8_t* out) { *out = std::uint8_t(x * 16 + y); });
    }
    // Counts the entries directly inside the folder, whatever their kind. The folder must exist,
    // as the iterator throws otherwise, so call it after a successful write.
    static std::size_t assetCount(const std::filesystem::path& folder) {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
        return count;
    }

    // Filled by SetUp and closed by stopClients; UIDRefs from item() point into its database and
    // are of no use after that.
    harness::BuiltDocument document_;
};

TEST_F(ImageCache, OneFileForTheSameLinkedPicture) {
    const CROVImage& image = gray(16, 8);
    const auto assets = manager(kAssetPNG);
    const Written first = write(*assets, image, item(100));
    ASSERT_TRUE(first.answer);
    EXPECT_EQ(first.status, kImageRemembered);
    // Named after the linked file, without its folder and last extension.
    EXPECT_EQ(first.name, L"Photo.final");
    EXPECT_EQ(first.path, L"LIBRARY/Photo.final.png");
    // Frame 100 repeats the first placement itself, while 101 is another item with the same link
    // and placement. Reuse for both shows that the match goes by the linked picture and not by the
    // item's uid.
    for (const std::uint32_t frame : {100u, 101u}) {
        SCOPED_TRACE(frame);
        const Written again = write(*assets, image, item(frame));
        EXPECT_TRUE(again.answer);
        EXPECT_EQ(again.status, kImageReused);
        EXPECT_EQ(again.name, first.name);
        EXPECT_EQ(again.path, first.path);
        EXPECT_EQ(again.format, kAssetPNG);
    }
    // Three writes have answered with one name; the count shows that the two later ones left no
    // extra file under another name either.
    EXPECT_EQ(assetCount(folder_ / L"LIBRARY"), 1u);
    const auto checked = testing_support::runHostTool(
        "pngcheck -q " + testing_support::hostPath(folder_ / L"LIBRARY" / L"Photo.final.png"));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

// The first placement is written from the gray 16 by 8 image on frame 100;
// each case then places something that differs in one respect.
TEST_F(ImageCache, ADifferentPictureOrFrameWritesASecondFile) {
    // This reference and the ones below stay valid while further images are appended, because
    // images_ is a deque.
    const CROVImage& base = gray(16, 8);
    CROVColorSpace rgb;
    {
        KIVContainer space = nullptr;
        kivhost_testing::hostProcedure<ROVNewColorSpaceBaseProcV5>(
            "ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5")(&space, kROVFamilyRGB, 0);
        // The wrapper takes over the reference to the space, so no release call follows here as it
        // does for indexedSpace. It must live on, being the base of the indexed space and the item
        // colour space of the last case.
        rgb = CROVColorSpace(space, true);
    }
    // Alternates between indices 0 and 1, the two entries of the table below. Size and bits per
    // pixel match the base image, so neither of these can be what tells the two apart.
    const auto indexedPixels = [](std::int32_t x, std::int32_t, std::uint8_t* out) {
        *out = std::uint8_t(x % 2);
    };
    KIVContainer indexedSpace = nullptr;
    const KIVUInt8 table[6] = {0, 0, 0, 255, 255, 255};
    kivhost_testing::hostProcedure<ROVNewColorSpaceIndexedProcV5>(
        "ROVNewColorSpaceInterface", "ROVNewColorSpaceIndexedProcV5")(&indexedSpace, rgb.get(), 2, table);
    images_.emplace_back(kivhost_testing::newFilledImage(indexedSpace, 8, 16, 8, indexedPixels), true);
    kivhost_testing::hostProcedure<KIVReleaseContainerProc>("KIVContainerInterface",
                                                            "KIVReleaseContainerProc")(indexedSpace);
    // Has to be bound before gray(20, 8) runs, since that call appends another image and back()
    // would then be the wider one.
    const CROVImage& indexed = images_.back();
    const CROVImage& wider = gray(20, 8);

    // Cases on frame 101 change the image or the item colour space, as that frame is placed just
    // like 100. Cases on 104 to 106 keep the base image and change the placement alone.
    struct Case {
        const char* what;
        const CROVImage& image;
        std::uint32_t frame;
        CROVColorSpace itemColorSpace;
    } cases[] = {
        {"another colour space", indexed, 101, {}},
        {"other bounds", wider, 101, {}},
        {"a newer revision of the picture", base, 104, {}},
        {"other visible layers", base, 105, {}},
        {"a clipping path", base, 106, {}},
        {"an item colour space", base, 101, rgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty folder and a new manager let each case begin with nothing remembered; otherwise
        // the first write would be answered as reused, and the names and the count below would
        // depend on earlier cases.
        std::filesystem::remove_all(folder_ / L"LIBRARY");
        const auto assets = manager(kAssetPNG);
        ASSERT_EQ(write(*assets, base, item(100)).status, kImageRemembered);
        const Written second = write(*assets, c.image, item(c.frame), c.itemColorSpace);
        EXPECT_TRUE(second.answer);
        // The second picture is remembered in its own right and not merely written, which the
        // repeated writes below rely on. Its name comes from the same link, so it gets the number
        // 2.
        EXPECT_EQ(second.status, kImageRemembered);
        EXPECT_EQ(second.name, L"Photo.final2");
        EXPECT_TRUE(std::filesystem::exists(folder_ / L"LIBRARY" / L"Photo.final2.png"));
        // Both stay known: each placement again finds its own asset.
        EXPECT_EQ(write(*assets, base, item(101)).name, L"Photo.final");
        const Written reused = write(*assets, c.image, item(c.frame), c.itemColorSpace);
        EXPECT_EQ(reused.status, kImageReused);
        EXPECT_EQ(reused.name, L"Photo.final2");
        // Four writes, two files: the repeated placements added nothing.
        EXPECT_EQ(assetCount(folder_ / L"LIBRARY"), 2u);
    }
}

// An item with two links counts as having none: its images are neither remembered nor named after
// a linked file, but take the plain name passed to WriteImage.
TEST_F(ImageCache, WithoutASingleLinkEveryPlacementIsWritten) {
    const CROVImage& image = gray(16, 8);
    const auto assets = manager(kAssetPNG);
    struct Case {
        const char* what;
        UIDRef item;
    } cases[] = {{"two links", item(102)}, {"no link", item(103)}, {"no item", UIDRef{}}};
    // Runs on across the cases because they share one manager and so one numbering: two links give
    // image and image2, no link image3 and image4, no item image5 and image6.
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int again = 0; again < 2; ++again) {
            const Written out = write(*assets, image, c.item);
            EXPECT_TRUE(out.answer);
            EXPECT_EQ(out.status, kImageWritten);
            // The counter is raised inside the expectation, which evaluates its arguments once.
            // The first asset carries no number, so 1 gives "image" and 2 gives "image2".
            EXPECT_EQ(out.name,
                      ++written == 1 ? std::wstring(L"image") : L"image" + std::to_wstring(written));
        }
    }
}

// JPEG data passed through is remembered like an encoded picture.
TEST_F(ImageCache, PassedThroughJpegDataIsReusedToo) {
    // The manager prefers PNG, yet the JPEG data is copied as it stands, so the linked name gets
    // the .jpg extension. The reused answer must report the format of the remembered asset, not
    // the preference.
    const CROVImage& image = load(picture(L"photo.jpg", "jpeg"));
    const auto assets = manager(kAssetPNG);
    const Written first = write(*assets, image, item(100));
    EXPECT_EQ(first.status, kImageRemembered);
    EXPECT_EQ(first.path, L"LIBRARY/Photo.final.jpg");
    const Written second = write(*assets, image, item(101));
    EXPECT_EQ(second.status, kImageReused);
    EXPECT_EQ(second.format, kAssetJPEG);
    EXPECT_EQ(second.path, first.path);
}

}  // namespace
