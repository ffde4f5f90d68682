#pragma once

// Where a plug-in's binding client hands the errors that binding-host
// procedures answer: the host records each and raises it as the caller's own
// error type, thrown from the caller's module so the caller catches it by class.
#include "kiv/kiv_types.h"
#include "lintel/LintelAPI.h"

extern "C" LINTEL_API void LintelRecordKIVError(KIVErr error);

// Never returns: a caller that went on after handing an error over would work
// with outputs the failed procedure never wrote.
template <class Error>
[[noreturn]] void KIVHandleErrorPublic(const Error& error) {
    LintelRecordKIVError(error.handle());
    throw error;
}
