#pragma once

#include "support/HostTool.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A movie for the SWF checker and the signature ("FWS" or "CWS") and version it must carry.
struct SwfCheckedMovie {
    std::filesystem::path path;
    std::string signature = "FWS";
    int version = 8;
};

// Runs the strict SWF checker (tools/swfcheck) over the movies in one batch. Exit code 0 when
// every movie passed; the output has a line per tag and per action and, for each movie, a closing
// "OK <path>" or "FAIL <path>: <reason>".
// flags go to the checker before the movies ("--summary" adds a line per placement).
HostToolResult checkSwfMovies(const std::vector<SwfCheckedMovie>& movies, const std::string& flags = "");

// The characters of each text record in the checker's output, in its order: every glyph of a
// "run" line read through the code table of the font the run names (a run naming none keeps the
// text's font so far). A glyph without an ASCII code shows as '?'.
std::vector<std::string> swfTextRecords(const std::string& checked);

}  // namespace testing_support
