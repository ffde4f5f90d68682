// The script a frame runs to play a video from an address into a video
// instance of the timeline, through a connection and a net stream.
#pragma once

#include <string_view>

namespace swf {
class SwfScript;
}

namespace vantry {

void AddPlayMovieScript(swf::SwfScript& script, std::string_view videoInstance, std::string_view address);

}  // namespace vantry
