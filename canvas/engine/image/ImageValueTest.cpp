/*
 * Checks that a value holding an image behaves as its owner: copies are deep, moves and swaps pass
 * the same image on, and assignment reuses the target's image when sizes agree. The tests compare
 * the addresses given by image_of to tell a copied image from one handed over, and compare whole
 * values to check the pixels.
 */
#include "canvas_image/ImageValue.h"

#include "testing/TargaBytes.h"

#include <gtest/gtest.h>

#include <utility>

using namespace tolvo;

namespace {

// Each pixel holds its own x and y, so misplaced pixels show up in a comparison, while the seed
// sets whole images apart.
image_t filled(std::ptrdiff_t width, std::ptrdiff_t height, unsigned char seed) {
    image_t image(width, height);
    const auto view = boost::gil::view(image);
    for (std::ptrdiff_t y = 0; y != height; ++y)
        for (std::ptrdiff_t x = 0; x != width; ++x)
            view(x, y) = boost::gil::rgba8_pixel_t(seed, static_cast<unsigned char>(x),
                                                   static_cast<unsigned char>(y), 200);
    return image;
}

}  // namespace

// A copy owns pixels of its own, and equality looks at sizes and bytes.
TEST(ImageValue, CopiesOwnTheirPixels) {
    const any_regular_t original = image_value(filled(3, 2, 7));
    any_regular_t copy = original;
    ASSERT_NE(image_of(copy), image_of(original));
    EXPECT_EQ(copy, original);

    // One alpha byte goes from 200 to 199, which is enough to make the values unequal and shows
    // that the original kept its own pixels.
    boost::gil::view(const_cast<image_t&>(*image_of(copy)))(2, 1)[3] = 199;
    EXPECT_NE(copy, original);
    EXPECT_EQ(image_value(filled(3, 2, 7)), original);
    // Both images have six pixels, so the differing dimensions must decide.
    EXPECT_NE(image_value(filled(2, 3, 7)), original);
    EXPECT_NE(image_value(image_t()), original);
    // These values hold two separate images of no pixels, not null pointers, so they are equal by
    // size.
    EXPECT_EQ(image_value(image_t()), image_value(image_t()));
    EXPECT_TRUE(original.is_type<image_t*>());
}

// Moving hands the image over; the source keeps none.
TEST(ImageValue, MovesTakeTheImageOver) {
    any_regular_t source = image_value(filled(2, 2, 1));
    const image_t* image = image_of(source);
    any_regular_t target(std::move(source));
    EXPECT_EQ(image_of(target), image);
    EXPECT_EQ(image_of(source), nullptr);

    any_regular_t other = image_value(filled(1, 1, 9));
    other = std::move(target);
    EXPECT_EQ(image_of(other), image);
}

// Assigning an image of the same size copies the pixels into the image in
// place; another size gets a new image.
TEST(ImageValue, AssignmentCopiesInPlaceWhenSizesAgree) {
    any_regular_t target = image_value(filled(3, 2, 1));
    const image_t* before = image_of(target);
    const any_regular_t same_size = image_value(filled(3, 2, 5));
    // Calling through the table reaches the image's own assign directly; it expects both sides to
    // hold images.
    target.vtable()->assign(target, same_size);
    EXPECT_EQ(image_of(target), before);
    EXPECT_EQ(target, same_size);

    const any_regular_t other_size = image_value(filled(4, 4, 5));
    target.vtable()->assign(target, other_size);
    EXPECT_EQ(target, other_size);
    EXPECT_NE(image_of(target), image_of(other_size));
}

TEST(ImageValue, SwapExchangesImages) {
    any_regular_t a = image_value(filled(1, 1, 1));
    any_regular_t b = image_value(filled(2, 2, 2));
    const image_t* first = image_of(a);
    const image_t* second = image_of(b);
    a.swap(b);
    EXPECT_EQ(image_of(a), second);
    EXPECT_EQ(image_of(b), first);
    // After the first swap a holds the second image; here it trades places with a number, so
    // values of different types must swap too.
    any_regular_t number(1.0);
    number.swap(a);
    EXPECT_EQ(image_of(number), second);
    EXPECT_EQ(a, any_regular_t(1.0));
}
