/*
 * Helpers that turn Han database text into a parsed database and a database's answers into plain
 * strings a test can compare. Parsing goes through a real file, since readRadixa takes a path.
 * describe asks for the answers in a fixed order and uses readings for the list properties, so
 * equal databases give equal lines.
 */
#include "testing/RadixaFixture.h"

#include "support/FileBytes.h"
#include "support/ShellQuote.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace radixa_testing {

using vintrel::radixaPropT;

int parseText(vintrel::RadixaMgr& database, const std::filesystem::path& folder, const std::string& text) {
    static int counter = 0;
    // The counter lives as long as the process, so a second parse in the same folder gets
    // text2.txt after text1.txt and leaves the earlier file alone.
    const auto path = folder / ("text" + std::to_string(++counter) + ".txt");
    testing_support::writeFileBytes(path, text);
    return database.readRadixa(CPath(path));
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> readings(const vintrel::RadixaMgr& database, int codePoint, radixaPropT prop) {
    // getPronounceData appends to the vector it is given, so starting from an empty one makes the
    // result this property's readings alone.
    std::vector<std::string> out;
    database.getPronounceData(out, codePoint, prop);
    return out;
}

std::string describe(const vintrel::RadixaMgr& database, int codePoint) {
    // Appended by hand, not through a string stream: the real-data tests
    // describe every code point of the database three times, and a stream's
    // per-insertion locale and sentry work cost more than the answers themselves.
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(codePoint));
    std::string line;
    line.reserve(512);
    line += hex;
    line += ":";
    const auto number = [&line](const char* before, int value) {
        line += before;
        line += std::to_string(value);
    };
    for (int source = 0; source <= 5; ++source) {
        // Asks for one place more than the two entries the sample's longest list has, so the
        // not-found answer past the end is part of the line too.
        for (int n = 0; n < 3; ++n) {
            number(" ", database.radix(codePoint, radixaPropT(source), n));
            number("/", database.stroke(codePoint, radixaPropT(source), n));
        }
    }
    number(" pref ", database.radix(codePoint, 0));
    number("/", database.stroke(codePoint, 0));
    number(" total ", database.totalStrokes(codePoint));
    for (int n = 0; n < 3; ++n) {
        number(" cid ", database.getTolvoCID(codePoint, n));
        number("/", database.totalTolvoStrokes(codePoint, n));
    }
    line += " vals";
    for (int prop = 0; prop <= 11; ++prop) number(" ", database.getNumVals(codePoint, radixaPropT(prop)));
    for (int prop = vintrel::kHanyuPinlu; prop <= vintrel::kMandarin; ++prop) {
        line += " [";
        for (const auto& reading : readings(database, codePoint, radixaPropT(prop))) {
            // The bar after each reading keeps the boundaries visible: yi1 and yi2 give
            // [yi1|yi2|], and no readings give [].
            line += reading;
            line += "|";
        }
        line += "]";
    }
    int volume = 0, page = 0, position = 0, virtualFlag = 0;
    const int found =
        database.getkHanYuData(static_cast<unsigned>(codePoint), &volume, &page, &position, &virtualFlag);
    number(" hanyu ", found);
    // When the lookup fails the four variables still hold their initial zeros, so they are printed
    // only on success.
    if (found == 0) {
        number(" ", volume);
        number(" ", page);
        number(" ", position);
        number(" ", virtualFlag);
    }
    return line;
}

std::string pythonScript(const std::string& name) {
    // The checkout this was built from; the build tree's tests name it too.
    const char* source = std::getenv("PROJECT_SOURCE_DIR");
    const std::string script =
        std::string(source ? source : RADIXA_PROJECT_SOURCE_DIR) + "/radixa/tests/" + name;
    // The path is quoted for the shell, so callers can append further arguments after a space.
    return "/usr/bin/python3 " + testing_support::shellQuoted(script);
}

}  // namespace radixa_testing
