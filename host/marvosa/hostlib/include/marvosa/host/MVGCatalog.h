#pragma once

#include "marvosa/MVElement.h"
#include "marvosa/MVValue.h"

#include <cstdint>
#include <span>

namespace mvhost {

// One getter of a framework class, called on the object that the class's cast
// answered.
struct MVGGetterInfo {
    uint32_t slot;
    const char* name;
    Value* (*call)(void* object);
};

// One framework element class, as the host finds it behind an element.
struct MVGClassInfo {
    const char* name;  // without "MVG"
    uint32_t type;
    bool isList;
    // The element as an object of the class, or null when it is not one.
    void* (*cast)(Element* element);
    std::span<const MVGGetterInfo> getters;
};

// Every class of the table, in table order.
std::span<const MVGClassInfo> mvgCatalog();
// Null for a type without a class.
const MVGClassInfo* findMVGClass(uint32_t type);

}  // namespace mvhost
