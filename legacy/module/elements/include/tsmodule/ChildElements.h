#pragma once

#include "marvosa/MVElement.h"
#include "tsmodule/ConversionException.h"

#include <windows.h>

#include <memory>

namespace tsmodule {

struct DeleteElement {
    void operator()(Element* element) const { delete element; }
};
// An element until its parent or the framework takes it.
template <class Kind>
using ElementHold = std::unique_ptr<Kind, DeleteElement>;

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
