#include "pkg/PackageException.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pkg {
namespace {

TEST(PackageException, CodesCarryTheirFixedTexts) {
    struct Case {
        int32_t code;
        const char* text;
    };
    const Case cases[] = {
        {0, "PKGLIB SAMPLE ERROR MESSAGE: NONE"},
        {3, "PKGLIB SAMPLE ERROR MESSAGE: Bad CDH signature"},
        {22, "PKGLIB SAMPLE ERROR MESSAGE: Client Error Bad Argument"},
        {47, "PKGLIB SAMPLE ERROR MESSAGE: Missing mimetype file"},
        {48, "PKGLIB SAMPLE ERROR MESSAGE: UNKNOWN Error Code"},
        {-1, "PKGLIB SAMPLE ERROR MESSAGE: UNKNOWN Error Code"},
        {1000, "PKGLIB SAMPLE ERROR MESSAGE: UNKNOWN Error Code"},
    };
    for (const Case& c : cases) {
        const PackageException error(c.code);
        EXPECT_STREQ(error.what(), c.text) << c.code;
        EXPECT_EQ(error.GetCode(), c.code);
    }
}

TEST(PackageException, MessageFormHasCode48AndItsOwnText) {
    static const char kText[] = "No space left on device";
    const PackageException error(kText);
    EXPECT_STREQ(error.what(), kText);
    EXPECT_EQ(error.GetCode(), 48);
    const PackageException copy = error;
    EXPECT_STREQ(copy.what(), kText);
}

TEST(PackageException, IOErrorCaughtAsPackageErrorKeepsCodeAndText) {
    try {
        ThrowIOError(PackageError::BadLocalSignature);
        FAIL();
    } catch (const PackageException& error) {
        EXPECT_EQ(error.GetCode(), 8);
        EXPECT_STREQ(error.what(), "PKGLIB SAMPLE ERROR MESSAGE: Bad LFH signature");
        EXPECT_NE(dynamic_cast<const PackageIOException*>(&error), nullptr);
    }
}

}  // namespace
}  // namespace pkg
