// `brivane tsimport`: writes a small legacy publication with the generator of
// legacy documents and imports it through the reader module beside brivane,
// printing the dump; the demo's import job.
#include "CommandRegistry.h"
#include "marvosa/host/ImportError.h"
#include "marvosa/host/ImportRunner.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <windows.h>
#include <objbase.h>

#include <ostream>
#include <string>

namespace brivane {
namespace {

constexpr int kImported = 0;
constexpr int kFailed = 1;

const char* const kUsage = "(no arguments: writes a small legacy publication and imports it through "
                           "TessarineReader.mvrd)";

// Facing A4 pages with a section title, shown in millimetres.
const char* const kSample = R"(
layout 7J
publication
set leftPage.x0 -11906
set leftPage.y0 -8419
set leftPage.y1 8419
set rightPage.x1 11906
set rightPage.y0 -8419
set rightPage.y1 8419
set sectionText "Demo"
set horizontalUnits 6
)";

std::filesystem::path readerModule() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / L"TessarineReader.mvrd";
}

int importSample(CommandContext& context) {
    const std::filesystem::path document = context.outputFolder / "sample.q65";
    try {
        tsfixture::writeFixture(tsfixture::parseFixture(kSample), document);
    } catch (const tsfixture::FixtureError& error) {
        context.out << "brivane tsimport: the sample cannot be written: " << error.what() << "\n";
        return kFailed;
    }
    context.out << "  wrote " << pathText(document) << "\n";
    mvhost::ImportOptions options;
    options.module = readerModule();
    options.document = document;
    try {
        context.out << mvhost::runImport(options);
    } catch (const mvhost::ImportError& failure) {
        context.out << "brivane tsimport: " << failure.what() << "\n";
        return kFailed;
    }
    return kImported;
}

int runLegacyImport(CommandContext& context) {
    if (!context.arguments.empty()) {
        context.out << "usage: brivane tsimport " << kUsage << "\n";
        return kFailed;
    }
    CoInitialize(nullptr);
    const int status = importSample(context);
    CoUninitialize();
    return status;
}

const RegisterCommand registration({"tsimport", kUsage, true, runLegacyImport});

}  // namespace
}  // namespace brivane
