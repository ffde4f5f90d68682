/*
 * Turns the command line into import options or a single error text. The parser walks the
 * arguments once, sorting them into files and options, and hands each option to a reader that
 * writes straight into the result. The first error ends the walk. Rules that involve more than one
 * argument, such as exactly one file, are checked after it, so options and the file may come in
 * any order.
 */
#include "marvosa/host/ImportOptions.h"

#include "marvosa/host/MVGCatalog.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace mvhost {

// Kept by hand beside the parser: a new option needs its line here, its branch in flag or valued
// and, if it takes a value, its name in kValued.
const char* const kImportUsage =
    "[options] FILE\n"
    "  --module PATH         reader module (default: TessarineReader.mvrd beside brivane.exe)\n"
    "  --out PATH            write the dump there (default: standard output)\n"
    "  --stream file|memory  hand the document over as a file stream (default) or a memory stream\n"
    "                        (TessarineReader.mvrd reads file streams only: can-read 0 for memory)\n"
    "  --unicode-ref         the file stream's reference is a Unicode one\n"
    "  --force-read          go on to Read even when CanRead answers 0\n"
    "  --no-prefs            pass a null preference list to Read\n"
    "  --pref-size 0|1       set preference 0's current value before Read\n"
    "  --getters now|late    when getters are called (default now)\n"
    "  --read-twice          call Read a second time, without EndRead, before pulling\n"
    "  --fail-alloc N        the N-th Allocate after loading answers null\n"
    "  --show CLASS[,CLASS]  print only pulled elements of these classes, with their subtrees\n"
    "  --stream-bytes N      bytes of each stream value shown (default 256; 0 = length and CRC only)\n"
    "  --save-streams DIR    also write every stream value to DIR/<label>.<getter>.bin\n"
    "  --max-elements N      stop pulling after N elements (default 1000000; reported)\n";

namespace {

std::filesystem::path pathOf(const std::string& utf8) {
    // Going through char8_t makes the path read the bytes as UTF-8; from a plain string, Windows
    // would take them in the system code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<uint32_t> numberOf(std::string_view text) {
    uint32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "12k" stops at the k and is refused, as are a sign, a leading
    // space, an empty text and 4294967296, which no longer fits.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

bool isClassName(const std::string& name) {
    const auto catalog = mvgCatalog();
    return std::any_of(catalog.begin(), catalog.end(),
                       [&](const MVGClassInfo& info) { return name == info.name; });
}

// Reads one option, with its value where it takes one; answers an error text, empty when good.
class OptionReader {
public:
    explicit OptionReader(ImportOptions& options) : options_(options) {}

    // Decides whether the next argument belongs to this one. An option missing from the list goes
    // to flag and is reported as unknown, even if valued handles it.
    static bool takesValue(const std::string& name) {
        static const char* const kValued[] = {
            "--module",    "--out",        "--save-streams", "--stream", "--getters",
            "--pref-size", "--fail-alloc", "--stream-bytes", "--show",   "--max-elements"};
        return std::find(std::begin(kValued), std::end(kValued), name) != std::end(kValued);
    }

    std::string flag(const std::string& name) {
        if (name == "--unicode-ref") {
            options_.unicodeRef = true;
        } else if (name == "--force-read") {
            options_.forceRead = true;
        } else if (name == "--no-prefs") {
            options_.noPrefs = true;
        } else if (name == "--read-twice") {
            options_.readTwice = true;
        } else {
            return "unknown option " + name;
        }
        return {};
    }

    // The three path options accept any text and fall through to the empty answer at the end; the
    // others return what their check says.
    std::string valued(const std::string& name, const std::string& value) {
        if (name == "--module") options_.module = pathOf(value);
        if (name == "--out") options_.out = pathOf(value);
        if (name == "--save-streams") options_.saveStreams = pathOf(value);
        if (name == "--stream") {
            return choice(name, value, "file", "memory", [&](bool memory) {
                options_.stream = memory ? InputStream::Memory : InputStream::File;
            });
        }
        if (name == "--getters") {
            return choice(name, value, "now", "late",
                          [&](bool late) { options_.getters = late ? GetterTime::Late : GetterTime::Now; });
        }
        if (name == "--pref-size") {
            return choice(name, value, "0", "1", [&](bool one) { options_.prefSize = one ? 1 : 0; });
        }
        if (name == "--fail-alloc") return number(name, value, options_.failAlloc);
        if (name == "--stream-bytes") return number(name, value, options_.streamBytes);
        if (name == "--max-elements") return number(name, value, options_.maxElements);
        if (name == "--show") return classes(value);
        return {};
    }

private:
    template <typename Take>
    static std::string choice(const std::string& name, const std::string& value, const char* first,
                              const char* second, Take take) {
        if (value != first && value != second)
            return name + " takes " + first + " or " + second + ", not " + value;
        // The callback gets true for the second word, so the order of the two words in each call
        // matters.
        take(value == second);
        return {};
    }

    static std::string number(const std::string& name, const std::string& value, uint32_t& target) {
        const auto parsed = numberOf(value);
        // The target keeps its earlier value when the text is refused.
        if (!parsed) return name + " takes a whole number from 0 to 4294967295, not " + value;
        target = *parsed;
        return {};
    }

    // Names with or without "MVG".
    std::string classes(const std::string& list) {
        std::size_t start = 0;
        // With <= rather than <, an empty name after a closing comma is still checked instead of
        // being dropped.
        while (start <= list.size()) {
            // The last name has no comma after it; find then answers npos, and min cuts that to
            // the end of the list.
            const std::size_t end = std::min(list.find(',', start), list.size());
            std::string name = list.substr(start, end - start);
            // The prefix goes only when the rest is a class by itself, so the list holds the
            // catalog's own spelling.
            if (name.rfind("MVG", 0) == 0 && isClassName(name.substr(3))) name.erase(0, 3);
            if (!isClassName(name)) return "--show names no framework class: " + name;
            options_.show.push_back(name);
            start = end + 1;
        }
        return {};
    }

    ImportOptions& options_;
};

}  // namespace

ParsedImportOptions parseImportOptions(const std::vector<std::string>& arguments) {
    ParsedImportOptions parsed;
    OptionReader reader(parsed.options);
    std::vector<std::string> files;
    bool optionsEnded = false;  // after "--" every argument is a file
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only two dashes make an option, so "-x" counts as a file.
        if (optionsEnded || argument.rfind("--", 0) != 0) {
            files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (OptionReader::takesValue(argument)) {
            if (i + 1 == arguments.size()) {
                parsed.error = argument + " needs a value";
                return parsed;
            }
            // Steps over the value, so it is taken even when it looks like an option: "--out
            // --no-prefs" writes to a file of that name.
            parsed.error = reader.valued(argument, arguments[++i]);
        } else {
            parsed.error = reader.flag(argument);
        }
        if (!parsed.error.empty()) return parsed;
    }
    if (files.size() != 1) {
        parsed.error =
            files.empty() ? "no FILE to import" : "one FILE to import, not " + std::to_string(files.size());
        return parsed;
    }
    // Checked here because either option may come first.
    if (parsed.options.unicodeRef && parsed.options.stream == InputStream::Memory) {
        parsed.error = "--unicode-ref needs a file stream";
        return parsed;
    }
    // Set last, so a result with an error never carries a document taken from the arguments.
    parsed.options.document = pathOf(files.front());
    return parsed;
}

}  // namespace mvhost
