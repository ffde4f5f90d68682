/*
 * Loads a DLL and checks what can be reached in it: functions by ordinal, and strings and a dialog
 * from its resources.
 */
#include <windows.h>
#include <gtest/gtest.h>

namespace {

struct Library {
    HMODULE handle = LoadLibraryA("platform_ordinals.dll");
    ~Library() {
        if (handle) FreeLibrary(handle);
    }
};

TEST(OrdinalExports, BindByOrdinalOnly) {
    Library library;
    ASSERT_NE(library.handle, nullptr);
    using Add = int (*)(int, int);
    // MAKEINTRESOURCEA passes the ordinal in place of a name pointer. The cast must match the
    // export's real signature, as nothing checks it.
    auto add = reinterpret_cast<Add>(GetProcAddress(library.handle, MAKEINTRESOURCEA(7)));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(40, 2), 42);
    using Version = int (*)();
    auto version = reinterpret_cast<Version>(GetProcAddress(library.handle, MAKEINTRESOURCEA(9)));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), 0x0102);
    // NONAME exports have no name to bind by.
    EXPECT_EQ(GetProcAddress(library.handle, "PlatformAdd"), nullptr);
    // Ordinal 8 lies between the two used ones, so a gap must give null and not a neighbour.
    EXPECT_EQ(GetProcAddress(library.handle, MAKEINTRESOURCEA(8)), nullptr);
}

TEST(OrdinalExports, CompiledResourcesLoad) {
    Library library;
    ASSERT_NE(library.handle, nullptr);
    wchar_t text[64] = {};
    // The result is the length without the terminating null, 20 for this text; a missing string
    // gives 0, as with 103 below.
    EXPECT_EQ(LoadStringW(library.handle, 101, text, 64), 20);
    EXPECT_STREQ(text, L"Ordinal smoke string");
    ASSERT_GT(LoadStringW(library.handle, 102, text, 64), 0);
    EXPECT_STREQ(text, L"Zweite Zeichenkette \x00e4");
    EXPECT_EQ(LoadStringW(library.handle, 103, text, 64), 0);

    HRSRC dialog = FindResourceW(library.handle, MAKEINTRESOURCEW(200), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    ASSERT_NE(dialog, nullptr);
    // The pointer refers to the loaded module's own data, so it is valid only while library lives
    // and is not freed.
    auto* bytes = static_cast<const WORD*>(LockResource(LoadResource(library.handle, dialog)));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 1);       // DLGTEMPLATEEX version
    EXPECT_EQ(bytes[1], 0xFFFF);  // DLGTEMPLATEEX signature
}

}  // namespace
