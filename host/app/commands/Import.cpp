// `brivane import`: loads a reader module, imports a document through it the way the
// conversion framework does, and prints the converted document as the stable text of the dump.
// A document the module did not read fails the command (its dump still printed, for those who
// look into why); the dump file is written whole or not at all, never over the document.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "DocumentDamage.h"
#include "StagedOutput.h"
#include "marvosa/host/ImportError.h"
#include "marvosa/host/ImportRunner.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace brivane {
namespace {

std::filesystem::path defaultModule() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / L"TessarineReader.mvrd";
}

// Passes the dump on as it is written and notes the lines that say how far the module got, so
// that the dump need not be held to be judged.
class WatchedDump : public std::streambuf {
public:
    explicit WatchedDump(std::streambuf* target) : target_(target) {}

    // Why the dump shows that the module did not read the document; empty when it did.
    std::string whyNotRead() const {
        if (!read_)
            return cannotRead_
                       ? "the module answers that it cannot read it (can-read: 0; --force-read reads anyway)"
                       : "the module stopped before reading it (the dump says where)";
        if (readCodes_.empty() && !readThrew_) return {};
        std::string why = "its Read failed";
        if (!readCodes_.empty())
            why +=
                (readCodes_.find(',') == std::string::npos ? " with error " : " with errors ") + readCodes_;
        if (readThrew_)
            why += (readCodes_.empty() ? " with" : " and") + std::string(" an exception (the dump says how)");
        return why;
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        std::string_view rest(bytes, static_cast<std::size_t>(count));
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            keep(rest.substr(0, end));
            judge();
            line_.clear();
            rest.remove_prefix(end + 1);
        }
        keep(rest);
        return target_->sputn(bytes, count);
    }
    int sync() override { return target_->pubsync(); }

private:
    // The start of each line is all that is judged: a line can be a long text value.
    static constexpr std::size_t kKept = 32;
    // Codes the module answers of a Read that goes on: it reads the document through a reader
    // server (10002), or a server left files in its folder that nobody could remove (10004).
    static constexpr std::string_view kNotFailures[] = {"10002", "10004"};

    void keep(std::string_view part) { line_ += part.substr(0, kKept - std::min(kKept, line_.size())); }

    // The lines Read's own codes, notes and exceptions take follow its "read:" line; any
    // other line ends them.
    void judge() {
        const std::string_view line = line_;
        if (line.starts_with("read: ") || line.starts_with("read again: ")) {
            read_ = inRead_ = true;
            return;
        }
        if (line == "can-read: 0") cannotRead_ = true;
        if (!inRead_ || !line.starts_with("! ")) {
            inRead_ = false;
            return;
        }
        constexpr std::string_view kCode = "! error-code ";
        if (line.starts_with(kCode)) {
            const std::string_view code =
                line.substr(kCode.size(), line.find(' ', kCode.size()) - kCode.size());
            if (std::find(std::begin(kNotFailures), std::end(kNotFailures), code) == std::end(kNotFailures))
                readCodes_ += (readCodes_.empty() ? "" : ", ") + std::string(code);
        }
        readThrew_ = readThrew_ || line.starts_with("! exception ");
    }

    std::streambuf* target_;
    std::string line_;
    bool read_ = false;
    bool inRead_ = false;
    bool cannotRead_ = false;
    bool readThrew_ = false;
    std::string readCodes_;  // the codes Read answered, in order, ", " between
};

int refusal(const CommandContext& context, const mvhost::ImportOptions& options,
            const mvhost::ImportError& refused) {
    if (refused.failure() != mvhost::ImportFailure::DocumentUnreadable)
        return failure(context, refused.what());
    return failure(context, cannotRead(options.document, std::filesystem::exists(options.document)
                                                             ? "it cannot be opened"
                                                             : "it does not exist"));
}

// The dump goes into the file as the import renders it; the file takes its place only whole.
int importIntoFile(const CommandContext& context, const mvhost::ImportOptions& options, std::string& why) {
    StagedOutput output(*options.out);
    std::string error = output.problem();
    if (!error.empty()) return failure(context, error);
    std::ofstream file(output.temporary(), std::ios::binary);
    WatchedDump watched(file.rdbuf());
    std::ostream dump(&watched);
    try {
        mvhost::runImport(options, dump);
    } catch (const mvhost::ImportError& refused) {
        return refusal(context, options, refused);
    }
    why = watched.whyNotRead();
    if (!file.flush() || !dump)
        return failure(context, cannotWrite(*options.out, "the dump could not be written whole"));
    file.close();
    return output.commit(error) ? kDone : failure(context, error);
}

int importIntoOutput(const CommandContext& context, const mvhost::ImportOptions& options, std::string& why) {
    // The dump's bytes as they are, the same as in a file: no line ends turned into CR LF.
    context.out.flush();
    _setmode(_fileno(stdout), _O_BINARY);
    WatchedDump watched(context.out.rdbuf());
    std::ostream dump(&watched);
    try {
        mvhost::runImport(options, dump);
    } catch (const mvhost::ImportError& refused) {
        return refusal(context, options, refused);
    }
    dump.flush();
    why = watched.whyNotRead();
    return kDone;
}

int runImportCommand(CommandContext& context) {
    if (context.arguments.empty()) return usageError(context, "no FILE to import");
    auto [options, error] = mvhost::parseImportOptions(context.arguments);
    if (!error.empty()) return usageError(context, error);
    if (options.module.empty()) options.module = defaultModule();
    if (options.out && (sameFile(*options.out, options.document) || sameFile(*options.out, options.module)))
        return usageError(context, "the dump's file " + pathText(*options.out) + " is an input");
    std::string why;
    const int status =
        options.out ? importIntoFile(context, options, why) : importIntoOutput(context, options, why);
    // A document the module did not read fails the command, its dump written all the same.
    if (!why.empty()) {
        const std::string damage = compoundFileDamage(options.document);
        return failure(context, "the module did not read " + pathText(options.document) + ": " + why +
                                    (damage.empty() ? "" : "; " + damage));
    }
    if (status == kDone)
        for (const std::string& line : streamsLeftOut(options.document))
            context.err << "brivane import: " << line << "\n";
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
