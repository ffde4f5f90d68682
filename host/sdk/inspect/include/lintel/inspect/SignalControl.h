#pragma once

// Host-only: how the model's commands raise the host's signals (HostSignals.h)
// and what tests see of signalling.
#include "lintel/ICommand.h"
#include "lintel/IDataBase.h"
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {

// Raises a host signal with the host's signal class: the command (may be
// null), the document (for the document signal; may be null) and the UIDs of
// the link list (link signals; in the document's database). Answers 0 when
// every responder succeeded, else the first failing responder's code (the
// signalling stops there and the global error code is reset to 0). Nothing
// happens, and 0 is answered, when no responder is registered.
LINTEL_API std::uint32_t LintelRaiseHostSignal(std::uint32_t service, ICommand* command, IDataBase* document,
                                               const std::uint32_t* uids, std::int32_t count);

// Every signal that reached at least one responder since the host started, in
// order: its service ID and how many responders were called.
LINTEL_API std::int32_t LintelSignalCount();
LINTEL_API std::uint32_t LintelSignalAt(std::int32_t index, std::int32_t* respondersCalled);
}
