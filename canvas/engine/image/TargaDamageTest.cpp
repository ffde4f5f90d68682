#include "canvas_image/ImageFormatRegistry.h"
#include "support/FileBytes.h"
#include "support/TestDepth.h"
#include "testing/PilTargaFiles.h"
#include "testing/TargaBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

// The largest single allocation since the last reset, to show that no header
// makes the reader ask for more memory than its file could fill.
std::size_t largest_allocation = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (size > largest_allocation) largest_allocation = size;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

// The texts a load may end with.
const std::set<std::string>& orderly_failures() {
    static const std::set<std::string> texts = {
        "gil: image_io: format not detected",
        "gil: image_io: targa: specific format not supported",
        "streambuf_swizzler_t read error",
        "gil: image_io: targa: run-length packet runs past the last pixel",
        "gil: image_io: targa: image sizes exceed the file",
        "gil: image_io: targa: image too large",
    };
    return texts;
}

struct scan_tally {
    int loaded = 0;
    int refused = 0;
    std::size_t largest_allocation = 0;
};

// Loads the bytes as a file is loaded: the format by detection, then its read.
// A picture read must be one the file could hold: at most 128 pixels of four
// bytes for each run-length packet of four bytes or more.
void load_damaged(const std::string& file, const std::string& what, scan_tally& tally) {
    std::stringbuf source(file, std::ios_base::in);
    largest_allocation = 0;
    const std::size_t most_memory = file.size() * 128 + 4096;
    try {
        image_t image;
        image_format(name_t(), source).read(image, source, dictionary_t());
        const std::uint64_t pixels = std::uint64_t(image.width()) * std::uint64_t(image.height());
        EXPECT_LE(pixels, std::uint64_t(file.size()) * 32) << what;
        ++tally.loaded;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(orderly_failures().count(e.what()), 1u) << what << ": " << e.what();
        ++tally.refused;
    }
    EXPECT_LE(largest_allocation, most_memory) << what;
    tally.largest_allocation = std::max(tally.largest_allocation, largest_allocation);
}

std::vector<std::string> damaged_copies(const std::string& file, std::mt19937& random) {
    std::vector<std::string> copies;
    // Cut short at every length in the header and packets, then every few bytes.
    for (std::size_t n = 0; n < file.size(); n += n < 96 ? 1 : 5) copies.push_back(file.substr(0, n));
    // Every header byte set to values that change its meaning.
    for (std::size_t at = 0; at != 18 && at < file.size(); ++at) {
        const auto original = static_cast<unsigned char>(file[at]);
        for (unsigned value :
             {0x00u, 0xFFu, original ^ 0x01u, original ^ 0x80u, original ^ 0x10u, original ^ 0x20u}) {
            std::string copy = file;
            copy[at] = static_cast<char>(value);
            copies.push_back(copy);
        }
    }
    // Bytes among the pixels and packets.
    const int kFlippedCopies = testing_support::testDepth(150, 1500);
    for (int i = 0; i != kFlippedCopies && file.size() > 18; ++i) {
        std::string copy = file;
        for (int flips = 1 + static_cast<int>(random() % 3); flips-- != 0;)
            copy[18 + random() % (file.size() - 18)] = static_cast<char>(random());
        copies.push_back(copy);
    }
    // Sizes far beyond the data.
    for (unsigned width : {0x7FFFu, 0x8000u, 0xFFFFu}) {
        for (unsigned height : {1u, 0x100u, 0xFFFFu}) {
            std::string copy = file;
            copy[12] = static_cast<char>(width & 0xFF);
            copy[13] = static_cast<char>(width >> 8);
            copy[14] = static_cast<char>(height & 0xFF);
            copy[15] = static_cast<char>(height >> 8);
            copies.push_back(copy);
        }
    }
    return copies;
}

}  // namespace

// Damaged files end with a picture or one of the reader's errors: nothing
// crashes, hangs, or sizes an image the file could not hold.
TEST(TargaDamage, DamagedFilesLoadOrFailInOrder) {
    testing_support::TempDir folder(L"damage");
    ASSERT_EQ(tolvo_test::write_pil_targa_files(folder), "");
    std::vector<std::string> files;
    for (const std::string& name : tolvo_test::pil_targa_names())
        files.push_back(
            testing_support::readFileBytes(folder / (std::wstring(name.begin(), name.end()) + L".tga")));
    const auto small = tolvo_test::targa_file(10, 4, 2, 24, 0x30).with_identifier("id");
    files.push_back(small.bytes(
        std::string("\x83\x01\x02\x03\x02\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x80\x0D\x0E\x0F", 18)));

    std::mt19937 random(1234);
    scan_tally tally;
    for (std::size_t f = 0; f != files.size(); ++f) {
        const std::vector<std::string> copies = damaged_copies(files[f], random);
        for (std::size_t c = 0; c != copies.size(); ++c)
            load_damaged(copies[c], "file " + std::to_string(f) + ", copy " + std::to_string(c), tally);
    }
    EXPECT_GT(tally.loaded, 100);
    EXPECT_GT(tally.refused, 100);
    // The watch saw the pictures themselves: 300 x 2 pixels is the largest.
    EXPECT_GE(tally.largest_allocation, 300u * 2u * 4u);
}
