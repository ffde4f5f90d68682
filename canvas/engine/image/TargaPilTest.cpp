/*
 * Compares the Targa reader with reference pixels stored beside the test files, then follows a
 * load from resource name to pixels. The first test reads the file bytes directly. The second goes
 * through the resource folders and format detection, so it also covers how the two behave together
 * when a newer folder hides a good file.
 */
#include "canvas_image/LoadImage.h"
#include "canvas_image/ResourcePath.h"
#include "support/FileBytes.h"
#include "support/Utf8Path.h"
#include "testing/PilTargaFiles.h"
#include "testing/TargaBytes.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvo;

// Our pixels equal those Python's imaging library decodes from the files it
// wrote, byte for byte; our rows run bottom first, its rows top first.
TEST(TargaAgainstPil, PixelsEqualTheLibrarysDecoding) {
    testing_support::TempDir folder(L"targa");
    ASSERT_EQ(tolvo_test::write_pil_targa_files(folder), "");
    for (const std::string& name : tolvo_test::pil_targa_names()) {
        const std::wstring stem(name.begin(), name.end());
        const std::string file = testing_support::readFileBytes(folder / (stem + L".tga"));
        const std::string reference = testing_support::readFileBytes(folder / (stem + L".rgba"));
        // The size takes the first four bytes of the reference, so a shorter file must stop the
        // test here.
        ASSERT_GE(reference.size(), 4u) << name;
        // The shift binds tighter than the or, so the low byte comes first: 0x2C and 0x01 give
        // 300.
        const auto width = static_cast<unsigned char>(reference[0]) | static_cast<unsigned char>(reference[1])
                                                                          << 8;
        const auto height =
            static_cast<unsigned char>(reference[2]) | static_cast<unsigned char>(reference[3]) << 8;

        const image_t image = tolvo_test::read_targa(file);
        EXPECT_EQ(image.dimensions(), image_t::point_t(width, height)) << name;
        // The pixels start after the four size bytes. Comparing inside EXPECT_TRUE keeps a
        // mismatch from printing whole images.
        EXPECT_TRUE(tolvo_test::rgba_rows(image, true) == reference.substr(4)) << name;
    }
}

// Loading finds the file in the resource folders, newest first, and picks the
// format by looking at the data.
TEST(TargaAgainstPil, LoadingResolvesResourceFolders) {
    testing_support::TempDir older(L"older"), newer(L"newer");
    ASSERT_EQ(tolvo_test::write_pil_targa_files(older), "");
    // This file shares its name with a good picture in the older folder but holds plain text.
    testing_support::writeFileBytes(newer / L"24_raw_top.tga", "not a picture");
    const std::string reference = testing_support::readFileBytes(older / L"24_raw_top.rgba").substr(4);

    add_resource_path(testing_support::utf8(older.path()));
    image_t image;
    load_image(image, "24_raw_top.tga");
    EXPECT_TRUE(tolvo_test::rgba_rows(image, true) == reference);

    add_resource_path(testing_support::utf8(newer.path()));
    try {
        // The search goes by existence alone, so the text file is chosen and detection fails; the
        // load does not go back to the older folder.
        load_image(image, "24_raw_top.tga");
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "gil: image_io: format not detected");
    }
    // A name with backslashes, as eve texts written on Windows have them.
    const any_regular_t value = image_function(array_t(
        1, any_regular_t("..\\" + testing_support::utf8(older.path().filename()) + "\\32_rle_top.tga")));
    // Once its backslashes are turned, the name leaves a resource folder and comes back in by the
    // older folder's own name, so joining it to the older folder reaches the picture.
    ASSERT_NE(image_of(value), nullptr);
    EXPECT_TRUE(tolvo_test::rgba_rows(*image_of(value), true) ==
                testing_support::readFileBytes(older / L"32_rle_top.rgba").substr(4));

    // With the newer folder gone, the same name finds the picture again.
    remove_resource_path(testing_support::utf8(newer.path()));
    load_image(image, "24_raw_top.tga");
    EXPECT_TRUE(tolvo_test::rgba_rows(image, true) == reference);
    // The folder list outlives the test, so both folders are taken out, and the failing load then
    // confirms that the name is no longer found.
    remove_resource_path(testing_support::utf8(older.path()));
    try {
        load_image(image, "24_raw_top.tga");
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not locate resource \"24_raw_top.tga\" in any resource path.");
    }
}
