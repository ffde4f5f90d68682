// `brivane import`: loads a reader module, imports a document through it the way the
// conversion framework does, and prints the converted document as the stable text of the dump.
#include "CommandRegistry.h"
#include "marvosa/host/ImportError.h"
#include "marvosa/host/ImportRunner.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <ostream>

namespace brivane {
namespace {

// Statuses of the command.
constexpr int kRan = 0;         // the sequence ran, whatever the module reported
constexpr int kUsageError = 1;  // bad arguments or an unreadable document
constexpr int kNoModule = 2;    // the module cannot be loaded

std::filesystem::path defaultModule() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / L"TessarineReader.mvrd";
}

int usageError(const std::string& problem) {
    std::cerr << "brivane import: " << problem << "\nusage: brivane import " << mvhost::kImportUsage;
    return kUsageError;
}

int runImportCommand(CommandContext& context) {
    auto [options, error] = mvhost::parseImportOptions(context.arguments);
    if (!error.empty()) return usageError(error);
    if (options.module.empty()) options.module = defaultModule();
    std::string dump;
    try {
        dump = mvhost::runImport(options);
    } catch (const mvhost::ImportError& failure) {
        std::cerr << "brivane import: " << failure.what() << "\n";
        return failure.failure() == mvhost::ImportFailure::DocumentUnreadable ? kUsageError : kNoModule;
    }
    if (options.out) {
        std::ofstream out(*options.out, std::ios::binary);
        if (!out.write(dump.data(), static_cast<std::streamsize>(dump.size()))) {
            std::cerr << "brivane import: cannot write " << pathText(*options.out) << "\n";
            return kUsageError;
        }
        return kRan;
    }
    // The dump's bytes as they are, the same as in a file: no line ends turned into CR LF.
    context.out.flush();
    _setmode(_fileno(stdout), _O_BINARY);
    context.out << dump << std::flush;
    return kRan;
}

const RegisterCommand registration({"import",
                                    "[options] FILE  (imports FILE through a reader module; "
                                    "no arguments: the options)",
                                    false, runImportCommand});

}  // namespace
}  // namespace brivane
