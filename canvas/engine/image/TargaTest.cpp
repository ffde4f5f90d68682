/*
 * Checks Targa reading and the choice of image formats on files built in memory. targa_file lays a
 * header before hand-written data, read_targa decodes the result, and rgba_rows flattens the image
 * so that it can be compared as one string. The failure helpers turn a thrown runtime_error into
 * its text, with an empty string for success, so refusals are compared by message. The last test
 * adds a format to the registry the process shares, so its check of undetected data has to come
 * before that registration.
 */
#include "canvas_image/ImageFormatRegistry.h"
#include "canvas_image/TargaT.h"
#include "testing/TargaBytes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

using namespace tolvo;
using tolvo_test::read_targa;
using tolvo_test::rgba_rows;
using tolvo_test::targa_file;

namespace {

// Appends one char at a time, so zero bytes stay in the string, where a plain literal would end at
// the first of them.
std::string bytes(std::initializer_list<unsigned> values) {
    std::string b;
    for (unsigned v : values) b += static_cast<char>(v);
    return b;
}

// An empty result means the read succeeded. Only std::runtime_error becomes text; another kind of
// exception escapes to the test.
std::string read_failure(const std::string& file) {
    try {
        read_targa(file);
        return {};
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

bool detected(const std::string& file) {
    std::stringbuf source(file, std::ios_base::in);
    return targa_t().detect(source);
}

}  // namespace

// Small files made byte by byte, each showing one rule of the format; the
// expected bytes are the image's rows from its first (the bottom of the picture).
TEST(TargaRead, HandMadeFilesReadAsTheFormatSays) {
    struct Case {
        const char* what;
        targa_file header;
        std::string data;
        std::string rows;
    };
    // The braces of the header convert to a targa_file: type, width, height, depth, descriptor
    // bits. Files store blue first, so 1, 2, 3 comes out as 3, 2, 1. Packet 0x83 is 131, and 131 -
    // 127 gives four copies; 0x81 gives two, which fill two rows of a picture one pixel wide. With
    // a two-byte identifier and two map entries of three bytes, pixels start at 18 + 2 + 6 = 26.
    // Type 3 is refused by detect, yet read takes it as plain pixels, since it compares the type
    // with run-length only.
    const Case cases[] = {
        {"24 bits become red, green, blue and an opaque alpha",
         {2, 2, 1, 24},
         bytes({1, 2, 3, 4, 5, 6}),
         bytes({3, 2, 1, 255, 6, 5, 4, 255})},
        {"32 bits keep their alpha", {2, 1, 1, 32}, bytes({1, 2, 3, 4}), bytes({3, 2, 1, 4})},
        {"a packet of 0x83 repeats its pixel four times",
         {10, 4, 1, 24},
         bytes({0x83, 7, 8, 9}),
         bytes({9, 8, 7, 255, 9, 8, 7, 255, 9, 8, 7, 255, 9, 8, 7, 255})},
        {"a packet of 0x02 carries three literal pixels",
         {10, 3, 1, 24},
         bytes({0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
         bytes({3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255})},
        {"packets run on across rows",
         {10, 1, 3, 32},
         bytes({0x81, 1, 2, 3, 4, 0x00, 5, 6, 7, 8}),
         bytes({3, 2, 1, 4, 3, 2, 1, 4, 7, 6, 5, 8})},
        {"bit 4 stores each row from its right",
         {2, 2, 2, 24, 0x10},
         bytes({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}),
         bytes({2, 2, 2, 255, 1, 1, 1, 255, 4, 4, 4, 255, 3, 3, 3, 255})},
        {"bit 5 puts the first row of the file at the top",
         {2, 1, 2, 24, 0x20},
         bytes({1, 1, 1, 2, 2, 2}),
         bytes({2, 2, 2, 255, 1, 1, 1, 255})},
        {"bits 4 and 5 together",
         {2, 2, 2, 24, 0x30},
         bytes({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}),
         bytes({4, 4, 4, 255, 3, 3, 3, 255, 2, 2, 2, 255, 1, 1, 1, 255})},
        {"an identifier of 5 bytes puts the first pixel at offset 23",
         targa_file(2, 1, 1, 24).with_identifier("ident"), bytes({1, 2, 3}), bytes({3, 2, 1, 255})},
        {"an unused colour map of two 24-bit entries is skipped",
         targa_file(2, 1, 1, 24).with_identifier("id").with_colour_map(2, 24),
         bytes({9, 9, 9, 8, 8, 8, 1, 2, 3}), bytes({3, 2, 1, 255})},
        {"an unused colour map of 15-bit entries takes two bytes each",
         targa_file(2, 1, 1, 24).with_colour_map(1, 15), bytes({9, 9, 1, 2, 3}), bytes({3, 2, 1, 255})},
        {"other image types read as uncompressed", {3, 1, 1, 24}, bytes({1, 2, 3}), bytes({3, 2, 1, 255})},
        {"an empty picture", {2, 0, 5, 24}, "", ""},
        {"bytes after the last pixel are left",
         {10, 1, 1, 24},
         bytes({0x80, 1, 2, 3, 0x80, 4, 5, 6}),
         bytes({3, 2, 1, 255})},
    };
    for (const Case& c : cases) {
        const std::string file = c.header.bytes(c.data);
        const image_t image = read_targa(file);
        // The size is compared as well as the bytes, because a 0 x 5 picture gives the same empty
        // string as other pictures without pixels.
        EXPECT_EQ(image.dimensions(), image_t::point_t(c.header.width, c.header.height)) << c.what;
        EXPECT_EQ(rgba_rows(image), c.rows) << c.what;
    }
}

// Only true-colour files of 24 or 32 bits are taken for Targa.
TEST(TargaRead, DetectionAcceptsTrueColourOnly) {
    // The accepted files end after the header, since detect judges by type and depth and does not
    // look for pixels.
    EXPECT_TRUE(detected(targa_file(2, 1, 1, 24).bytes("")));
    EXPECT_TRUE(detected(targa_file(10, 1, 1, 32).bytes("")));
    EXPECT_FALSE(detected(targa_file(2, 1, 1, 16).bytes(bytes({1, 2}))));
    EXPECT_FALSE(detected(targa_file(1, 1, 1, 24).bytes("")));
    EXPECT_FALSE(detected(targa_file(3, 1, 1, 8).bytes("")));
    // Seventeen bytes are one short of the header. The error raised on the way becomes false
    // inside detect, as it does for the empty file.
    EXPECT_FALSE(detected(targa_file(2, 1, 1, 24).bytes("").substr(0, 17)));
    EXPECT_FALSE(detected(""));
}

// Each refusal with its text; none writes beyond the image.
TEST(TargaRead, DamagedFilesFailWithTheirTexts) {
    struct Case {
        const char* what;
        std::string file;
        const char* expected;
    };
    // These strings are named because the table keeps bare c_str() pointers into them, so they
    // have to outlive cases.
    const std::string packet_past_end = "gil: image_io: targa: run-length packet runs past the last pixel";
    const std::string sizes = "gil: image_io: targa: image sizes exceed the file";
    // The sizes decide which check fires. Two run-length pixels need at least one packet of 4
    // bytes and 5 are there, so the size check passes and reading runs out later. Packet 0x82 asks
    // for 3 pixels where 2 remain, and 0x03 asks for 4 where 3 remain. Four plain pixels need 12
    // bytes, not 11. A million run-length pixels need 7813 packets of 4 bytes, far above 100. An
    // identifier of 200 bytes puts the pixels at offset 218, past the end, which leaves 0 bytes
    // available.
    const Case cases[] = {
        {"16 bits a pixel", targa_file(2, 1, 1, 16).bytes(bytes({1, 2})),
         "gil: image_io: targa: specific format not supported"},
        {"a header cut short", targa_file(2, 1, 1, 24).bytes("").substr(0, 10),
         "streambuf_swizzler_t read error"},
        {"pixels cut short of a run-length file", targa_file(10, 2, 1, 24).bytes(bytes({0x01, 1, 2, 3, 4})),
         "streambuf_swizzler_t read error"},
        {"a repeat past the last pixel", targa_file(10, 2, 1, 24).bytes(bytes({0x82, 1, 2, 3, 0, 0, 0, 0})),
         packet_past_end.c_str()},
        {"literals past the last pixel",
         targa_file(10, 2, 2, 24).bytes(bytes({0x00, 1, 2, 3, 0x03, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3})),
         packet_past_end.c_str()},
        {"more plain pixels than bytes",
         targa_file(2, 2, 2, 24).bytes(bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})), sizes.c_str()},
        {"the largest sizes over a few bytes", targa_file(2, 0xFFFF, 0xFFFF, 32).bytes(bytes({1, 2, 3, 4})),
         "gil: image_io: targa: image too large"},
        {"more run-length pixels than any packets could hold",
         targa_file(10, 1000, 1000, 24).bytes(std::string(100, '\x80')), sizes.c_str()},
        {"an identifier running past the end",
         targa_file(2, 1, 1, 24).with_identifier(std::string(200, 'i')).bytes("").substr(0, 100),
         sizes.c_str()},
        {"a colour map running past the end",
         targa_file(2, 1, 1, 24).with_colour_map(0xFFFF, 32).bytes(bytes({1, 2, 3})), sizes.c_str()},
    };
    // read_failure returns a std::string, so this compares characters and not pointers. A file
    // that was wrongly accepted shows up as an empty string.
    for (const Case& c : cases) EXPECT_EQ(read_failure(c.file), c.expected) << c.what;
}

TEST(TargaFormat, WritingIsNotSupported) {
    std::stringbuf target;
    try {
        targa_t().write(image_t(1, 1), target, dictionary_t());
        ADD_FAILURE() << "wrote";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "gil: image_io: targa: writing not supported");
    }
    // The refusal comes before any output, so the target holds no partial file.
    EXPECT_EQ(target.str(), "");
}

namespace {

// A format that takes every file and reads a 1 x 1 picture of its tag's colour.
struct accepting_format {
    // Tells registered instances apart, since it comes back as the first byte of the picture that
    // read makes.
    unsigned char red = 0;
    bool detect(std::streambuf&) { return true; }
    void read(image_t& image, std::streambuf&, const dictionary_t&) {
        image.recreate(1, 1);
        boost::gil::view(image)(0, 0) = boost::gil::rgba8_pixel_t(red, 0, 0, 255);
    }
    void write(const image_t&, std::streambuf&, const dictionary_t&) {}
};

// Looks the format up without reading a picture, so a non-empty result comes from the registry's
// choice.
std::string registry_failure(name_t tag, const std::string& data) {
    std::stringbuf source(data, std::ios_base::in);
    try {
        image_format(tag, source);
        return {};
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

}  // namespace

// Formats are asked in registration order, Targa first; a tag names one.
TEST(TargaFormat, RegistryChoosesByTagOrByDetection) {
    // This has to run before the accepting format is registered below, which would take this data
    // as well.
    EXPECT_EQ(registry_failure(name_t(), "not a picture"), "gil: image_io: format not detected");
    EXPECT_EQ(registry_failure(name_t("gif"), ""), "gil: image_io: format not found");
    // Empty data fails Targa's detect, so success here shows that a tag selects its format without
    // asking detect.
    EXPECT_EQ(registry_failure(name_t("targa"), ""), "");
    try {
        register_image_format(name_t(), poly<image_format_t>(accepting_format{1}));
        ADD_FAILURE() << "registered";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "gil: image_io: Illegal tag name");
    }

    // A later format that takes everything serves what Targa does not take.
    register_image_format(name_t("anything"), poly<image_format_t>(accepting_format{77}));
    const std::string file = targa_file(2, 1, 1, 24).bytes(bytes({1, 2, 3}));
    std::stringbuf targa(file, std::ios_base::in), other("xyz", std::ios_base::in);
    image_t image;
    // Both registered formats would accept this file, and Targa wins by coming first. Its detect
    // has already consumed the header from the same buffer, which is harmless because read seeks
    // back to 0.
    image_format(name_t(), targa).read(image, targa, dictionary_t());
    EXPECT_EQ(rgba_rows(image), bytes({3, 2, 1, 255}));
    // Three bytes are too few for a Targa header, so the choice falls to the added format and its
    // red of 77. The image still holds the earlier picture until read recreates it.
    image_format(name_t(), other).read(image, other, dictionary_t());
    EXPECT_EQ(rgba_rows(image), bytes({77, 0, 0, 255}));
    EXPECT_EQ(registry_failure(name_t("anything"), ""), "");
}
