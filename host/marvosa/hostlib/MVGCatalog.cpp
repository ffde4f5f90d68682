/*
 * Builds a constant table of the element classes by including one class list three times, each
 * time with other macros. The first pass makes the cast and calling functions, the second the
 * getter arrays, and the third the rows that point to both, so the passes must stay in this order.
 * Lookups then go by type number or over the whole span.
 */
#include "marvosa/host/MVGCatalog.h"

#include "marvosa/MVG.h"

#include <algorithm>

#pragma push_macro("GetObject")
#undef GetObject

namespace mvhost {
namespace {

// One calling function and one cast per row of the table.
#define MVG_CLASS(name, type)                                                                                \
    void* cast##name(Element* element) { return dynamic_cast<MVG##name*>(element); }
#define MVG_LIST(name, type) MVG_CLASS(name, type)
#define MVG_LIST_CLASS(name, type) MVG_CLASS(name, type)
// The object must be the pointer that the same class's cast function returned, since static_cast
// from void* adjusts and checks nothing.
#define MVG_GET(name, slot, getter)                                                                          \
    Value* call##name##getter(void* object) { return static_cast<MVG##name*>(object)->getter(); }
#define MVG_END(name)
#include "marvosa/MVGClasses.inc"

// The getters of every class, one array per class.
#define MVG_CLASS(name, type) constexpr MVGGetterInfo getters##name[] = {
#define MVG_LIST_CLASS(name, type) MVG_CLASS(name, type)
#define MVG_GET(name, slot, getter) {slot, #getter, call##name##getter},
#define MVG_END(name)                                                                                        \
    }                                                                                                        \
    ;
// A plain list class has no getters of its own, so it gets no array here and an empty one in its
// row.
#define MVG_LIST(name, type)
#include "marvosa/MVGClasses.inc"

constexpr MVGClassInfo kCatalog[] = {
#define MVG_CLASS(name, type) {#name, type, false, cast##name, getters##name},
#define MVG_LIST_CLASS(name, type) {#name, type, true, cast##name, getters##name},
#define MVG_LIST(name, type) {#name, type, true, cast##name, {}},
#define MVG_GET(name, slot, getter)
#define MVG_END(name)
#include "marvosa/MVGClasses.inc"
};

}  // namespace

std::span<const MVGClassInfo> mvgCatalog() { return kCatalog; }

// Searches linearly and answers the first row of that type, or null when no row has it.
const MVGClassInfo* findMVGClass(uint32_t type) {
    const auto found = std::find_if(std::begin(kCatalog), std::end(kCatalog),
                                    [type](const MVGClassInfo& info) { return info.type == type; });
    return found == std::end(kCatalog) ? nullptr : &*found;
}

}  // namespace mvhost

#pragma pop_macro("GetObject")
