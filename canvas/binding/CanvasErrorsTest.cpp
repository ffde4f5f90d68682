/*
 * Pins down what callers can rely on in the canvas exceptions: the numbers of the codes, the exact
 * texts, the HRESULT made from a Win32 error, and copies that stand on their own. Most checks
 * throw through the real functions and look at the exception that arrives.
 */
#include "canvas_binding/CanvasErrors.h"

#include "support/ThrownCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

using namespace tolvo::tamsel_canvas;
using testing_support::thrownCode;

namespace {

// Returns a copy of the exception that was thrown. The last line is reached only if the call
// returns, and then fails the test with another exception type.
exception_t caught(int code) {
    try {
        throw_canvas_error(code);
    } catch (const exception_t& error) {
        return error;
    }
    throw std::logic_error("throw_canvas_error returned");
}

}  // namespace

TEST(CanvasErrorCodes, NumbersArePinned) {
    const std::pair<CanvasError, int> codes[] = {
        {CanvasError::ModelFailed, 1},         {CanvasError::PreconditionFailed, 3},
        {CanvasError::ThemedDrawingFailed, 4}, {CanvasError::TestException, 20},
        {CanvasError::AdamParseFailed, 101},   {CanvasError::ThemeParseFailed, 102},
        {CanvasError::Win32Failed, 1001},
    };
    for (const auto& [error, number] : codes) EXPECT_EQ(static_cast<int>(error), number);
}

TEST(ExceptionT, CanvasErrorTextEndsInEightUpperCaseHexDigits) {
    // Short codes are padded with zeros, 101 shows as 65 in hexadecimal, and -1 shows as its
    // unsigned form.
    const std::pair<int, const char*> cases[] = {
        {3, "tamsel-canvas error:00000003"},
        {101, "tamsel-canvas error:00000065"},
        {0xABCDEF, "tamsel-canvas error:00ABCDEF"},
        {-1, "tamsel-canvas error:FFFFFFFF"},
    };
    for (const auto& [code, text] : cases) {
        const exception_t error = caught(code);
        EXPECT_STREQ(error.what(), text);
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(error.hresult(), 0);
        // The error pointer carries the code itself as its value.
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(error.get_error()), code);
    }
}

TEST(ExceptionT, Win32ErrorCarriesItsHresult) {
    // 0x12345 loses its upper bits in the HRESULT, while the text keeps the whole number, 74565.
    const struct {
        unsigned long error;
        std::int32_t hresult;
        const char* text;
    } cases[] = {
        {5, std::int32_t(0x80070005), "tamsel-canvas win32-error:5"},
        {0x12345, std::int32_t(0x80072345), "tamsel-canvas win32-error:74565"},
        {0, 0, "tamsel-canvas win32-error:0"},
    };
    for (const auto& c : cases) {
        try {
            throw_canvas_win32_error(c.error);
        } catch (const exception_t& error) {
            EXPECT_EQ(error.code(), 1001);
            EXPECT_EQ(error.hresult(), c.hresult);
            EXPECT_STREQ(error.what(), c.text);
            // Skips the failure below, which is reached only when nothing was thrown.
            continue;
        }
        ADD_FAILURE() << "no exception for " << c.error;
    }
}

TEST(ExceptionT, CopiesOwnTheirRecord) {
    auto* copy = new exception_t(caught(101));
    exception_t assigned = caught(3);
    assigned = *copy;
    // The source is destroyed before the assigned copy is read, so a record shared between the two
    // would show up here.
    delete copy;
    EXPECT_EQ(assigned.code(), 101);
    EXPECT_STREQ(assigned.what(), "tamsel-canvas error:00000065");
    const std::runtime_error& base = assigned;
    EXPECT_STREQ(base.what(), "tamsel-canvas error:00000065");
}

TEST(ExceptionT, CanvasRequireThrowsPreconditionFailedOnlyWhenFalse) {
    EXPECT_EQ(thrownCode<exception_t>([] { canvas_require(true); }), std::nullopt);
    EXPECT_EQ(thrownCode<exception_t>([] { canvas_require(false); }), 3);
}
