#pragma once

// What `brivane workflow` reports of a document under the editorial workflow:
// the text frames that show a story, each frame's adornments with its story's
// icon and tip, and where the lock adornment's icon should appear in the front
// layout view by the adornment's placement rules.
#include "harness/DocumentBuilder.h"
#include "hostdoc/Document.h"
#include "lintel/TSGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brivane::workflow {

struct ShownStory {
    std::uint32_t frame = 0, story = 0;  // as the description numbers them
    UID frameUID, storyUID;
};

// The text frames of the description's pages that show a story, in the
// description's order.
std::vector<ShownStory> textFrames(const hostdoc::Document& description, const harness::BuiltDocument& built);

// One line a frame: its adornment classes (or none), its story's icon ID and
// tip text, the story files' folder left out of the tip so the text is the
// same wherever the document's folder lies.
std::string frameStates(IDataBase* database, const std::vector<ShownStory>& frames);

// One line a managed story of the description: its lock state as the
// workflow answers it now and the size of its story file (or "no file").
std::string storyLocks(const hostdoc::Document& description, const harness::BuiltDocument& built);

// The alerts the host showed from the `first` on, a line each: the message,
// the buttons and the button chosen.
std::string alertsFrom(std::size_t first);

// A lock adornment's icon as the view should show it: its top-left device pixel.
struct IconPlacement {
    std::uint32_t frame = 0, icon = 0;
    std::int32_t x = 0, y = 0;
};
// Every frame carrying the lock adornment whose story answers an icon.
std::vector<IconPlacement> iconPlacements(IDataBase* database, const std::vector<ShownStory>& frames,
                                          const TSMatrix& pasteboardToView);
// One line a placement: "  icon 1006 of frame 102 at 47,117", so what looks
// at the picture knows where each icon should show.
std::string iconsInView(const std::vector<IconPlacement>& icons);

// One line a frame: the view pixels its bounds lie on, left and top to right
// and bottom ("  frame 100 in the picture: 40,40 to 220,100"), so what looks at
// the picture knows where each frame and its text should show.
std::string framesInView(IDataBase* database, const std::vector<ShownStory>& frames, const TSMatrix& pasteboardToView);

// The pasteboard-to-view matrix and view size that show every frame with
// room around it for icons at their edges.
struct ViewFraming {
    TSMatrix matrix;
    std::int32_t width = 0, height = 0;
};
ViewFraming frameView(IDataBase* database, const std::vector<ShownStory>& frames);

}  // namespace brivane::workflow
