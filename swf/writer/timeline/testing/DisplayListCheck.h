#pragma once

#include <string>
#include <vector>

namespace swf {
class SwfAnimation;
}

namespace swf::testing {

// What the SWF checker says of one movie in display-list mode: its "frame", "depth" and "note"
// lines in order, without their indentation, and whether the movie passed.
struct DisplayListReport {
    std::vector<std::string> lines;
    bool passed = false;
};

// Writes the movies and replays them in one run of the checker; `output` gets all it printed.
std::vector<DisplayListReport> displayLists(const std::vector<SwfAnimation*>& movies, std::string& output);

}  // namespace swf::testing
