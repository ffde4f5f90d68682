/*
 * Holds the contents of the list values. The list classes share one record type and one vector in
 * ValueListBase; each Add fills only the fields its list uses, and the getters read them back
 * through one bounds-checked lookup. An index outside the list answers a zero value, or null for a
 * string, rather than failing.
 */
#include "marvosa/MVValue.h"

#include <vector>

// One record type serves every list value; each list uses the fields it needs.
struct ValueListBase::Entries {
    struct Entry {
        MVPoint point{};
        int32_t unit = 0;
        uint32_t first = 0;
        uint32_t second = 0;
        CMVString text{};
    };
    std::vector<Entry> items;

    // The field of an entry, or its zero value outside the list.
    template <typename T>
    T get(uint32_t index, T Entry::*field) const {
        // Answers by value, so the result stays good after later Adds. An index equal to the count
        // is already outside: with 2 items, index 2 answers T{}.
        return index < items.size() ? items[index].*field : T{};
    }
};

Value::~Value() = default;

ValueListBase::ValueListBase(int32_t valueType) : Value(valueType), fEntries(new Entries) {}

// Entries is complete only in this source, so the delete has to stand here for its items to be
// destroyed.
ValueListBase::~ValueListBase() { delete fEntries; }

uint32_t ValueListBase::GetCount() const { return static_cast<uint32_t>(fEntries->items.size()); }

ValueVertexList::ValueVertexList() : ValueListBase(kValueVertexList) {}

void ValueVertexList::Add(const MVPoint& point, int32_t unit) {
    fEntries->items.push_back({.point = point, .unit = unit});
}

MVPoint ValueVertexList::GetPoint(uint32_t index) const {
    return fEntries->get(index, &Entries::Entry::point);
}

int32_t ValueVertexList::GetUnit(uint32_t index) const { return fEntries->get(index, &Entries::Entry::unit); }

ValueIdRefList::ValueIdRefList() : ValueListBase(kValueIdRefList) {}

void ValueIdRefList::Add(uint32_t id, uint32_t declaredType) {
    fEntries->items.push_back({.first = id, .second = declaredType});
}

uint32_t ValueIdRefList::GetID(uint32_t index) const { return fEntries->get(index, &Entries::Entry::first); }

uint32_t ValueIdRefList::GetDeclaredType(uint32_t index) const {
    return fEntries->get(index, &Entries::Entry::second);
}

ValueStringList::ValueStringList() : ValueListBase(kValueStringList) {}

void ValueStringList::Add(const IMVString& text) { fEntries->items.push_back({.text = CMVString(text)}); }

const IMVString* ValueStringList::GetString(uint32_t index) const {
    // Points into the vector, so a later Add may move the items and leave the pointer dangling.
    // Null tells a missing entry from a stored empty string.
    return index < fEntries->items.size() ? &fEntries->items[index].text : nullptr;
}

ValueRangeList::ValueRangeList() : ValueListBase(kValueRangeList) {}

void ValueRangeList::Add(uint32_t first, uint32_t last) {
    fEntries->items.push_back({.first = first, .second = last});
}

uint32_t ValueRangeList::GetFirst(uint32_t index) const {
    return fEntries->get(index, &Entries::Entry::first);
}

uint32_t ValueRangeList::GetLast(uint32_t index) const {
    return fEntries->get(index, &Entries::Entry::second);
}
