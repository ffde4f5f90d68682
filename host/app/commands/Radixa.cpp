// `brivane radixa`: reads a Han database, as text or in its binary form, and
// answers the queries for code points; the sample (the demo, --sample) does so
// on a built-in database and round-trips it through the binary form.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "radixa/RadixaBinaryMagic.h"
#include "radixa/RadixaMgr.h"

#include <windows.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace brivane {
namespace {

using namespace vintrel;

// A small sample in the database text's own shape.
const char* const kSample = "# Han database sample\n"
                            "U+4E00\tkRSUnicode\t1.0\n"
                            "U+4E00\tkRSKangXi\t1.0\n"
                            "U+4E00\tkRSTolvo_Japan1_6\tC+1200+1.1.0\n"
                            "U+4E00\tkTotalStrokes\t1\n"
                            "U+4E00\tkHanyuPinlu\tyi1(32747)\n"
                            "U+4E00\tkJapaneseKun\tHITOTSU HITO\n"
                            "U+4E00\tkJapaneseOn\tICHI ITSU\n"
                            "U+4E00\tkMandarin\tyī\n"
                            "U+4E00\tkHanYu\t10001.010\n"
                            "U+4E01\tkRSUnicode\t1.1\n"
                            "U+4E01\tkRSKangXi\t1.1\n"
                            "U+4E01\tkTotalStrokes\t2\n"
                            "U+4E01\tkJapaneseOn\tTEI CHOU TOU\n"
                            "U+4E01\tkMandarin\tdīng\n"
                            "U+4E01\tkHanYu\t10001.040\n"
                            "U+4E2C\tkRSUnicode\t90.0 90'.0\n"
                            "U+4E2C\tkTotalStrokes\t3\n"
                            "U+4E2C\tkMandarin\tqiáng\n"
                            "U+4E2C\tkHanYu\t10028.061\n";

// Indexed by the property's own value, so kRSUnicode to kRSJapanese have to run from 0 to 4 in
// this order. The reading names below are indexed by their distance from kHanyuPinlu instead.
const char* const kSourceNames[] = {"Unicode", "KangXi", "KanWa", "Korean", "Japanese"};
const char* const kReadingNames[] = {"Hanyu Pinlu", "Japanese kun", "Japanese on", "Mandarin"};

std::string joined(const std::vector<std::string>& readings) {
    std::string text;
    // The separator depends on what is already there, so the first reading gets none: ICHI and
    // ITSU give "ICHI ITSU".
    for (const auto& reading : readings) text += (text.empty() ? "" : " ") + reading;
    return text;
}

// Prints what the database holds for one code point. Only the total stroke count is printed for
// every record; the other parts appear where there is data for them.
void answerCodePoint(const RadixaMgr& database, int codePoint, std::ostream& out) {
    char name[16];
    // Four digits are the least, not the most: 0x4E00 prints as U+4E00 and 0x20000 as U+20000. The
    // longest name, U+10FFFF, fits the buffer easily.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    out << name << "\n";
    // A total of -1 stands for "no record"; holdsRecords relies on the same answer.
    if (database.totalStrokes(codePoint) == -1) {
        out << "  not in the database\n";
        return;
    }
    out << "  total strokes: " << database.totalStrokes(codePoint) << "\n";
    for (int source = kRSUnicode; source <= kRSJapanese; ++source) {
        const auto prop = static_cast<radixaPropT>(source);
        if (database.radix(codePoint, prop, 0) == -1) continue;
        out << "  " << kSourceNames[source] << " radical-stroke: " << database.radix(codePoint, prop, 0)
            << "." << database.stroke(codePoint, prop, 0);
        // Only the Unicode source prints a second value. In the sample U+4E2C has two, 90.0 and
        // 90'.0.
        if (source == kRSUnicode && database.getNumVals(codePoint, kRSUnicode) == 2)
            out << " " << database.radix(codePoint, prop, 1) << "." << database.stroke(codePoint, prop, 1);
        out << "\n";
    }
    // One index picks the CID, its radical and its stroke total, so the three calls have to share
    // n.
    for (int n = 0; n < database.getNumVals(codePoint, kRSTolvoJapan1_6); ++n) {
        out << "  Tolvo-Japan1-6 CID " << database.getTolvoCID(codePoint, n) << ": radical "
            << database.radix(codePoint, kRSTolvoJapan1_6, n) << ", "
            << database.totalTolvoStrokes(codePoint, n) << " strokes\n";
    }
    for (int prop = kHanyuPinlu; prop <= kMandarin; ++prop) {
        // A new vector for each property, so that readings of the one before cannot carry over.
        std::vector<std::string> readings;
        database.getPronounceData(readings, codePoint, static_cast<radixaPropT>(prop));
        if (!readings.empty())
            out << "  " << kReadingNames[prop - kHanyuPinlu] << ": " << joined(readings) << "\n";
    }
    int volume = 0, page = 0, position = 0, virtualFlag = 0;
    // Success alone does not mean there is a position, so a volume of 0 is taken as none. In the
    // sample, 10028.061 stands for volume 1, page 28, character 6, virtual.
    if (database.getkHanYuData(static_cast<unsigned>(codePoint), &volume, &page, &position, &virtualFlag) ==
            0 &&
        volume != 0) {
        out << "  Hanyu Da Zidian: volume " << volume << ", page " << page << ", character " << position
            << (virtualFlag ? " (virtual)" : "") << "\n";
    }
}

// A query: a code point (U+XXXX, up to U+10FFFF) or a CID (cid:N), read whole.
struct Query {
    // Says how to take `value`: as a CID when true, as a code point when false. readQuery limits
    // only code points to 0x10FFFF.
    bool cid = false;
    unsigned value = 0;
};

std::optional<Query> readQuery(const std::string& text) {
    const auto after = [&](const char* prefix) {
        // The prefix matches in either case and something must follow it, so "u+4e00" is read
        // while "U+" alone is refused.
        return text.size() > std::strlen(prefix) && _strnicmp(text.c_str(), prefix, std::strlen(prefix)) == 0
                   ? std::optional<std::string>(text.substr(std::strlen(prefix)))
                   : std::nullopt;
    };
    // Text that begins with "cid:" but has no valid number falls through to the refusal; it is not
    // tried as a code point.
    if (const auto digits = after("cid:")) {
        const auto cid = wholeNumber<unsigned>(*digits);
        if (cid) return Query{true, *cid};
    } else if (const auto hex = after("U+")) {
        unsigned value = 0;
        const char* end = hex->data() + hex->size();
        const auto [at, error] = std::from_chars(hex->data(), end, value, 16);
        // All three tests are needed: U+4E0G stops at the G before the end, U+110000 parses but
        // lies past the last code point, and a number too large for `value` gives an error.
        if (error == std::errc() && at == end && value <= 0x10FFFF) return Query{false, value};
    }
    return std::nullopt;
}

void answer(const RadixaMgr& database, const Query& query, std::ostream& out) {
    if (!query.cid) {
        answerCodePoint(database, static_cast<int>(query.value), out);
        return;
    }
    // A CID is first turned into its code point and then answered like any other; in the sample
    // CID 1200 leads to U+4E00.
    const int codePoint = database.getUTF32ForCID(query.value);
    out << "CID " << query.value << ":" << (codePoint == -1 ? " not in the database\n" : "\n");
    if (codePoint != -1) answerCodePoint(database, codePoint, out);
}

// The database takes paths in the ANSI code page. A name that code page cannot
// spell is handed over in its short form, which is plain ASCII.
std::string libraryPath(const std::filesystem::path& path) {
    const auto ansi = [](const std::wstring& wide, BOOL* lost) {
        // Without WC_NO_BEST_FIT_CHARS a letter could turn into a similar one without `lost` being
        // set, and the path would name another file. The size includes the closing null, because
        // the length given is -1.
        const int size =
            WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0, nullptr, lost);
        // A failed measurement gives 0. The string still gets one null character, so the lines
        // below work and the result is empty.
        std::string narrow(size > 0 ? size : 1, '\0');
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, narrow.data(), size, nullptr,
                            lost);
        // Drops the null that the size counted: "a.txt" measures 6 and ends up as 5 characters.
        narrow.resize(std::strlen(narrow.c_str()));
        return narrow;
    };
    BOOL lost = FALSE;
    const std::string narrow = ansi(path.wstring(), &lost);
    if (!lost) return narrow;
    wchar_t shortPath[MAX_PATH];
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    // GetShortPathNameW gives 0 when it fails, for instance when the file does not exist, and the
    // size it needs when the buffer is too small. In both cases shortPath holds no usable name.
    if (length == 0 || length >= MAX_PATH) return narrow;
    return ansi(shortPath, nullptr);
}

