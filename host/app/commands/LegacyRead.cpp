// `brivane tsread`: opens a legacy document through the legacy file reader and
// prints what it serves; the sample (the demo, --sample) does so on a small
// document it writes first with the generator of legacy documents.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "DocumentDamage.h"
#include "marvosa/host/DocumentPath.h"
#include "tsdump/ReaderDump.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsreader/TSFileReader.h"

#include <windows.h>
#include <objbase.h>

#include <optional>
#include <ostream>
#include <string>

namespace brivane {
namespace {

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

// Called once no reader came back, so it only looks for the reason. Existence is tested first, so
// a missing file is never described as damaged. An empty result from compoundFileDamage leaves the
// general sentence alone; otherwise its text follows in brackets.
std::string whyNotRead(const std::filesystem::path& document) {
    if (!std::filesystem::exists(document)) return "it does not exist";
    const std::string damage = compoundFileDamage(document);
    const std::string unknown = "it is not a legacy document the reader knows";
    return damage.empty() ? unknown : unknown + " (" + damage + ")";
}

int readDocument(CommandContext& context, const std::filesystem::path& document) {
    // Opened by the name `import` gives the reader, so both take the same files.
    const std::optional<std::string> path = mvhost::AnsiDocumentPath(document);
    // A path with no ANSI form ends here, before the reader is asked. The existence test picks the
    // message, so a mistyped name is reported as missing and not as an encoding problem.
    if (!path)
        return failure(context,
                       cannotRead(document, std::filesystem::exists(document) ? mvhost::kNoAnsiDocumentPath
                                                                              : "it does not exist"));
    // A null reader means the document was refused. One that is returned must be closed, as
    // happens below, before the caller reaches CoUninitialize.
    ITSReader* reader = GetTSFileReader(path->c_str());
    if (!reader) return failure(context, cannotRead(document, whyNotRead(document)));
    // These notes go to the error stream, which keeps them out of the dump on standard output, and
    // they leave the status at kDone.
    for (const std::string& line : streamsLeftOut(document))
        context.err << "brivane tsread: " << line << "\n";
    context.out << tsdump::dumpReader(*reader, {true, {}});
    reader->Close();
    return kDone;
}

// Only a FixtureError becomes a message and a status; any other exception passes to the caller.
int writeSample(CommandContext& context, const std::filesystem::path& document) {
    try {
        tsfixture::writeFixture(tsfixture::parseFixture(kSample), document);
    } catch (const tsfixture::FixtureError& error) {
        return failure(context, cannotWrite(document, error.what()));
    }
    context.out << "  wrote " << pathText(document) << "\n";
    return kDone;
}

int runLegacyRead(CommandContext& context) {
    if (!context.sample && context.arguments.size() != 1)
        return usageError(context, context.arguments.empty() ? "no document to read" : "one document at a time");
    // The search starts and ends at position 0, so this is a prefix test: "--ipc" is refused,
    // "a--b.tsd" is taken as a document. The check above guarantees that front() exists here.
    if (!context.sample && context.arguments.front().rfind("--", 0) == 0)
        return usageError(context, "unknown option " + context.arguments.front());
    // COM starts only after the usage checks, so their early returns owe no CoUninitialize. From
    // here on the function keeps to one exit.
    CoInitialize(nullptr);
    int status = kDone;
    std::filesystem::path document;
    if (context.sample) {
        document = context.outputFolder / "sample.tsd";
        status = writeSample(context, document);
    } else {
        document = pathArgument(context.arguments.front());
    }
    // A sample that could not be written skips the read but still reaches CoUninitialize, and its
    // status is returned.
    if (status == kDone) status = readDocument(context, document);
    CoUninitialize();
    return status;
}

const RegisterCommand registration(
    {.name = "tsread",
     .usage = "<legacy document>",
     .inDemo = true,
     .run = runLegacyRead,
     .summary = "print the tables and records the legacy file reader serves from a document",
     .details = "Reads in this process through the legacy file reader alone and prints every table with its\n"
                "records: what the developer tool `tsread.exe FILE --records` prints. That tool (tools/tsread,\n"
                "built beside brivane.exe) also reads through the reader server (--ipc) or the recovery\n"
                "reader (--recovery); `brivane import` reads through the reader module. The sample writes a\n"
                "small document with the generator of legacy documents, then reads it."});

}  // namespace
}  // namespace brivane
