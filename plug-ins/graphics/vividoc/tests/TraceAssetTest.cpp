// A port's trace as an asset: the port holds the asset until it ends, which
// then holds every line traced; a port that cannot trace leaves no asset.
#include "ImageAssetsFixture.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace vividoc;
using namespace vividoc_testing;

using TraceAssets = ImageAssets;

typedef void(KIV_CALL* TraceWriteProc)(KIVContainer port, const char* text);
typedef void(KIV_CALL* TraceIndentProc)(KIVContainer port);

std::string fileText(const std::filesystem::path& file) {
    const auto bytes = testing_support::readFileBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(TraceAssets, TheTraceIsWrittenIntoTheAssetWhenThePortEnds) {
    const auto assets = manager();
    KIVContainer container = KIVHost_NewRecordingPort();
    CROVPort port(container, true);
    ASSERT_FALSE(port.empty());
    assets->TraceToAsset(port, TSString(L"page 1"), true, false);
    EXPECT_EQ(port.get(), container);
    const auto write =
        kivhost_testing::hostProcedure<TraceWriteProc>("ROVTracingPortInterface", "ROVTracingPort_WriteProc");
    const auto indent = kivhost_testing::hostProcedure<TraceIndentProc>("ROVTracingPortInterface",
                                                                        "ROVTracingPort_IndentProc");
    ASSERT_TRUE(write && indent);
    write(container, "page");
    indent(container);
    write(container, "item 7");
    const auto asset = folder_ / L"LIBRARY" / L"page 1.txt";
    EXPECT_TRUE(std::filesystem::exists(asset));
    std::string text(256, '\0');
    text.resize(KIVHost_TracingPortText(container, text.data(), text.size()));
    EXPECT_EQ(text, "page\n  item 7\n");
    port = CROVPort();
    EXPECT_EQ(fileText(asset), "trace details on, images off\npage\n  item 7\n");

    // A second trace of the same name is numbered like any asset; a port that
    // already traces takes no second stream and leaves no asset.
    KIVContainer other = KIVHost_NewRecordingPort();
    CROVPort traced(other, true);
    assets->TraceToAsset(traced, TSString(L"page 1"), false, true);
    assets->TraceToAsset(traced, TSString(L"page 1"), false, false);
    traced = CROVPort();
    EXPECT_EQ(fileText(folder_ / L"LIBRARY" / L"page 12.txt"), "trace details off, images on\n");
    EXPECT_FALSE(std::filesystem::exists(folder_ / L"LIBRARY" / L"page 13.txt"));

    CROVPort none;
    assets->TraceToAsset(none, TSString(L"none"), false, false);
    EXPECT_FALSE(std::filesystem::exists(folder_ / L"LIBRARY" / L"none.txt"));
}

}  // namespace