enum class Form { unreadable, binary, text };

// The binary form begins with its magic; anything else is taken for text.
Form formOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Form::unreadable;
    char head[kRadixaBinaryMagicSize] = {};
    // A file shorter than the magic fails the read and so counts as text, an empty one included.
    const bool magic =
        file.read(head, sizeof head) && std::memcmp(head, kRadixaBinaryMagic, sizeof head) == 0;
    return magic ? Form::binary : Form::text;
}

// The database answers per code point only; one that holds a record for no code
// point of the Unicode range holds no Han records.
bool holdsRecords(const RadixaMgr& database) {
    constexpr int kLastCodePoint = 0x10FFFF;
    // The scan stops at the first record. Only a database without records costs the full 1,114,112
    // lookups.
    for (int codePoint = 0; codePoint <= kLastCodePoint; ++codePoint) {
        if (database.totalStrokes(codePoint) != -1) return true;
    }
    return false;
}

// Reads the database; false, having said why on `err`.
bool load(RadixaMgr& database, const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const Form form = formOf(file);
    // Not const, because the readers are handed a writable pointer to its characters.
    std::string path = libraryPath(file);
    if (form == Form::unreadable) {
        err << cannotRead(file, std::filesystem::exists(file) ? "it cannot be opened" : "it does not exist") << "\n";
        return false;
    }
    if (form == Form::binary && database.readRadixaBinary(path.data()) != 0) {
        err << cannotRead(file, "the binary Han database is damaged") << "\n";
        return false;
    }
    if (form == Form::text && database.readRadixa(path.data()) != 0) {
        err << cannotRead(file, "it is not a Han database text") << "\n";
        return false;
    }
    // A reader's success is not enough, since a file can be read without yielding a single record.
    if (!holdsRecords(database)) {
        err << cannotRead(file, "no Han records in it") << "\n";
        return false;
    }
    out << (form == Form::binary ? "read the binary Han database " : "read the Han database text ")
        << pathText(file) << "\n";
    return true;
}

