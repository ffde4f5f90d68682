#pragma once

namespace zelui::automateui {

// Switches for whoever debugs playback; nothing in the system turns them on.
struct AutomationOptions {
    // Playback also records what it plays into "ActionPlayerDebug.xml" beside the program.
    static inline bool debugPlayback = false;
    // Every mouse move is recorded, not only those of a drag.
    static inline bool recordAllMoves = false;
};

}  // namespace zelui::automateui
