#pragma once

#include "lintel/LintelAPI.h"
#include "lintel/ids.h"

// A cancel request shared by whoever runs long work and whoever may stop it
// (a progress bar its user cancels, the harness's cancel-at-step queue): once
// raised it stays raised until reset.
class LINTEL_API CancelSignal {
public:
    CancelSignal() = default;
    CancelSignal(const CancelSignal&) = delete;
    CancelSignal& operator=(const CancelSignal&) = delete;

    void Cancel();
    void Reset();
    bool16 IsCancelled() const;

private:
    bool16 cancelled_ = kFalse;
};
