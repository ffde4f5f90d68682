/*
 * Writes movies to a temporary folder, runs the checker over them in one batch and sorts its
 * printed text into one DecodedMedia a movie. The parser goes by indentation: unindented lines
 * open a movie or give a verdict, two spaces and a digit mark a tag, and four spaces mark content.
 * Record lines after a glyph line go to that glyph's shape.
 */
#include "MediaCheck.h"

#include "SwfTesting.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "swf/SwfAnimation.h"

#include <cctype>
#include <sstream>

namespace swf::testing {
namespace {

bool isTagLine(const std::string& line) {
    return line.size() > 2 && line.rfind("  ", 0) == 0 && std::isdigit(static_cast<unsigned char>(line[2]));
}

std::vector<DecodedMedia> decodedMedia(const std::string& output) {
    std::vector<DecodedMedia> movies;
    std::istringstream lines(output);
    std::string line;
    DecodedShape* glyph = nullptr;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        if (line[0] != ' ') {
            // OK and FAIL lines are verdicts and open no movie; any other unindented line does.
            if (line.rfind("OK ", 0) != 0 && line.rfind("FAIL ", 0) != 0) movies.emplace_back();
            glyph = nullptr;
            continue;
        }
        if (movies.empty()) continue;
        DecodedMedia& movie = movies.back();
        std::istringstream in(line);
        if (isTagLine(line)) {
            int offset = 0, code = 0;
            if (in >> offset >> code) movie.tagCodes.push_back(code);
            glyph = nullptr;
            continue;
        }
        // Lines indented deeper than four spaces are skipped without ending the current glyph.
        if (line.rfind("    ", 0) != 0 || line.size() < 5 || line[4] == ' ') continue;
        std::string kind;
        in >> kind;
        if (kind == "glyph") {
            DecodedGlyph decoded;
            in >> decoded.fontId >> decoded.index;
            movie.glyphs.push_back(decoded);
            // Points into the vector, so it holds only until the next glyph is added, and is then
            // set anew at once.
            glyph = &movie.glyphs.back().shape;
            continue;
        }
        // The first line that is no record ends the glyph and is kept as content, taken from the
        // whole line because words of the stream are already used up.
        if (glyph && readRecordLine(kind, in, *glyph)) continue;
        glyph = nullptr;
        movie.lines.push_back(line.substr(4));
    }
    return movies;
}

}  // namespace

std::vector<std::string> DecodedMedia::linesStarting(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& line : lines) {
        // The added space makes the prefix end at a word: "run" finds "run 3" but not "runs 3".
        if (line.rfind(prefix + " ", 0) == 0 || line == prefix) found.push_back(line);
    }
    return found;
}

std::vector<const DecodedGlyph*> DecodedMedia::glyphsOf(int64_t fontId) const {
    std::vector<const DecodedGlyph*> found;
    for (const auto& glyph : glyphs) {
        // The pointers lead into this object's glyphs and must not outlive it or a change to that
        // vector.
        if (glyph.fontId == fontId) found.push_back(&glyph);
    }
    return found;
}

MediaCheck checkMediaMovies(const std::vector<SwfAnimation*>& movies) {
    testing_support::TempDir folder(L"swfmedia");
    std::vector<testing_support::SwfCheckedMovie> files;
    for (size_t i = 0; i < movies.size(); ++i) {
        const auto path = folder / (L"movie" + std::to_wstring(i) + L".swf");
        writeFile(path, writtenMovie(*movies[i]));
        files.push_back({path, "FWS", movies[i]->swfVersion});
    }
    const auto result = testing_support::checkSwfMovies(files);
    return {result.exitCode, result.output, decodedMedia(result.output)};
}

std::vector<std::string> wordsOf(const std::string& line, size_t skip) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; in >> word; ++i) {
        // Skipping as many words as the line has, or more, gives an empty list.
        if (i >= skip) words.push_back(word);
    }
    return words;
}

}  // namespace swf::testing
