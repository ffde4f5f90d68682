// Times the Han database on the machine's whole Unicode Han database: parsing the
// text, writing the binary form, reading it back from a file and from memory, and
// one million random code-point queries. Without an argument the text is merged
// from the machine's Unihan files first (python3, outside the timings).
#include "benchsupport/BenchReport.h"
#include "radixa/RadixaMgr.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "testing/RadixaFixture.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using vintrel::RadixaMgr;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Returns the merged file's path inside the temporary folder, or an empty string once the tool's
// output is printed; main takes the empty string as its cue to exit with 1.
std::string mergeUnihan(const testing_support::TempDir& folder) {
    const auto merged = folder / L"unihan.txt";
    const auto result = testing_support::runHostTool(radixa_testing::pythonScript("unihan_merge.py") + " " +
                                                     testing_support::hostPath(merged));
    if (result.exitCode != 0) {
        std::fprintf(stderr, "merging the Unihan files failed:\n%s\n", result.output.c_str());
        return {};
    }
    return merged.string();
}

long long randomQueries(const RadixaMgr& database, int count) {
    // The fixed seed repeats the same sequence in each run, so times and checksums over the same
    // data can be compared.
    std::mt19937 random(20261214);
    // The Han blocks of the Basic Multilingual Plane and plane 2, gaps included.
    std::uniform_int_distribution<int> bmp(0x3400, 0x9FFF);
    // This range runs on past 0x2FFFF: 0x30000 to 0x323AF lies in plane 3.
    std::uniform_int_distribution<int> plane2(0x20000, 0x323AF);
    // Every answer is added up and main prints the sum, which keeps the compiler from dropping the
    // lookups as unused work.
    long long sum = 0;
    for (int i = 0; i < count; ++i) {
        const int codePoint = (i & 1) ? bmp(random) : plane2(random);
        // The low bit of i also picks the range, so each kind of query meets only one: cases 0 and
        // 2 get the code points from 0x20000 up, cases 1 and 3 those from 0x3400 to 0x9FFF.
        switch (i & 3) {
        case 0:
            sum += database.radix(codePoint, 0);
            break;
        case 1:
            sum += database.totalStrokes(codePoint);
            break;
        case 2:
            sum += database.getNumVals(codePoint, vintrel::kMandarin);
            break;
        default:
            sum += database.stroke(codePoint, vintrel::kRSUnicode, 0);
            break;
        }
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    testing_support::TempDir folder(L"radixa-bench");
    // Every size is the machine's whole database, so --long changes nothing.
    const bool textGiven = argc > 1 && std::string(argv[1]) != "--long";
    // Any first argument other than --long is taken as the path of the text.
    std::string text = textGiven ? argv[1] : mergeUnihan(folder);
    if (text.empty()) return 1;
    std::string binary = (folder / L"unihan.rdx").string();
    std::printf("Han database benchmark (%llu bytes of text)\n",
                static_cast<unsigned long long>(testing_support::readFileBytes(text).size()));

    RadixaMgr parsed;
    auto start = Clock::now();
    // The comma operator prints the message and then yields 1 as the exit code.
    if (parsed.readRadixa(text.data()) != 0) return std::fprintf(stderr, "cannot read %s\n", text.c_str()), 1;
    const double parseSeconds = secondsSince(start);
    std::printf("  parse text:          %8.3f s\n", parseSeconds);

    start = Clock::now();
    if (parsed.write(binary.data(), 1) != 0)
        return std::fprintf(stderr, "cannot write %s\n", binary.c_str()), 1;
    const double writeSeconds = secondsSince(start);
    std::printf("  write binary:        %8.3f s\n", writeSeconds);

    // A fresh object, filled only from the file just written; the queries at the end run on it,
    // not on the parsed one.
    RadixaMgr fromFile;
    start = Clock::now();
    if (fromFile.readRadixaBinary(binary.data()) != 0)
        return std::fprintf(stderr, "cannot read %s\n", binary.c_str()), 1;
    const double readSeconds = secondsSince(start);
    std::printf("  read binary file:    %8.3f s\n", readSeconds);
    // Above 1 means the binary read is faster: a parse of 2 s against a read of 0.1 s gives 20,
    // over the bound of 10.
    bench::reportRatio("radixa", "text parse against the binary read of the same database",
                       parseSeconds / readSeconds, bench::atLeast(10));

    // Loaded before the clock starts, so the time below leaves out reading the file.
    std::string bytes = testing_support::readFileBytes(binary);
    RadixaMgr fromBuffer;
    start = Clock::now();
    const auto length = static_cast<unsigned>(bytes.size());
    // Success here is the full length coming back, unlike the file calls above, where it is zero.
    if (fromBuffer.readRadixaBinaryBuf(bytes.data(), length) != length)
        return std::fprintf(stderr, "buffer refused\n"), 1;
    const double bufferSeconds = secondsSince(start);
    std::printf("  read binary buffer:  %8.3f s  (%u bytes)\n", bufferSeconds, length);

    constexpr int kQueries = 1000000;
    start = Clock::now();
    const long long checksum = randomQueries(fromFile, kQueries);
    const double querySeconds = secondsSince(start);
    std::printf("  %d queries:     %8.3f s  (%.0f ns each, checksum %lld)\n", kQueries, querySeconds,
                querySeconds * 1e9 / kQueries, checksum);
    return 0;
}
