// `brivane tsimport`: writes a small legacy publication with the generator of
// legacy documents and imports it through the reader module beside brivane,
// printing the dump; then the kitchen sink, a publication that uses every
// table kind of the module, printing how many elements of each class it gave.
// The demo's import job; it has no other form than its sample (--sample).
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "marvosa/host/ImportError.h"
#include "marvosa/host/ImportRunner.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsmodule/ImportSampleText.h"
#include "tsmodule/KitchenSinkText.h"

#include <windows.h>
#include <objbase.h>

#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

namespace brivane {
namespace {

std::filesystem::path readerModule() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / L"TessarineReader.mvrd";
}

// Writes the described document into the output folder; false, having said
// why, when the description cannot be written.
bool writeDocument(CommandContext& context, const char* description, const std::filesystem::path& document) {
    try {
        tsfixture::writeFixture(tsfixture::parseFixture(description), document);
    } catch (const tsfixture::FixtureError& error) {
        failure(context, cannotWrite(document, error.what()));
        return false;
    }
    context.out << "  wrote " << pathText(document) << "\n";
    return true;
}

// The dump of an import of the document, or an empty text having said why
// there is none.
std::string importDocument(CommandContext& context, const std::filesystem::path& document) {
    mvhost::ImportOptions options;
    options.module = readerModule();
    options.document = document;
    try {
        return mvhost::runImport(options);
    } catch (const mvhost::ImportError& refused) {
        failure(context, refused.what());
        return {};
    }
}

// The elements of each class a dump shows, handed out ("#7 d2 Class#1") or
// carried by another ("+ Class#1"), each counted once.
std::map<std::string, size_t> elementsPerClass(const std::string& dump) {
    std::set<std::string> seen;
    std::map<std::string, size_t> counts;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        std::istringstream words(line.substr(start));
        std::string first, label;
        words >> first;
        if (first == "+")
            words >> label;
        else if (first.size() > 1 && first[0] == '#' && words >> label)
            words >> label;
        const size_t mark = label.find('#');
        if (mark == std::string::npos || mark == 0 || !seen.insert(label).second) continue;
        ++counts[label.substr(0, mark)];
    }
    return counts;
}

// The whole dump of the small sample; the kitchen sink's would run to
// thousands of lines, so only its trailer and its elements per class.
int importSamples(CommandContext& context) {
    const std::filesystem::path sample = context.outputFolder / "sample.q65";
    if (!writeDocument(context, importSampleDescription(), sample)) return kFailed;
    const std::string dump = importDocument(context, sample);
    if (dump.empty()) return kFailed;
    context.out << dump;

    const std::filesystem::path kitchen = context.outputFolder / "kitchen_sink.q65";
    if (!writeDocument(context, kitchenSinkDescription(), kitchen)) return kFailed;
    const std::string whole = importDocument(context, kitchen);
    if (whole.empty()) return kFailed;
    const std::map<std::string, size_t> counts = elementsPerClass(whole);
    size_t total = 0;
    for (const auto& [name, count] : counts) total += count;
    context.out << "kitchen sink: " << total << " elements of " << counts.size() << " classes\n";
    for (const auto& [name, count] : counts) context.out << "  " << name << " " << count << "\n";
    const size_t trailer = whole.find("\nend: ");
    if (trailer != std::string::npos) context.out << whole.substr(trailer + 1);
    const bool clean = whole.find("\nelements alive after unload: 0\n") != std::string::npos &&
                       whole.find("\nmemory blocks live after unload: 0\n") != std::string::npos;
    return clean && !counts.empty() ? kDone : kFailed;
}

int runLegacyImport(CommandContext& context) {
    if (!context.sample) return usageError(context, "it runs on its own samples only: brivane tsimport --sample [folder]");
    CoInitialize(nullptr);
    const int status = importSamples(context);
    CoUninitialize();
    return status;
}

// The demo ends with the kitchen-sink import.
const RegisterCommand registration(
    {.name = "tsimport",
     .usage = "--sample [folder]",
     .inDemo = true,
     .run = runLegacyImport,
     .closesDemo = true,
     .summary = "a generated legacy publication and the kitchen sink through the reader module",
     .details = "Writes a small legacy publication and the kitchen sink (every table kind of the module) into\n"
                "the new folder and imports them through TessarineReader.mvrd beside brivane.exe, printing\n"
                "the first dump whole and the kitchen sink's elements per class. For a document of your\n"
                "own, use brivane import."});

}  // namespace
}  // namespace brivane
