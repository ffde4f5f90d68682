// `brivane tsread`: opens a legacy document through the legacy file reader and
// prints what it serves; in the demo, does so on a small document it writes
// first with the generator of legacy documents.
#include "CommandRegistry.h"
#include "tsdump/ReaderDump.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsreader/TSFileReader.h"

#include <windows.h>
#include <objbase.h>

#include <ostream>
#include <string>
#include <system_error>

namespace brivane {
namespace {

constexpr int kRead = 0;
constexpr int kFailed = 1;

const char* const kUsage = "[FILE]  (prints the tables and records of a legacy document; no file: a sample "
                           "document, written first)";

// A publication, a list of stories and a text stream, in the canonical layout.
const char* const kSample = R"(
layout 7J
table 24 label=publication
record
u16 0 stories
text 16 32 "Demo publication"
table 26 label=stories
record count=2
u16 0 1
record rid=0x01020304
hex 0 AABB
table 13
bytes "Hello from a legacy document."
)";

int readDocument(CommandContext& context, const std::filesystem::path& document) {
    std::string path;
    try {
        path = document.string();
    } catch (const std::system_error&) {
        context.out << "brivane tsread: the path cannot be given in the system code page: "
                    << pathText(document) << "\n";
        return kFailed;
    }
    ITSReader* reader = GetTSFileReader(path.c_str());
    if (!reader) {
        context.out << "brivane tsread: " << pathText(document) << " cannot be read as a legacy document\n";
        return kFailed;
    }
    context.out << tsdump::dumpReader(*reader, {true, {}});
    reader->Close();
    return kRead;
}

int writeSample(CommandContext& context, const std::filesystem::path& document) {
    try {
        tsfixture::writeFixture(tsfixture::parseFixture(kSample), document);
    } catch (const tsfixture::FixtureError& error) {
        context.out << "brivane tsread: the sample cannot be written: " << error.what() << "\n";
        return kFailed;
    }
    context.out << "  wrote " << pathText(document) << "\n";
    return kRead;
}

int runLegacyRead(CommandContext& context) {
    if (context.arguments.size() > 1) {
        context.out << "usage: brivane tsread " << kUsage << "\n";
        return kFailed;
    }
    CoInitialize(nullptr);
    int status = kRead;
    std::filesystem::path document;
    if (context.arguments.empty()) {
        document = context.outputFolder / "sample.tsd";
        status = writeSample(context, document);
    } else {
        document = pathArgument(context.arguments.front());
    }
    if (status == kRead) status = readDocument(context, document);
    CoUninitialize();
    return status;
}

const RegisterCommand registration({"tsread", kUsage, true, runLegacyRead});

}  // namespace
}  // namespace brivane
