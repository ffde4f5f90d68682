/*
 * Keeps a widget's list elements in a vector and answers reads from it by index. Edits check their
 * input first, then alter the vector and end in one shared step that, if asked, invalidates the
 * view on the same boss. The two derived templates add no behaviour of their own.
 */
#pragma once

// The host's list data templates, which plug-ins instantiate for their own
// element types: `WListBoxControlDataOf<T>` for list boxes,
// `DropDownListControlDataOf<T>` for drop-downs. Compiled into the module that
// names them, so the element vector never crosses a module.
#include "lintel/CTSUnknown.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IListControlData.h"

#include <type_traits>
#include <vector>

template <class T>
class ListControlDataOf : public CTSUnknown<IListControlDataOf<T>> {
public:
    using CTSUnknown<IListControlDataOf<T>>::CTSUnknown;

    std::int32_t Length() const override { return static_cast<std::int32_t>(elements_.size()); }
    // An index outside the list gives a default-built T, so T needs a default constructor and
    // callers can't tell the result from a stored default element.
    T Get(std::int32_t index) const override { return contains(index) ? elements_[at(index)] : T(); }
    TSString GetRowText(std::int32_t index) const override {
        if (!contains(index)) return TSString();
        const T& element = elements_[at(index)];
        if constexpr (std::is_same_v<T, TSString>) {
            return element;
        } else if constexpr (requires { ListRowText(element); }) {
            return ListRowText(element);
        } else {
            return TSString();
        }
    }
    void Add(const T& element, std::int32_t index, bool16 redraw) override {
        // Resolved before the range check, which then accepts Length() itself: with three
        // elements, index 3 appends and 4 is refused.
        if (index == IListControlData::kEnd) index = Length();
        if (index < 0 || index > Length()) return;
        elements_.insert(elements_.begin() + index, element);
        changed(redraw);
    }
    void AddAll(const T* elements, std::int32_t count, bool16 redraw) override {
        if (!elements || count <= 0) return;
        elements_.insert(elements_.end(), elements, elements + count);
        changed(redraw);
    }
    void Replace(std::int32_t index, const T& element, bool16 redraw) override {
        if (!contains(index)) return;
        elements_[at(index)] = element;
        changed(redraw);
    }
    void Remove(std::int32_t index, bool16 redraw) override {
        if (!contains(index)) return;
        elements_.erase(elements_.begin() + index);
        changed(redraw);
    }
    void Clear(bool16 redraw) override {
        if (elements_.empty()) return;
        elements_.clear();
        changed(redraw);
    }

private:
    bool contains(std::int32_t index) const { return index >= 0 && index < Length(); }
    static std::size_t at(std::int32_t index) { return static_cast<std::size_t>(index); }
    void changed(bool16 redraw) {
        // Passing kFalse lets a caller make several edits and redraw only with the last.
        if (!redraw) return;
        // Base members depend on T, so Boss() needs this-> to be found.
        const InterfacePtr<IControlView> view(this->Boss(), IControlView::kDefaultIID);
        if (view) view->Invalidate();
    }

    std::vector<T> elements_;
};

template <class T>
class WListBoxControlDataOf : public ListControlDataOf<T> {
public:
    using ListControlDataOf<T>::ListControlDataOf;
};

template <class T>
class DropDownListControlDataOf : public ListControlDataOf<T> {
public:
    using ListControlDataOf<T>::ListControlDataOf;
};
