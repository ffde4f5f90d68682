#pragma once

// The elements a list box or drop-down shows (interface 0x604). The host's
// widgets need only the length; plug-ins keep typed elements through
// IListControlDataOf<T>, whose implementations they instantiate themselves
// (trellis/ListControlDataOf.h). Changing the list invalidates the widget
// when `redraw` asks it, and broadcasts nothing: the selection is told apart.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

class IListControlData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x604};
    // Where Add puts an element when given as its index: after the last one.
    static constexpr std::int32_t kEnd = -2;

    virtual std::int32_t Length() const = 0;
    // The text the row shows: the element of a list of texts; for another
    // element type what `ListRowText(element)` gives where the type's
    // namespace declares one, none otherwise (or outside the list).
    virtual TSString GetRowText(std::int32_t index) const = 0;
    // An index outside the list changes nothing.
    virtual void Remove(std::int32_t index, bool16 redraw = kTrue) = 0;
    virtual void Clear(bool16 redraw = kTrue) = 0;

protected:
    ~IListControlData() = default;
};

template <class T>
class IListControlDataOf : public IListControlData {
public:
    // The element at the index; a default element outside the list.
    virtual T Get(std::int32_t index) const = 0;
    // At an index from 0 to the length, or kEnd; another index adds nothing.
    virtual void Add(const T& element, std::int32_t at = kEnd, bool16 redraw = kTrue) = 0;
    virtual void AddAll(const T* elements, std::int32_t count, bool16 redraw = kTrue) = 0;
    virtual void Replace(std::int32_t index, const T& element, bool16 redraw = kTrue) = 0;

protected:
    ~IListControlDataOf() = default;
};

// The pair drop-downs list: a shown text and the value it stands for.
template <class A, class B>
struct J7Pair {
    A first{};
    B second{};
    friend bool operator==(const J7Pair&, const J7Pair&) = default;
};

// A pair's row shows its text.
template <class B>
TSString ListRowText(const J7Pair<TSString, B>& pair) {
    return pair.first;
}
