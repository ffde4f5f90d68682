// `brivane radixa`: reads a Han database, as text or in its binary form, and
// answers the queries for code points; in the demo, does so on a built-in sample
// and round-trips it through the binary form.
#include "CommandRegistry.h"
#include "radixa/RadixaBinaryMagic.h"
#include "radixa/RadixaMgr.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

namespace brivane {
namespace {

using namespace vintrel;

const char* const kUsage = "[<Han database text or binary file> [U+XXXX | cid:N]...]  (no file: the built-in "
                           "sample, written to the current folder)";

// Messages of this command, in one place.
enum class Message {
    cannotRead,
    damaged,
    noRecords,
    cannotWrite,
    readText,
    readBinary,
    notFound,
    badQuery,
    demoWrote
};
const char* text(Message message) {
    switch (message) {
    case Message::cannotRead:
        return "cannot read the Han database ";
    case Message::damaged:
        return "the binary Han database is damaged: ";
    case Message::noRecords:
        return "no Han records in ";
    case Message::cannotWrite:
        return "cannot write ";
    case Message::readText:
        return "read the Han database text ";
    case Message::readBinary:
        return "read the binary Han database ";
    case Message::notFound:
        return "not in the database";
    case Message::badQuery:
        return "not a code point (U+XXXX) or a CID (cid:N): ";
    case Message::demoWrote:
        return "  wrote ";
    }
    return "";
}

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

const char* const kSourceNames[] = {"Unicode", "KangXi", "KanWa", "Korean", "Japanese"};
const char* const kReadingNames[] = {"Hanyu Pinlu", "Japanese kun", "Japanese on", "Mandarin"};

std::string joined(const std::vector<std::string>& readings) {
    std::string text;
    for (const auto& reading : readings) text += (text.empty() ? "" : " ") + reading;
    return text;
}

void answerCodePoint(const RadixaMgr& database, int codePoint, std::ostream& out) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    out << name << "\n";
    if (database.totalStrokes(codePoint) == -1) {
        out << "  " << text(Message::notFound) << "\n";
        return;
    }
    out << "  total strokes: " << database.totalStrokes(codePoint) << "\n";
    for (int source = kRSUnicode; source <= kRSJapanese; ++source) {
        const auto prop = static_cast<radixaPropT>(source);
        if (database.radix(codePoint, prop, 0) == -1) continue;
        out << "  " << kSourceNames[source] << " radical-stroke: " << database.radix(codePoint, prop, 0)
            << "." << database.stroke(codePoint, prop, 0);
        if (source == kRSUnicode && database.getNumVals(codePoint, kRSUnicode) == 2)
            out << " " << database.radix(codePoint, prop, 1) << "." << database.stroke(codePoint, prop, 1);
        out << "\n";
    }
    for (int n = 0; n < database.getNumVals(codePoint, kRSTolvoJapan1_6); ++n) {
        out << "  Tolvo-Japan1-6 CID " << database.getTolvoCID(codePoint, n) << ": radical "
            << database.radix(codePoint, kRSTolvoJapan1_6, n) << ", "
            << database.totalTolvoStrokes(codePoint, n) << " strokes\n";
    }
    for (int prop = kHanyuPinlu; prop <= kMandarin; ++prop) {
        std::vector<std::string> readings;
        database.getPronounceData(readings, codePoint, static_cast<radixaPropT>(prop));
        if (!readings.empty())
            out << "  " << kReadingNames[prop - kHanyuPinlu] << ": " << joined(readings) << "\n";
    }
    int volume = 0, page = 0, position = 0, virtualFlag = 0;
    if (database.getkHanYuData(static_cast<unsigned>(codePoint), &volume, &page, &position, &virtualFlag) ==
            0 &&
        volume != 0) {
        out << "  Hanyu Da Zidian: volume " << volume << ", page " << page << ", character " << position
            << (virtualFlag ? " (virtual)" : "") << "\n";
    }
}

bool answer(const RadixaMgr& database, const std::string& query, std::ostream& out) {
    unsigned value = 0;
    if (std::sscanf(query.c_str(), "cid:%u", &value) == 1) {
        const int codePoint = database.getUTF32ForCID(value);
        out << "CID " << value << ":" << (codePoint == -1 ? " " : "\n");
        if (codePoint == -1) {
            out << text(Message::notFound) << "\n";
            return true;
        }
        answerCodePoint(database, codePoint, out);
        return true;
    }
    if (std::sscanf(query.c_str(), "U+%x", &value) == 1 || std::sscanf(query.c_str(), "u+%x", &value) == 1) {
        answerCodePoint(database, static_cast<int>(value), out);
        return true;
    }
    out << text(Message::badQuery) << query << "\n";
    return false;
}

// The database takes paths in the ANSI code page. A name that code page cannot
// spell is handed over in its short form, which is plain ASCII.
std::string libraryPath(const std::filesystem::path& path) {
    const auto ansi = [](const std::wstring& wide, BOOL* lost) {
        const int size =
            WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0, nullptr, lost);
        std::string narrow(size > 0 ? size : 1, '\0');
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, narrow.data(), size, nullptr,
                            lost);
        narrow.resize(std::strlen(narrow.c_str()));
        return narrow;
    };
    BOOL lost = FALSE;
    const std::string narrow = ansi(path.wstring(), &lost);
    if (!lost) return narrow;
    wchar_t shortPath[MAX_PATH];
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return narrow;
    return ansi(shortPath, nullptr);
}

