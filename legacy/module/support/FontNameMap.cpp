/*
 * Maps font names to an identifier and a key, held in three parallel arrays that share one index
 * per name. Lookups go through a linear find that answers count_ for an absent name. Add does its
 * allocating before it raises the count, so a failure leaves the mappings as they were. All
 * capacity_ holders in names_ are constructed, not just the count_ in use, and so the array is
 * destroyed by its capacity.
 */
#include "tsmodule/FontNameMap.h"

#include "tsmodule/ConversionException.h"
#include "tsmodule/ModuleMemory.h"

#include <new>

namespace {

constexpr const char* kInvalidName = "Invalid font Name entry when adding the mapping";

void requireName(const IMVString* name) {
    RequireParameter(name != nullptr && !name->IsNull(), kInvalidName);
}

IMVStringPtr* makeArray(uint32_t size) {
    void* block = tsmodule::allocateOrThrow(sizeof(IMVStringPtr) * size, "Allocation failed on font names!");
    auto* array = static_cast<IMVStringPtr*>(block);
    for (uint32_t i = 0; i < size; ++i) new (array + i) IMVStringPtr();
    return array;
}

void destroyArray(IMVStringPtr* array, uint32_t size) {
    if (array == nullptr) return;
    for (uint32_t i = 0; i < size; ++i) array[i].~IMVStringPtr();
    tsmodule::freeBlock(array);
}

}  // namespace

FontNameMap::FontNameMap(uint32_t growthStep) : growthStep_(growthStep) {
    // A step of 0 would make grow build an array of exactly count_ slots, with none left for the
    // new name.
    AssertThat(growthStep > 0, "initialSize too small!");
}

FontNameMap::~FontNameMap() { destroyArray(names_, capacity_); }

uint32_t FontNameMap::find(const IMVString* name) const {
    for (uint32_t i = 0; i < count_; ++i)
        if (names_[i].operator->() != nullptr && *names_[i].operator->() == *name) return i;
    return count_;
}

void FontNameMap::grow() {
    const uint32_t capacity = count_ + growthStep_;
    IMVStringPtr* grown = makeArray(capacity);
    try {
        // The old array stays untouched until all names are copied, so a failure has only the new
        // one to undo.
        for (uint32_t i = 0; i < count_; ++i) grown[i] = names_[i];
    } catch (const std::bad_alloc&) {
        destroyArray(grown, capacity);
        ThrowIfNull(nullptr, "Allocation failed on font names!");
    }
    destroyArray(names_, capacity_);
    names_ = grown;
    capacity_ = capacity;
}

uint16_t FontNameMap::Add(const IMVString* name, const MVID_MVType& identifier, const TID_RIX& key) {
    requireName(name);
    if (find(name) != count_) return 0;
    // Everything that can fail to allocate comes before the first change.
    identifiers_.reserve(count_ + 1);
    keys_.reserve(count_ + 1);
    // Grows one name early: with a step of 50, the array of 50 is replaced by one of 99 when 49
    // names are held.
    if (count_ + 1 >= capacity_) grow();
    try {
        // The slot at count_ is not yet visible to find, so a failure here changes nothing a
        // lookup can see.
        names_[count_] = const_cast<IMVString*>(name);
    } catch (const std::bad_alloc&) {
        ThrowIfNull(nullptr, "Allocation failed on font names!");
    }
    // The reserves above leave room, so these appends need no allocation once the name is set.
    identifiers_.push_back(identifier);
    keys_.push_back(key);
    ++count_;
    return 1;
}

uint16_t FontNameMap::Find(const IMVString* name, MVID_MVType& identifier, TID_RIX& key) const {
    requireName(name);
    const uint32_t at = find(name);
    if (at == count_) return 0;
    identifier = identifiers_[at];
    key = keys_[at];
    return 1;
}

uint16_t FontNameMap::Update(const IMVString* name, const MVID_MVType& identifier, const TID_RIX& key) {
    requireName(name);
    const uint32_t at = find(name);
    if (at == count_) return 0;
    identifiers_[at] = identifier;
    keys_[at] = key;
    return 1;
}

void FontNameMap::Clear() {
    destroyArray(names_, capacity_);
    names_ = nullptr;
    count_ = capacity_ = 0;
    identifiers_ = {};
    keys_ = {};
}
