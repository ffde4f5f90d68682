/*
 * Exercises small Windows helpers against the running system: error reporting, modifier keys,
 * colour conversion, and a module's resources and cursors. Tests that look at reports keep a
 * ScopedRecordingErrorManager alive, so each report lands in a list they can read, and they expect
 * the failing call to throw an int. The keyboard state is swapped for one scope and then restored;
 * the cursor chosen by a test is left in place.
 */
#include "canvas_utility/ColorToCOLORREF.h"
#include "canvas_utility/KeyState.h"
#include "canvas_utility/OS_ResourceManager.h"
#include "canvas_utility/UtilityError.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zelui::utility::UtilityError;

TEST(UtilityErrors, CodesAndTextsAreFixed) {
    const struct {
        UtilityError error;
        int code;
        const char* key;
    } cases[] = {
        {UtilityError::UnableToAccessResource, 20,
         "$$$/zel/utility/Error/ResourceUtils/UnableToAccessResource=Unable to access resource."},
        {UtilityError::InvalidTypeConversion, 21,
         "$$$/zel/utility/Error/InvalidTypeConversion=Invalid type conversion."},
        {UtilityError::InvalidMenuOperation, 22,
         "$$$/zel/utility/Error/MenuUtils/InvalidMenuOperation=Invalid menu operation."},
    };
    // The recorder must exist before the first report, because the checks below read what it
    // collected.
    core_testing::ScopedRecordingErrorManager errors;
    for (const auto& c : cases) {
        EXPECT_THROW(zelui::utility::reportUtilityError(c.error, true), int);
        ASSERT_FALSE(errors->reports.empty());
        EXPECT_EQ(errors->reports.back().code, c.code);
        EXPECT_EQ(errors->reports.back().category, 105);
        EXPECT_EQ(errors->reports.back().messageKey, c.key);
    }
}

// Sets the thread's keyboard state for the life of the scope.
class HeldKeys {
public:
    // Saves the current state before overwriting it, so the destructor has something to restore.
    // In each byte the high bit 0x80 means held down.
    HeldKeys(std::initializer_list<int> down, bool capsLock) {
        GetKeyboardState(saved_);
        BYTE state[256] = {};
        for (int key : down) state[key] = 0x80;
        // Caps Lock counts by its toggle, which is the low bit, not by being held.
        if (capsLock) state[VK_CAPITAL] = 0x01;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(saved_); }

private:
    BYTE saved_[256] = {};
};

TEST(KeyState, ModifiersComeFromTheKeyboardState) {
    const struct {
        std::initializer_list<int> down;
        bool capsLock;
        std::uint8_t modifiers;
    } cases[] = {
        {{}, false, 0},           {{VK_SHIFT}, false, 0x02}, {{VK_CONTROL}, false, 0x04},
        {{VK_MENU}, false, 0x10}, {{}, true, 0x08},          {{VK_SHIFT, VK_CONTROL, VK_MENU}, true, 0x1E},
    };
    for (const auto& c : cases) {
        // Built afresh for each case, so one case's keys are gone before the next begins. With all
        // keys set the expected value is 0x02 + 0x04 + 0x08 + 0x10 = 0x1E.
        HeldKeys held(c.down, c.capsLock);
        EXPECT_EQ(zelui::utility::GetModifierKeys(), c.modifiers);
    }
    HeldKeys held({'A'}, false);
    EXPECT_TRUE(zelui::utility::IsKeyDown('A'));
    EXPECT_FALSE(zelui::utility::IsKeyDown('B'));
}

TEST(ColorToCOLORREF, ChannelsRoundHalvesUpAndStayInRange) {
    const struct {
        zelui::drawbot::ColorRGBA color;
        COLORREF expected;
    } cases[] = {
        {{1, 0, 0, 1}, RGB(255, 0, 0)},
        {{0, 0.5f, 1, 0}, RGB(0, 128, 255)},
        {{0.2f, 0.4f, 0.6f, 1}, RGB(51, 102, 153)},
        {{1.5f, -0.5f, 0.0f, 1}, RGB(255, 0, 0)},
    };
    // 0.5 gives 127.5 and so 128, 0.2 gives 51, while 1.5 and -0.5 are held to 255 and 0.
    for (const auto& c : cases) EXPECT_EQ(zelui::utility::ColorToCOLORREF(c.color), c.expected);
}

class ModuleResources : public ::testing::Test {
protected:
    core_testing::ScopedRecordingErrorManager errors;
    // A null name yields the module of the running executable, so the test program itself must
    // carry the cursors.
    zelui::utility::OS_ResourceManager resources{GetModuleHandleW(nullptr)};
};

TEST_F(ModuleResources, TheModuleCarriesItsCursorsAsResources) {
    for (int id = 10; id <= 21; ++id) {
        EXPECT_TRUE(resources.HasResource(MAKEINTRESOURCEW(id), RT_GROUP_CURSOR)) << id;
        std::vector<std::uint8_t> bytes;
        resources.LoadResourceData(MAKEINTRESOURCEW(id), RT_GROUP_CURSOR, bytes);
        // A cursor directory of one 32 x 32 image.
        ASSERT_EQ(bytes.size(), 20u) << id;
        // The directory holds 16-bit little-endian fields: offset 2 is the type, 2 for cursors,
        // and offset 4 the number of images.
        EXPECT_EQ(bytes[2], 2);
        EXPECT_EQ(bytes[4], 1);
    }
    EXPECT_FALSE(resources.HasResource(MAKEINTRESOURCEW(7), RT_GROUP_CURSOR));
}

TEST_F(ModuleResources, MissingResourcesReportAndLeaveTheBytesAlone) {
    // Starts with content, so that a failed load which cleared or resized the vector would show.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_THROW(resources.LoadResourceData(L"NOSUCH", L"PNG", bytes), int);
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].code, static_cast<int>(UtilityError::UnableToAccessResource));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(ModuleResources, CursorsComeFromTheSystemOrTheModule) {
    // Same order as the ids 0 to 4 that SetCursor takes.
    const LPCWSTR system[] = {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_NO};
    for (int id = 0; id < 5; ++id) {
        resources.SetCursor(id);
        // LoadCursorW hands back the same shared handle for a cursor already loaded, so comparing
        // handles is enough.
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, system[id])) << id;
    }
    for (int id = 10; id <= 21; ++id) {
        resources.SetCursor(id);
        EXPECT_EQ(GetCursor(), LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id))) << id;
        EXPECT_NE(GetCursor(), nullptr);
    }
    // Ids the module lacks, and ids no resource can have, leave the cursor as it is.
    resources.SetCursor(12);
    HCURSOR before = GetCursor();
    // 7, 5 and 22 lie outside the ids the module carries; the others do not fit the 1 to 65535
    // range of a resource id.
    for (int id : {7, 5, 22, -1, 70000, 0x7FFFFFFF}) {
        resources.SetCursor(id);
        EXPECT_EQ(GetCursor(), before) << id;
    }
    // An unknown cursor id is ignored silently, unlike missing resource data, which is reported.
    EXPECT_TRUE(errors->reports.empty());
}

}  // namespace
