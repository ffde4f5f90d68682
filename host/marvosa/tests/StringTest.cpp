/*
 * Checks the bounded copy, the framework string and the pointer class that owns such a string.
 * Strings carry a length, a script and a null state, so the tests use embedded zero bytes and null
 * sources, where plain C string handling would give other answers. The pointer tests count live
 * blocks to show that assignment copies the string and deletes the one it replaces.
 */
#include "marvosa/MVFormat.h"
#include "marvosa/MVString.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Strlcpy, CopiesAtMostSizeMinusOneAndAnswersTheSourceLength) {
    struct Case {
        std::size_t size;
        std::string written;  // up to and including the zero byte
    };
    // Size 11 writes "q65" and its zero byte, size 1 only the zero byte, and size 0 nothing. The
    // '#' filling shows where writing stopped: for size 11 ext[4] is still '#', for size 0 ext[0]
    // is.
    for (const Case& c : {Case{11, std::string("q65\0", 4)}, Case{1, std::string("\0", 1)}, Case{0, ""}}) {
        char ext[12];
        std::fill(std::begin(ext), std::end(ext), '#');
        EXPECT_EQ(MVStrlcpy(ext, "q65", c.size), 3u) << c.size;
        EXPECT_EQ(std::string(ext, c.written.size()), c.written) << c.size;
        EXPECT_EQ(ext[c.written.size()], '#') << "wrote past the zero byte with size " << c.size;
    }
    char ext[4];
    // Four bytes hold "lon" and the zero byte. The answer is still the full length 11, so an
    // answer not below the size tells a caller that the text was cut.
    EXPECT_EQ(MVStrlcpy(ext, "longer text", sizeof ext), 11u);
    EXPECT_STREQ(ext, "lon");
    EXPECT_EQ(MVStrlcpy(ext, nullptr, sizeof ext), 0u);
    EXPECT_STREQ(ext, "");
    EXPECT_EQ(MVStrlcpy(nullptr, "q65", 11), 3u);
}

TEST(FrameworkString, NullAndEmptyStringsDiffer) {
    const CMVString null;
    const CMVString fromNull(nullptr, 32);
    const CMVString empty("", 32);
    EXPECT_TRUE(null.IsNull());
    EXPECT_TRUE(fromNull.IsNull());
    EXPECT_FALSE(empty.IsNull());
    for (const CMVString* s : {&null, &fromNull, &empty}) {
        EXPECT_STREQ(s->GrabCString(), "");
        EXPECT_EQ(s->Length(), 0u);
    }
}

TEST(FrameworkString, EqualityComparesBytesAndIgnoresTheScript) {
    EXPECT_TRUE(CMVString("Black", 32) == CMVString("Black", 0));
    EXPECT_FALSE(CMVString("Black", 32) == CMVString("black", 32));
    EXPECT_FALSE(CMVString("Black", 32) == CMVString("Blac", 32));
    // The explicit length 3 keeps the byte after the zero, the only one that differs in the next
    // line.
    EXPECT_TRUE(CMVString("a\0b", 3, 0) == CMVString("a\0b", 3, 32));
    EXPECT_FALSE(CMVString("a\0b", 3, 0) == CMVString("a\0c", 3, 0));
    EXPECT_EQ(CMVString("abc", 0).Compare(CMVString("abd", 0)), -1);
    EXPECT_EQ(CMVString("abc", 0).Compare(CMVString("ab", 0)), 1);
    EXPECT_EQ(CMVString("\x96", 0).Compare(CMVString("a", 0)), 1);  // bytes compare unsigned
}

TEST(FrameworkString, AssignAndAppendKeepBytesAndScript) {
    CMVString text("TOC ", 0);
    text.Append(CMVString("Head\0ing", 8, 32));
    EXPECT_EQ(std::string(text.GrabCString(), text.Length()), std::string("TOC Head\0ing", 12));
    // Appending keeps the target's script 0, although the appended text has 32; assignment below
    // takes over the script.
    EXPECT_EQ(text.GetScript(), 0);

    // Assigning through the base reference must still replace the bytes and script of the derived
    // object.
    IMVString& base = text;
    base = CMVString("Other", 32);
    EXPECT_STREQ(text.GrabCString(), "Other");
    EXPECT_EQ(text.GetScript(), 32);
    base = base;
    EXPECT_STREQ(text.GrabCString(), "Other");
}

TEST(StringPointer, AssignmentsCopyDeeplyAndDeleteTheOldString) {
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    {
        IMVStringPtr first(new CMVString("Mincho", 32));
        IMVStringPtr second(new CMVString("Gothic", 32));
        // One block for each string; the pointer objects themselves are on the stack.
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks + 2);

        second = first;
        EXPECT_NE(second.GetPtr(), first.GetPtr());
        EXPECT_TRUE(second == first);
        EXPECT_EQ(second->GetScript(), 32);
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks + 2);

        CMVString kana("Kana", 0);
        second = &kana;
        EXPECT_NE(second.GetPtr(), &kana);
        EXPECT_STREQ(second->GrabCString(), "Kana");

        // The source is the string about to be replaced, so it must not be deleted before it has
        // been copied.
        second = second.GetPtr();  // from its own string
        EXPECT_STREQ(second->GrabCString(), "Kana");
        second = static_cast<IMVString*>(nullptr);
        EXPECT_EQ(second.GetPtr(), nullptr);
        // Only the string of `first` is left: `second` is null and `kana` is a local object.
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks + 1);

        IMVStringPtr copy(first);
        EXPECT_STREQ(copy->GrabCString(), "Mincho");
    }
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
}

}  // namespace
