#include "testing/RadixaFixture.h"

#include "support/FileBytes.h"
#include "support/ShellQuote.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace radixa_testing {

using vintrel::radixaPropT;

int parseText(vintrel::RadixaMgr& database, const std::filesystem::path& folder, const std::string& text) {
    static int counter = 0;
    const auto path = folder / ("text" + std::to_string(++counter) + ".txt");
    testing_support::writeFileBytes(path, text);
    return database.readRadixa(CPath(path));
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> readings(const vintrel::RadixaMgr& database, int codePoint, radixaPropT prop) {
    std::vector<std::string> out;
    database.getPronounceData(out, codePoint, prop);
    return out;
}

std::string describe(const vintrel::RadixaMgr& database, int codePoint) {
    std::ostringstream line;
    line << std::hex << codePoint << std::dec << ":";
    for (int source = 0; source <= 5; ++source) {
        for (int n = 0; n < 3; ++n) {
            line << " " << database.radix(codePoint, radixaPropT(source), n) << "/"
                 << database.stroke(codePoint, radixaPropT(source), n);
        }
    }
    line << " pref " << database.radix(codePoint, 0) << "/" << database.stroke(codePoint, 0);
    line << " total " << database.totalStrokes(codePoint);
    for (int n = 0; n < 3; ++n) {
        line << " cid " << database.getTolvoCID(codePoint, n) << "/"
             << database.totalTolvoStrokes(codePoint, n);
    }
    line << " vals";
    for (int prop = 0; prop <= 11; ++prop) line << " " << database.getNumVals(codePoint, radixaPropT(prop));
    for (int prop = vintrel::kHanyuPinlu; prop <= vintrel::kMandarin; ++prop) {
        line << " [";
        for (const auto& reading : readings(database, codePoint, radixaPropT(prop))) line << reading << "|";
        line << "]";
    }
    int volume = 0, page = 0, position = 0, virtualFlag = 0;
    const int found =
        database.getkHanYuData(static_cast<unsigned>(codePoint), &volume, &page, &position, &virtualFlag);
    line << " hanyu " << found;
    if (found == 0) line << " " << volume << " " << page << " " << position << " " << virtualFlag;
    return line.str();
}

std::string pythonScript(const std::string& name) {
    // The checkout this was built from; the build tree's tests name it too.
    const char* source = std::getenv("PROJECT_SOURCE_DIR");
    const std::string script =
        std::string(source ? source : RADIXA_PROJECT_SOURCE_DIR) + "/radixa/tests/" + name;
    return "/usr/bin/python3 " + testing_support::shellQuoted(script);
}

}  // namespace radixa_testing
