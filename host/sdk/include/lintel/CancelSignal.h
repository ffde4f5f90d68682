#pragma once

#include "lintel/LintelAPI.h"
#include "lintel/ids.h"

#include <cstdint>

// A cancel request shared by whoever runs long work and whoever may stop it
// (a progress bar its user cancels, the harness's cancel-at-step queue): once
// raised it stays raised until reset. Headless, the user's cancel comes from
// the harness's queue of signals, each raised at a question it names.
class LINTEL_API CancelSignal {
public:
    CancelSignal();
    CancelSignal(const CancelSignal&) = delete;
    CancelSignal& operator=(const CancelSignal&) = delete;

    void Cancel();
    void Reset();
    bool16 IsCancelled() const;

private:
    mutable std::int32_t asked_ = 0;  // counts up from minus the queued question
    mutable bool16 cancelled_ = kFalse;
};