enum class Form { unreadable, binary, text };

// The binary form begins with its magic; anything else is taken for text.
Form formOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Form::unreadable;
    char head[kRadixaBinaryMagicSize] = {};
    const bool magic =
        file.read(head, sizeof head) && std::memcmp(head, kRadixaBinaryMagic, sizeof head) == 0;
    return magic ? Form::binary : Form::text;
}

// The database answers per code point only; one that holds a record for no code
// point of the Unicode range holds no Han records.
bool holdsRecords(const RadixaMgr& database) {
    constexpr int kLastCodePoint = 0x10FFFF;
    for (int codePoint = 0; codePoint <= kLastCodePoint; ++codePoint) {
        if (database.totalStrokes(codePoint) != -1) return true;
    }
    return false;
}

bool load(RadixaMgr& database, const std::filesystem::path& file, std::ostream& out) {
    const Form form = formOf(file);
    std::string path = libraryPath(file);
    if (form == Form::binary && database.readRadixaBinary(path.data()) != 0) {
        out << text(Message::damaged) << pathText(file) << "\n";
        return false;
    }
    if (form == Form::unreadable || (form == Form::text && database.readRadixa(path.data()) != 0)) {
        out << text(Message::cannotRead) << pathText(file) << "\n";
        return false;
    }
    if (!holdsRecords(database)) {
        out << text(Message::noRecords) << pathText(file) << "\n";
        return false;
    }
    out << text(form == Form::binary ? Message::readBinary : Message::readText) << pathText(file) << "\n";
    return true;
}

int runRadixa(CommandContext& context) {
    RadixaMgr database;
    if (!load(database, pathArgument(context.arguments.front()), context.out)) return 1;
    bool allAnswered = true;
    for (std::size_t i = 1; i < context.arguments.size(); ++i)
        allAnswered &= answer(database, context.arguments[i], context.out);
    return allAnswered ? 0 : 2;
}

// The file is made first, so that a name the ANSI code page cannot spell has a
// short form to hand over.
bool writeDatabase(const RadixaMgr& database, const std::filesystem::path& file, int binary) {
    std::ofstream(file, std::ios::binary).close();
    return database.write(libraryPath(file).data(), binary) == 0;
}

int demoRadixa(CommandContext& context) {
    const auto sample = context.outputFolder / "unihan-sample.txt";
    const auto binary = context.outputFolder / "unihan-sample.rdx";
    const auto dump = context.outputFolder / "unihan-sample-dump.txt";
    {
        std::ofstream out(sample, std::ios::binary);
        out << kSample;
    }
    context.out << text(Message::demoWrote) << pathText(sample) << "\n";
    RadixaMgr fromText;
    if (!load(fromText, sample, context.out)) return 1;
    answer(fromText, "U+4E00", context.out);
    answer(fromText, "U+4E2C", context.out);

    for (const auto& [file, binaryForm] : {std::pair{binary, 1}, std::pair{dump, 0}}) {
        if (!writeDatabase(fromText, file, binaryForm)) {
            context.out << text(Message::cannotWrite) << pathText(file) << "\n";
            return 1;
        }
        context.out << text(Message::demoWrote) << pathText(file) << "\n";
    }
    RadixaMgr fromBinary;
    if (!load(fromBinary, binary, context.out)) return 1;
    answer(fromBinary, "cid:1200", context.out);
    answer(fromBinary, "U+4E01", context.out);
    return fromBinary.totalStrokes(0x4E01) == 2 && fromBinary.getUTF32ForCID(1200) == 0x4E00 ? 0 : 1;
}

// Without a file, the command works on its built-in sample, as in the demo.
int run(CommandContext& context) {
    return context.arguments.empty() ? demoRadixa(context) : runRadixa(context);
}

const RegisterCommand registration({"radixa", kUsage, true, run});

}  // namespace
}  // namespace brivane
