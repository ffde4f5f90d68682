// Every plug-in the product ships, judged from outside by python3-pefile: the
// words of its version resource the host reads as the plug-in's mask, and
// what the library exports.
#include "harness/HostSession.h"
#include "support/HostTool.h"
#include "support/Python.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Prints the exports, then the version resource's mask and the word after it
// (the sixth and seventh u32 of type 119, ID 1).
const char* const kReadPlugInFile = R"(
import struct, sys, pefile
pe = pefile.PE(sys.argv[1])
for symbol in sorted(pe.DIRECTORY_ENTRY_EXPORT.symbols, key=lambda symbol: symbol.ordinal):
    print('export %s @%d' % (symbol.name.decode() if symbol.name else '-', symbol.ordinal))
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id != 119:
        continue
    for resource in kind.directory.entries:
        if resource.id != 1:
            continue
        entry = resource.directory.entries[0].data.struct
        data = pe.get_data(entry.OffsetToData, entry.Size)
        print('mask %d then %d' % struct.unpack_from('<II', data, 24))
)";

struct ShippedPlugIn {
    const wchar_t* file;
    std::uint32_t mask;
    // Vividoc's words are its saved-settings format, 8.4, which its schema
    // converts older workspaces to; the others carry 1 after the mask.
    std::uint32_t following;
    // The library's exports, in ordinal order; each ends with a line feed.
    const char* exports;
};

// The JVM finds Vividoc's progress and log callbacks by their exported names.
const ShippedPlugIn kShipped[] = {
    {L"Stratafold.dll", 2, 1, "export GetPlugIn @1\n"},
    {L"Modulary.dll", 2, 1, "export GetPlugIn @1\n"},
    {L"Cinegate.dll", 4, 1, "export GetPlugIn @1\n"},
    {L"Greetpane.dll", 8, 1, "export GetPlugIn @1\n"},
    {L"ScrivletLink.dll", 5, 1, "export GetPlugIn @1\n"},
    {L"Knobwell.dll", 4, 1, "export GetPlugIn @1\n"},
    {L"Vividoc.dll", 8, 4,
     "export GetPlugIn @1\n"
     "export _ZN5tolvo2bv3jni12ProgressGlue12End_CallbackEP7JNIEnv_P8_jobject@8 @2\n"
     "export _ZN5tolvo2bv3jni10LoggerGlue12Log_CallbackEP7JNIEnv_P8_jobjectS6_iP8_jstring@20 @3\n"
     "export _ZN5tolvo2bv3jni12ProgressGlue20PercentDone_CallbackEP7JNIEnv_P8_jobjecti@12 @4\n"
     "export _ZN5tolvo2bv3jni12ProgressGlue14Start_CallbackEP7JNIEnv_P8_jobject@8 @5\n"},
};

struct ReadPlugIn {
    std::string exports;
    std::string mask;
};

ReadPlugIn read(const ShippedPlugIn& plugIn) {
    const auto result = testing_support::runPython(
        kReadPlugInFile, {testing_support::hostPath(harness::HostSession::plugin(plugIn.file))});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const auto mask = result.output.find("mask ");
    if (mask == std::string::npos) return {result.output, ""};
    return {result.output.substr(0, mask), result.output.substr(mask)};
}

std::string nameOf(const ShippedPlugIn& plugIn) {
    const std::wstring name = plugIn.file;
    return std::string(name.begin(), name.end());
}

TEST(ShippedPlugInFiles, EachCarriesItsVersionMaskAndTheWordAfterIt) {
    for (const ShippedPlugIn& plugIn : kShipped) {
        SCOPED_TRACE(nameOf(plugIn));
        EXPECT_EQ(read(plugIn).mask,
                  "mask " + std::to_string(plugIn.mask) + " then " + std::to_string(plugIn.following) + "\n");
    }
}

// The host finds a plug-in by GetPlugIn alone; everything else it offers
// reaches the host through what GetPlugIn registers.
TEST(ShippedPlugInFiles, EachExportsWhatTheHostNeedsAndNothingElse) {
    for (const ShippedPlugIn& plugIn : kShipped) {
        SCOPED_TRACE(nameOf(plugIn));
        EXPECT_EQ(read(plugIn).exports, plugIn.exports);
    }
}

}  // namespace
