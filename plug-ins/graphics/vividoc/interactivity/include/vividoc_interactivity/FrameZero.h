#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vividoc {

// One block of the movie's first frame, in the order the frame gets them.
struct FrameZeroBlock {
    enum class Kind { ABC, Symbol, BinaryData };
    Kind kind = Kind::ABC;
    std::vector<std::uint8_t> bytes;          // ABC and BinaryData
    std::string className;                    // Symbol and BinaryData, qualified
    std::optional<std::size_t> hyperlinkButton;  // Symbol: the button's position; none binds the main timeline
};

struct FrameZeroInputs {
    std::uint32_t frameCount = 0;
    bool interactive = false;
    // The runtime's (interactive) or the stop-only class code; empty when none could be read.
    std::vector<std::uint8_t> classCode;
    // Interactive movies only; empty when it could not be made.
    std::vector<std::uint8_t> embeddedData;
    // The highlight of each hyperlink button, in the order they were placed.
    std::vector<std::uint32_t> hyperlinkHighlights;
};

// Every block the first frame needs, or nothing when one of them cannot be
// made: a movie whose frame 0 holds only some of its classes would fail in
// the player, so all units are built before the frame is given any.
std::optional<std::vector<FrameZeroBlock>> PlanFrameZero(const FrameZeroInputs& inputs);

}  // namespace vividoc
