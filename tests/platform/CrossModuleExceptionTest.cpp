/*
 * Checks that an exception and a dynamic_cast work on types whose code lives in another module.
 */
#include "PlatformShapes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CrossModule, ExceptionThrownInDllIsCaughtByClass) {
    try {
        failWithShapeError(17);
        FAIL() << "no exception";
    } catch (const ShapeError& error) {
        EXPECT_EQ(error.code(), 17);
        EXPECT_STREQ(error.what(), "shape failed");
    }
    // Matching the base class needs the thrown type's inheritance data to be usable here too.
    EXPECT_THROW(failWithShapeError(1), std::runtime_error);
}

TEST(CrossModule, DynamicCastOfObjectMadeInDll) {
    std::unique_ptr<Shape> shape(makeSquare(3));
    auto* square = dynamic_cast<Square*>(shape.get());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->side(), 3);
    EXPECT_EQ(shape->area(), 9);
}

}  // namespace
