// `brivane import`: loads a reader module, imports a document through it the way the
// conversion framework does, and prints the converted document as the stable text of the dump.
// A document the module did not read fails the command (its dump still printed, for those who
// look into why); the dump file is written whole or not at all, never over the document.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "StagedOutput.h"
#include "marvosa/host/ImportError.h"
#include "marvosa/host/ImportRunner.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <fstream>
#include <ostream>

namespace brivane {
namespace {

std::filesystem::path defaultModule() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / L"TessarineReader.mvrd";
}

// Why the dump shows that the module did not read the document; empty when it did.
std::string whyNotRead(const std::string& dump) {
    if (dump.find("\nread: ") == std::string::npos)
        return dump.find("\ncan-read: 0\n") != std::string::npos
                   ? "the module answers that it cannot read it (can-read: 0; --force-read reads anyway)"
                   : "the module stopped before reading it (the dump says where)";
    if (dump.find(" out of Read\n") != std::string::npos) return "the module's Read failed (the dump says how)";
    return {};
}

int writeDump(const CommandContext& context, const std::filesystem::path& file, const std::string& dump) {
    StagedOutput output(file);
    std::string error = output.problem();
    if (error.empty()) {
        std::ofstream out(output.temporary(), std::ios::binary);
        if (out.write(dump.data(), static_cast<std::streamsize>(dump.size())).flush()) {
            out.close();
            if (output.commit(error)) return kDone;
        } else {
            error = cannotWrite(file, "the dump could not be written whole");
        }
    }
    return failure(context, error);
}

int runImportCommand(CommandContext& context) {
    if (context.arguments.empty()) return usageError(context, "no FILE to import");
    auto [options, error] = mvhost::parseImportOptions(context.arguments);
    if (!error.empty()) return usageError(context, error);
    if (options.module.empty()) options.module = defaultModule();
    if (options.out && (sameFile(*options.out, options.document) || sameFile(*options.out, options.module)))
        return usageError(context, "the dump's file " + pathText(*options.out) + " is an input");
    std::string dump;
    try {
        dump = mvhost::runImport(options);
    } catch (const mvhost::ImportError& refused) {
        if (refused.failure() != mvhost::ImportFailure::DocumentUnreadable) return failure(context, refused.what());
        return failure(context, cannotRead(options.document, std::filesystem::exists(options.document)
                                                                 ? "it cannot be opened"
                                                                 : "it does not exist"));
    }
    int status = kDone;
    if (options.out) {
        status = writeDump(context, *options.out, dump);
    } else {
        // The dump's bytes as they are, the same as in a file: no line ends turned into CR LF.
        context.out.flush();
        _setmode(_fileno(stdout), _O_BINARY);
        context.out << dump << std::flush;
    }
    if (const std::string why = whyNotRead(dump); !why.empty())
        return failure(context, "the module did not read " + pathText(options.document) + ": " + why);
    return status;
}

std::string optionLines() {
    const std::string usage = mvhost::kImportUsage;
    return usage.substr(usage.find('\n') + 1);
}

const RegisterCommand registration({.name = "import",
                                    .usage = "[options] FILE",
                                    .run = runImportCommand,
                                    .summary = "a document through a reader module, the dump printed",
                                    .details = optionLines() +
                                               "The dump's format: docs/legacy-import.md. A document the module "
                                               "does not read fails\nthe command; its dump is still printed."});

}  // namespace
}  // namespace brivane
