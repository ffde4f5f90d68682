/*
 * Lets a queued number decide at which question a signal starts to answer that it is cancelled;
 * each new signal takes the oldest number.
 */
#include "lintel/CancelSignal.h"

#include "lintel/inspect/ProgressControl.h"

#include <deque>

namespace {

std::deque<std::int32_t>& queuedSignalCancels() {
    static std::deque<std::int32_t> queue;
    return queue;
}

}  // namespace

CancelSignal::CancelSignal() {
    auto& queue = queuedSignalCancels();
    if (queue.empty()) return;
    // Counts up to zero: a queued 3 becomes -3, so the third IsCancelled cancels.
    asked_ = -queue.front();
    queue.pop_front();
}

void CancelSignal::Cancel() { cancelled_ = kTrue; }

void CancelSignal::Reset() {
    cancelled_ = kFalse;
    asked_ = 0;
}

bool16 CancelSignal::IsCancelled() const {
    if (asked_ < 0 && ++asked_ == 0) cancelled_ = kTrue;
    return cancelled_;
}

void LintelQueueSignalCancelAt(std::int32_t question) {
    if (question <= 0)
        queuedSignalCancels().clear();
    else
        queuedSignalCancels().push_back(question);
}