int runRadixa(CommandContext& context) {
    if (context.arguments.empty()) return usageError(context, "no Han database to read");
    std::vector<Query> queries;
    // The first argument is the file, so queries start at 1. They are all read before the database
    // is loaded, so one bad query stops the command before it prints any answer. With no queries
    // the file is just loaded and checked.
    for (std::size_t i = 1; i < context.arguments.size(); ++i) {
        const auto query = readQuery(context.arguments[i]);
        if (!query)
            return usageError(context, "not a code point (U+0 to U+10FFFF) or a CID (cid:N): " + context.arguments[i]);
        queries.push_back(*query);
    }
    RadixaMgr database;
    if (!load(database, pathArgument(context.arguments.front()), context.out, context.err)) return kFailed;
    for (const Query& query : queries) answer(database, query, context.out);
    return kDone;
}

// The file is made first, so that a name the ANSI code page cannot spell has a
// short form to hand over.
bool writeDatabase(const RadixaMgr& database, const std::filesystem::path& file, int binary) {
    // This also empties a file that is already there. It is closed at once, so the library does
    // not find it held open.
    std::ofstream(file, std::ios::binary).close();
    // The temporary path string lives until the call returns, so the pointer stays valid
    // throughout. A `binary` of 1 asks for the binary form, 0 for text.
    return database.write(libraryPath(file).data(), binary) == 0;
}

int demoRadixa(CommandContext& context) {
    const auto sample = context.outputFolder / "unihan-sample.txt";
    const auto binary = context.outputFolder / "unihan-sample.rdx";
    const auto dump = context.outputFolder / "unihan-sample-dump.txt";
    // The unnamed stream closes at the end of this condition, so the text is on disk before load
    // opens it.
    if (!(std::ofstream(sample, std::ios::binary) << kSample)) return failure(context, cannotWrite(sample, "it cannot be made"));
    context.out << "  wrote " << pathText(sample) << "\n";
    RadixaMgr fromText;
    if (!load(fromText, sample, context.out, context.err)) return kFailed;
    answer(fromText, {false, 0x4E00}, context.out);
    answer(fromText, {false, 0x4E2C}, context.out);

    // Both files are written from the database read as text. The binary one is read back below;
    // the dump is only written.
    for (const auto& [file, binaryForm] : {std::pair{binary, 1}, std::pair{dump, 0}}) {
        if (!writeDatabase(fromText, file, binaryForm)) return failure(context, cannotWrite(file, "the database could not write it"));
        context.out << "  wrote " << pathText(file) << "\n";
    }
    // A separate object, so that its answers can come only from the binary file and not from
    // records already in memory.
    RadixaMgr fromBinary;
    if (!load(fromBinary, binary, context.out, context.err)) return kFailed;
    answer(fromBinary, {true, 1200}, context.out);
    answer(fromBinary, {false, 0x4E01}, context.out);
    // These numbers come from kSample: U+4E01 has 2 strokes, and CID 1200 stands in the line of
    // U+4E00. A change to those lines has to be made here too.
    return fromBinary.totalStrokes(0x4E01) == 2 && fromBinary.getUTF32ForCID(1200) == 0x4E00 ? kDone : kFailed;
}

// The sample run does not look at the arguments; it uses its own text and queries.
int run(CommandContext& context) { return context.sample ? demoRadixa(context) : runRadixa(context); }

// Everything above sits in an unnamed namespace, so handing `run` over here is the only way into
// this code.
const RegisterCommand registration(
    {.name = "radixa",
     .usage = "<Han database text or binary file> [U+XXXX | cid:N]...",
     .inDemo = true,
     .run = run,
     .summary = "answer radical, stroke, CID and reading queries from a Han database",
     .details = "  U+XXXX  a code point, U+0 to U+10FFFF\n"
                "  cid:N   a CID of the Tolvo-Japan1-6 collection\n"
                "The file is the Unicode Han database text or the binary form the library writes. The sample\n"
                "writes a small database text, reads it, writes it in binary and as text, and reads the\n"
                "binary form back."});

}  // namespace
}  // namespace brivane
