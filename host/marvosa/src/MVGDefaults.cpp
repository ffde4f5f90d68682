// The framework's own answers: every getter a reader does not override answers
// no value and marks the answer as the framework's.
#include "ImportState.h"
#include "marvosa/MVG.h"

// The getters keep their plain names here, as in the class declarations.
#pragma push_macro("GetObject")
#undef GetObject

#define MVG_CLASS(name, type) MVG##name::~MVG##name() = default;
#define MVG_GET(name, slot, getter)                                                                          \
    Value* MVG##name::getter() {                                                                             \
        marvosa::markFrameworkDefault();                                                                     \
        return nullptr;                                                                                      \
    }
#define MVG_END(name)
#define MVG_LIST(name, type)                                                                                 \
    MVG##name::MVG##name() : Element(type) {}
#define MVG_LIST_CLASS(name, type) MVG_LIST(name, type)
#include "marvosa/MVGClasses.inc"

#pragma pop_macro("GetObject")
