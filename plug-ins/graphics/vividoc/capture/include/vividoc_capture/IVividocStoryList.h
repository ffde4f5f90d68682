#pragma once

#include "lintel/IDataBase.h"
#include "vividoc_capture/CaptureViewIDs.h"

// The frames met so far per story during an export, so that each frame of a
// story is announced once.
class IVividocStoryList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kVividocStoryListIID;
    // True when the frame is new for its story and not left out of drawing text.
    virtual bool AddFrame(IDataBase* database, const UID* story, const UID* frame) = 0;
    virtual void Clear() = 0;

protected:
    ~IVividocStoryList() = default;
};
