// `brivane packager`: runs a script of packager calls through the scripting
// engine's stand-in, which loads HalvornPackager by name as the host would.
// The sample packages a small EPUB publication and reads the result back.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "StagedOutput.h"
#include "pkg/Package.h"
#include "samples/SampleEpub.h"
#include "scripting/ExtensionLibrary.h"
#include "scripting/ScriptParser.h"
#include "scripting/ScriptRunner.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace brivane {
namespace {

constexpr wchar_t kLibrary[] = L"HalvornPackager.dll";
constexpr char kMimetype[] = "application/epub+zip";
const char* const kEpubEntries[] = {"META-INF/container.xml", "EPUB/package.opf", "EPUB/page.xhtml"};

// What HalvornPackager answers a call made while no package is open.
constexpr std::int32_t kNoPackageOpen = 45;

// Ends a package the script left open unwritten, as the script's own
// EndPackageUpdate(p, false) would. The packager leaves a package that is open
// when its library is unloaded neither committed nor closed, and the package's
// staged copy beside its place would stay. True when one was open.
bool abandonOpenPackage(const scripting::ExtensionLibrary& library, const scripting::ScriptRunner& runner) {
    const scripting::ScriptValue* handle = runner.LastResult("CreatePackageFile");
    if (!handle) return false;
    std::vector<scripting::ScriptValue> arguments{*handle, scripting::ScriptValue::Boolean(false)};
    scripting::ScriptValue unused;
    return library.Call("EndPackageUpdate", arguments, unused) != kNoPackageOpen;
}

// Notes what a call that answered what the script expects did to the packages: the
// package a CreatePackageFile opened (its path as the script names it) and, once an
// EndPackageUpdate commits it, that it was written.
void notePackage(const scripting::ScriptStatement& call, std::string& open,
                 std::vector<std::string>& written) {
    if (call.expectedCode.value_or(0) != 0) return;
    const auto& arguments = call.arguments;
    if (call.function == "CreatePackageFile" && !arguments.empty())
        open = arguments.front().kind == scripting::ScriptLiteral::Kind::String ? arguments.front().text
                                                                                : "its package";
    const bool commits = arguments.size() == 2 &&
                         arguments[1].kind == scripting::ScriptLiteral::Kind::Boolean && arguments[1].boolean;
    if (call.function == "EndPackageUpdate" && commits) written.push_back(open);
}

// Runs the script's calls, each logged on standard output. False, with why on
// standard error, when a call did not answer what the script expects or the
// script ended with its package open; no package of the run stays open. A
// package the script committed before it failed is whole and stays, and the
// message names it.
bool runScript(const std::string& text, const CommandContext& context) {
    const std::vector<scripting::ScriptStatement> statements = scripting::ParseScript(text);
    const scripting::ExtensionLibrary library(kLibrary);
    std::ostringstream stopped;
    scripting::ScriptRunner runner(library, context.out, stopped);
    bool ran = true;
    std::string open;
    std::vector<std::string> written;
    try {
        // A call at a time, so that what was written before a failure is known.
        for (const scripting::ScriptStatement& call : statements) {
            ran = runner.Run({call});
            if (!ran) break;
            notePackage(call, open, written);
        }
    } catch (...) {
        abandonOpenPackage(library, runner);
        throw;
    }
    const bool leftOpen = abandonOpenPackage(library, runner);
    if (ran && !leftOpen) return true;
    std::string why = stopped.str();
    if (!why.empty() && why.back() == '\n') why.pop_back();
    if (leftOpen)
        why += ran ? "the script ended with its package still open: it was not written"
                   : "; the package it had open was not written";
    for (const std::string& package : written)
        why += "; " + package + " was written whole before the failure";
    failure(context, why);
    return false;
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(cannotRead(path, "it cannot be opened"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first local header must name "mimetype", stored, with the media type as
// its data, so that readers can recognise the package from its first bytes.
bool startsWithStoredMimetype(const std::filesystem::path& package, std::ostream& out) {
    const std::string bytes = readText(package);
    const std::string expected = std::string("mimetype") + kMimetype;
    if (bytes.size() < 30 + expected.size()) return false;
    const auto field16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const bool ok = bytes.compare(0, 4, "PK\x03\x04") == 0 && field16(8) == 0 && field16(26) == 8 &&
                    field16(28) == 0 && bytes.compare(30, expected.size(), expected) == 0;
    out << "  first entry: "
        << (ok ? "\"mimetype\", stored, \"application/epub+zip\"" : "NOT a stored mimetype") << "\n";
    return ok;
}

bool readsBack(const std::filesystem::path& path, std::ostream& out) {
    const auto package = pkg::zip::ZipPackageFactory::Instance().OpenPackage(pathText(path), pkg::kOpenIn);
    bool ok = package->GetMimetype() == kMimetype && package->GetConformanceStatus() == 0;
    for (const char* name : kEpubEntries) {
        const auto entry = package->GetFile(name, true);
        const bool stored = entry->GetCompressionMethod() == 0;
        out << "  " << name << ": " << entry->GetSize64() << " bytes, " << (stored ? "stored" : "deflated")
            << "\n";
        ok = ok && entry->GetSize64() > 0;
    }
    package->Close();
    return ok;
}

int runDemo(CommandContext& context) {
    const auto sources = context.outputFolder / "sources";
    const auto book = context.outputFolder / "book.epub";
    halvorn::samples::WriteSampleEpubSources(sources);
    const std::string script = halvorn::samples::SampleEpubScript(book, sources);
    std::ofstream(context.outputFolder / "book.script", std::ios::binary) << script;
    context.out << "  script " << pathText(context.outputFolder / "book.script") << ":\n";
    if (!runScript(script, context)) return 1;
    context.out << "  wrote " << pathText(book) << " (" << std::filesystem::file_size(book) << " bytes)\n";
    const bool firstEntryOk = startsWithStoredMimetype(book, context.out);
    const bool contentOk = readsBack(book, context.out);

    // Entry names come from scripts: one that climbs out of the package is refused.
    const auto refused = context.outputFolder / "refused.zip";
    const std::string hostile = "p = CreatePackageFile(\"" + pathText(refused) + "\", undefined)\n" +
                                "AddFileToPackage(p, \"" + pathText(sources / "page.xhtml") +
                                "\", \"..\\\\..\\\\outside.xhtml\", true) expect 52\n" +
                                "EndPackageUpdate(p, false)\n";
    context.out << "  an entry name that leaves the package, then the update abandoned:\n";
    bool refusedOk = runScript(hostile, context);
    if (std::filesystem::exists(refused)) {
        const bool looksLikePackage =
            pkg::zip::ZipPackageFactory::Instance().IsPackage(pathText(refused), nullptr, nullptr);
        context.out << "  left " << pathText(refused) << " (" << std::filesystem::file_size(refused)
                    << " bytes): " << (looksLikePackage ? "LOOKS LIKE A PACKAGE" : "not a package") << "\n";
        refusedOk = refusedOk && !looksLikePackage;
    }
    return firstEntryOk && contentOk && refusedOk ? 0 : 1;
}

int runPackager(CommandContext& context) {
    if (context.sample) return runDemo(context);
    const auto& arguments = context.arguments;
    if (arguments.empty()) return usageError(context, "no script to run");
    std::string script;
    if (arguments.front() == "-e") {
        if (arguments.size() == 1) return usageError(context, "-e needs at least one call");
        for (std::size_t i = 1; i < arguments.size(); ++i) script += arguments[i] + "\n";
    } else if (arguments.size() > 1) {
        return usageError(context, "one script file, or -e and calls");
    } else {
        const std::filesystem::path file = pathArgument(arguments.front());
        std::ifstream in(file, std::ios::binary);
        if (!in || std::filesystem::is_directory(file))
            return failure(context, cannotRead(file, std::filesystem::is_directory(file)
                                                         ? "it is a folder"
                                                         : systemReason(GetLastError())));
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }
    // A package the script makes over the script itself would end it.
    if (arguments.front() != "-e") {
        const std::filesystem::path file = pathArgument(arguments.front());
        for (const scripting::ScriptStatement& call : scripting::ParseScript(script)) {
            const bool namesPackage = call.function == "CreatePackageFile" && !call.arguments.empty() &&
                                      call.arguments.front().kind == scripting::ScriptLiteral::Kind::String;
            if (namesPackage && sameFile(pathArgument(call.arguments.front().text), file))
                return usageError(context, "line " + std::to_string(call.line) + " makes its package over the script " +
                                               pathText(file));
        }
    }
    return runScript(script, context) ? kDone : kFailed;
}

const RegisterCommand registration(
    {.name = "packager",
     .usage = "<script file> | -e <call>...",
     .inDemo = true,
     .run = runPackager,
     .summary = "run HalvornPackager's script calls (CreatePackageFile and the others)",
     .details =
         "  <script file>  one call a line, as the scripting engine takes them\n"
         "  -e <call>...   the calls on the command line, one an argument\n"
         "A call may end with \"expect N\", the package error it must answer. A script that fails, or\n"
         "ends with its package open, fails the command. A package still open when the script fails is\n"
         "not written; one the script committed before it failed is whole and stays, and the message\n"
         "names it. The sample writes a small EPUB publication's sources, packages them as book.epub\n"
         "and reads it back."});

}  // namespace
}  // namespace brivane
