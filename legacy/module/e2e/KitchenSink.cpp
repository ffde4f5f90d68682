/*
 * Turns a layout name into a document on disk and prepares its import. The layout's description
 * text goes through the fixture parser and writer, and the resulting path then feeds either the
 * import options or a reader opened in this process.
 */
#include "KitchenSink.h"

#include "support/FileBytes.h"
#include "support/SourceDir.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/TSReaderHolder.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationPass.h"

#include <objbase.h>

#include <sstream>
#include <stdexcept>

extern "C" MVReader* GetReader();

namespace kitchen_sink {

const std::vector<std::string>& layouts() {
    // Built once and kept until the program ends, so references into it stay valid.
    static const std::vector<std::string> all{"6E", "6J", "7E", "7J"};
    return all;
}

std::string description(const std::string& layout) {
    const std::filesystem::path file = std::filesystem::path(testing_support::projectSourceDir()) / "legacy" /
                                       "module" / "e2e" / ("kitchen_sink_" + layout + ".tsfx");
    if (!std::filesystem::exists(file)) throw std::runtime_error("no kitchen sink of layout " + layout);
    return testing_support::readFileBytes(file);
}

std::filesystem::path write(const std::filesystem::path& folder, const std::string& layout, bool swapped) {
    // The last word on the byte order holds, wherever the description puts it.
    return writeDescription(folder, description(layout) + (swapped ? "\norder swapped\n" : ""));
}

std::filesystem::path writeDescription(const std::filesystem::path& folder, const std::string& text) {
    // The name is fixed, so documents that must exist side by side need separate folders.
    const std::filesystem::path document = folder / L"kitchen_sink.q65";
    CoInitialize(nullptr);
    tsfixture::writeFixture(tsfixture::parseFixture(text), document);
    CoUninitialize();
    return document;
}

mvhost::ImportOptions importOf(const std::filesystem::path& document) {
    mvhost::ImportOptions options;
    options.getReader = GetReader;
    options.moduleName = "TessarineReader.mvrd";
    options.document = document;
    return options;
}

ITSReader* openInProcess(const char* path) {
    ITSReader* local = GetTSFileReader(path);
    // A failed open is passed on as null instead of being wrapped.
    return local ? create_recovery_reader(TSReaderHolder(local)) : nullptr;
}

// Matches part anywhere in a line, so an empty part drops every line. Kept lines all end in a
// newline, even a last one that had none.
std::string withoutLines(const std::string& dump, const std::string& part) {
    std::istringstream lines(dump);
    std::string kept, line;
    while (std::getline(lines, line))
        if (line.find(part) == std::string::npos) kept += line + "\n";
    return kept;
}

}  // namespace kitchen_sink
