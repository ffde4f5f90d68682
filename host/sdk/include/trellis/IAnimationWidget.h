#pragma once

// The host's animation widget (class 0x1645E, interface 0x16430): an area that
// plays a movie by its address or path and, while there is none to play,
// shows a fallback picture from a plug-in's PNG art.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"
#include "lintel/ids.h"

#include <cstdint>

class IAnimationWidget : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x16430};
    // The movie to play; `play` false loads it without playing.
    virtual void LoadMovie(const TSString& movie, bool16 play) = 0;
    virtual void SetFallbackPicture(PluginID plugin, std::uint32_t resourceID) = 0;
    // Plays from the frame given; Stop holds the movie where it is.
    virtual void Play(std::int32_t frame) = 0;
    virtual void Stop() = 0;

protected:
    ~IAnimationWidget() = default;
};
