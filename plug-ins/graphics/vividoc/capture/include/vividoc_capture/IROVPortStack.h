#pragma once

#include "kiv/kiv_types.h"
#include "lintel/ITSUnknown.h"
#include "vividoc_capture/CaptureViewIDs.h"

// Puts a graphics-manager port in front of the capture view's current one and
// brings the previous one back, last in, first out.
class IROVPortStack : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kROVPortStackIID;
    virtual void Push(KIVContainer port) = 0;
    // Nothing happens on an empty stack.
    virtual void Pop() = 0;

protected:
    ~IROVPortStack() = default;
};
