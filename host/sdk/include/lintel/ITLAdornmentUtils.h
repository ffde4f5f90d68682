#pragma once

// The lock adornment's utilities (interface 0x18F05 on the utilities class
// 0x1C9), which the workflow bridge calls to put the workflow plug-in's lock
// adornment on the page items of a story's frames or take it off. The slot
// order is the plug-in's.
#include "lintel/ITSUnknown.h"
#include "lintel/UIDList.h"

inline constexpr TSIID kTLAdornmentUtilsIID{0x18F05};

class ITLAdornmentUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTLAdornmentUtilsIID;

    // Adds the lock adornment to the page items; where that fails the host's
    // own workflow adornment is taken off them instead.
    virtual void AddToItems(const UIDList& items) = 0;
    // The page items that hold the frames of a story's frame list (an object
    // answering the story frame list 0x202), those not yet adorned.
    virtual void AddToStoryFrames(ITSUnknown* storyFrames) = 0;
    virtual void RemoveFromItems(const UIDList& items) = 0;
    virtual void RemoveFromStoryFrames(ITSUnknown* storyFrames) = 0;
    // Whether the story's first frame (or the page item itself) carries the adornment.
    virtual bool16 IsStoryAdorned(IDataBase* database, UID story) = 0;
    virtual bool16 IsFrameListAdorned(ITSUnknown* storyFrames) = 0;

protected:
    ~ITLAdornmentUtils() = default;
};
