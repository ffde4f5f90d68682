#pragma once

#include "marvosa/MVElement.h"
#include "marvosa/MVValue.h"

#include <windows.h>

#include <cstdint>

// The framework's element classes, from the one table in MVGClasses.inc.
//
// A getter class is an interface: a reader's element class derives from it and
// from Element, passes kElementType to Element and overrides the getters it
// answers. Each getter answers a new Value owned by the caller, or null; one
// left to the framework answers null and marks the answer as the framework's.
// A list class is an Element already; a reader's class derives from it alone.
//
// windows.h turns GetObject into a macro; the declarations keep the plain name,
// so a reader that overrides it undefines the macro first. windows.h is included
// here, before the name is saved, so no includer has to order its includes for it.
#pragma push_macro("GetObject")
#undef GetObject

#define MVG_CLASS(name, type)                                                                                \
    class MARVOSA_API MVG##name {                                                                            \
    public:                                                                                                  \
        enum : uint32_t { kElementType = type };                                                             \
        MVG##name() = default;                                                                               \
        MVG##name(const MVG##name&) = delete;                                                                \
        MVG##name& operator=(const MVG##name&) = delete;                                                     \
        virtual ~MVG##name();
#define MVG_GET(name, slot, getter) virtual Value* getter();
#define MVG_END(name)                                                                                        \
    }                                                                                                        \
    ;
#define MVG_LIST(name, type)                                                                                 \
    class MARVOSA_API MVG##name : public Element {                                                           \
    public:                                                                                                  \
        enum : uint32_t { kElementType = type };                                                             \
        MVG##name();                                                                                         \
    };
#define MVG_LIST_CLASS(name, type)                                                                           \
    class MARVOSA_API MVG##name : public Element {                                                           \
    public:                                                                                                  \
        enum : uint32_t { kElementType = type };                                                             \
        MVG##name();
#include "marvosa/MVGClasses.inc"

#pragma pop_macro("GetObject")
