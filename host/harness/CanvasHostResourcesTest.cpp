// The raw data a plug-in carries for the canvas, by name: what the host's
// resource provider answers, and what hostres and python3-pefile find in the file.
#include "harness/CanvasHost.h"
#include "harness/HostSession.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

using harness::CanvasHost;
using harness::HostSession;
using tolvo::tamsel_canvas::resource_bytes_t;

namespace {

constexpr std::uint32_t kSamplePlugin = 0xFE0001;

// Reads the file from the source tree, so the tests compare the built plug-in's data with the
// bytes it was made from.
std::string sampleFile(const std::string& name) {
    return testing_support::readFileBytes(std::filesystem::u8path(testing_support::projectSourceDir()) /
                                          "plug-ins/shell/tests/sample/resources/canvas" / name);
}

// Built from the whole range, so zero bytes inside a picture are compared too and do not end the
// text.
std::string asText(const resource_bytes_t& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(CanvasHostResources, TheProviderAnswersRawDataByNameAndNothingForAnUnknownName) {
    HostSession session{{HostSession::plugin(L"SampleShell.dll")}};
    // Declared after the session because its constructor throws unless the host is running, and so
    // that it is destroyed first.
    CanvasHost canvas(session);
    const CanvasHost::Provider provider = canvas.ResourceProvider(kSamplePlugin);
    EXPECT_EQ(asText(provider.routine(tolvo::name_t("SamplePicture"), provider.data)),
              sampleFile("picture.png"));
    EXPECT_EQ(asText(provider.routine(tolvo::name_t("samplelayout"), provider.data)),
              sampleFile("layout.eve"))
        << "names match without case";
    EXPECT_EQ(asText(provider.routine(tolvo::name_t("SampleSheet"), provider.data)), sampleFile("sheet.adm"));
    // "596" is the resource type the provider reads, tried here as a name: it must not match by
    // type.
    for (const char* unknown : {"SampleMissing", "", "596"})
        EXPECT_EQ(provider.routine(tolvo::name_t(unknown), provider.data).size(), 0u) << unknown;
    // The name exists in the sample plug-in, so an empty answer here shows that the lookup is
    // bound to the provider's plug-in ID.
    const CanvasHost::Provider elsewhere = canvas.ResourceProvider(0xFE0999);
    EXPECT_EQ(elsewhere.routine(tolvo::name_t("SamplePicture"), elsewhere.data).size(), 0u);
    canvas.End();
    // Each answer above was a temporary freed at the end of its statement, so none still holds a
    // block when Stop checks.
    EXPECT_EQ(session.Stop(), "") << "the answers' blocks came back to Mortar";
}

// Reads the plug-in file with a separate tool and no running host, so a failure here points at the
// built file and not at the provider.
TEST(CanvasHostResources, HostresDecodePrintsTheNamedEntries) {
    const std::string hostres =
        "python3 " +
        testing_support::shellQuoted(testing_support::projectSourceDir() + "/tools/hostres/hostres.py");
    const auto result = testing_support::runHostTool(
        hostres + " --decode " + testing_support::hostPath(HostSession::plugin(L"SampleShell.dll")));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const auto& [name, file] :
         {std::pair{"SAMPLELAYOUT", "layout.eve"}, std::pair{"SAMPLEPICTURE", "picture.png"},
          std::pair{"SAMPLESHEET", "sheet.adm"}}) {
        // The names are expected in upper case, though the provider finds the same entries in
        // mixed case. A 12-byte layout would be listed as "raw 596 SAMPLELAYOUT (12 bytes)".
        const std::string line =
            "raw 596 " + std::string(name) + " (" + std::to_string(sampleFile(file).size()) + " bytes)\n";
        EXPECT_NE(result.output.find(line), std::string::npos) << line << result.output;
    }
}
