/*
 * Runs a Node script over a set of movies and turns its text report back into readable strings.
 * Each movie adds its expected signature, version and path to a single command line.
 */
#include "support/SwfCheck.h"

#include "support/ShellQuote.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace testing_support {

HostToolResult checkSwfMovies(const std::vector<SwfCheckedMovie>& movies, const std::string& flags) {
    const char* sourceDir = std::getenv("PROJECT_SOURCE_DIR");
    std::string commandLine =
        "node " + shellQuoted(std::string(sourceDir ? sourceDir : ".") + "/tools/swfcheck/swfcheck.mjs");
    // The flags go in unquoted, so one string can carry several.
    if (!flags.empty()) commandLine += " " + flags;
    for (const auto& movie : movies) {
        commandLine += " --expect " + shellQuoted(movie.signature) + " " + std::to_string(movie.version) +
                       " " + hostPath(movie.path);
    }
    return runHostTool(commandLine);
}

// Reads the report line by line. A font's codes must come before the runs that use them, as glyphs
// are looked up at once.
std::vector<std::string> swfTextRecords(const std::string& checked) {
    std::map<std::string, std::vector<unsigned>> codes;
    std::vector<std::string> texts;
    std::string font, runFont;
    std::istringstream lines(checked);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "font") {
            words >> font;
        } else if (word == "codes") {
            for (unsigned code; words >> code;) codes[font].push_back(code);
        } else if (word == "text") {
            texts.emplace_back();
            runFont.clear();
        } else if (word == "run" && !texts.empty()) {
            std::string value;
            words >> word >> value;
            // A dash keeps the font of the previous run in the same text.
            if (value != "-") runFont = value;
            while (words >> word && word != "glyphs") {
            }
            const std::vector<unsigned>& table = codes[runFont];
            for (std::string glyph; words >> glyph;) {
                const std::size_t index = std::stoul(glyph.substr(0, glyph.find(':')));
                // Each glyph is an index before a colon: "3:120" takes the font's fourth code.
                // Codes outside ASCII or the table become a question mark.
                texts.back() += index < table.size() && table[index] < 0x80 ? char(table[index]) : '?';
            }
        }
    }
    return texts;
}

}  // namespace testing_support
