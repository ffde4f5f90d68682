#pragma once

// clang-format off
#include <windows.h>

#include "marvosa/MVElement.h"
// clang-format on

#include "tsmodule/ConversionException.h"

namespace tsmodule {

// Adds a new child to a parent that owns it from then on; a child that could
// not be made raises FailedAllocation with `message`, and one the parent
// refuses is deleted.
template <class Child>
Child* AddNewChild(Element* parent, Child* child, const char* message) {
    ThrowIfNull(child, message);
    if (!parent->AddChild(child)) {
        delete child;
        ThrowException(message);
    }
    return child;
}

}  // namespace tsmodule
