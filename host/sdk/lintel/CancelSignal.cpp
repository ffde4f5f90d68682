#include "lintel/CancelSignal.h"

void CancelSignal::Cancel() { cancelled_ = kTrue; }

void CancelSignal::Reset() { cancelled_ = kFalse; }

bool16 CancelSignal::IsCancelled() const { return cancelled_; }
