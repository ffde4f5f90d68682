/*
 * Checks the search order of the resource folders by giving two of them a file of the same name
 * but different content, so the text read back tells which folder won.
 */
#include "canvas_image/ResourcePath.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace tolvo;

namespace {

// The content of the file a name resolves to, or the error's text.
std::string resolved(const std::string& name) {
    // Turning the error into text lets one comparison cover both a found and a missing name.
    try {
        return testing_support::readFileBytes(std::filesystem::u8path(find_resource(name)));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

}  // namespace

// The newest folder holding the name wins; removing a folder takes out its
// newest entry only.
TEST(ResourcePath, NewestFolderWins) {
    testing_support::TempDir first(L"first"), second(L"second");
    testing_support::writeFileBytes(first / L"both.tga", "first");
    testing_support::writeFileBytes(second / L"both.tga", "second");
    testing_support::writeFileBytes(first / L"only first.tga", "only");
    const std::string a = testing_support::utf8(first.path()), b = testing_support::utf8(second.path());

    EXPECT_EQ(resolved("both.tga"), "Could not locate resource \"both.tga\" in any resource path.");
    add_resource_path(a);
    add_resource_path(b);
    EXPECT_EQ(resolved("both.tga"), "second");
    // The newer folder b lacks this name, so the search falls back to a.
    EXPECT_EQ(resolved("only first.tga"), "only");
    // The list is now a, b, a; removing a leaves a, b, and b wins again.
    add_resource_path(a);
    EXPECT_EQ(resolved("both.tga"), "first");
    remove_resource_path(a);
    EXPECT_EQ(resolved("both.tga"), "second");
    remove_resource_path(b);
    EXPECT_EQ(resolved("both.tga"), "first");
    remove_resource_path(a);
    // The last entry for a is already gone, so this removal must do nothing.
    remove_resource_path(a);
    EXPECT_EQ(resolved("only first.tga"),
              "Could not locate resource \"only first.tga\" in any resource path.");
}
