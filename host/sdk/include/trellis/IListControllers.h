#pragma once

// The selection of list boxes (interface 0x630) and drop-downs (0x636).
// What a user does broadcasts on the widget's subject; what code does only
// with `notify`, and never when nothing changes:
// - list boxes, protocol 0x604: 0x76C a click's selection, 0x76D a selection
//   extended with Shift or Control, 0x787 a double click on a row, 0x76B a
//   selection changed by code;
// - drop-downs, protocol 0x637: 0x775 another item chosen.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

inline constexpr MessageID kListSelectionByCodeMessage{0x76B};
inline constexpr MessageID kListClickMessage{0x76C};
inline constexpr MessageID kListExtendedMessage{0x76D};
inline constexpr MessageID kListDoubleClickMessage{0x787};
inline constexpr MessageID kDropDownChosenMessage{0x775};
inline constexpr TSIID kListProtocol{0x604};
inline constexpr TSIID kDropDownProtocol{0x637};
// Characters typed into a list box no further apart than this (milliseconds)
// make one type-to-find search; after a longer pause a new one starts.
inline constexpr unsigned long kTypeToFindPause = 1000;

class IListBoxController : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x630};

    // Rows outside the list are refused. A list without multiple selection
    // keeps one row: selecting another replaces it.
    virtual void Select(std::int32_t row, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void Deselect(std::int32_t row, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void DeselectAll(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual bool16 IsSelected(std::int32_t row) const = 0;
    // The selected rows still in the list, ascending: how many there are, the
    // first `capacity` of them written to `rows`.
    virtual std::int32_t GetSelected(std::int32_t* rows, std::int32_t capacity) const = 0;
    // The first selected row, or -1.
    virtual std::int32_t GetSelectedIndex() const = 0;
    virtual bool16 IsMultipleSelection() const = 0;
    // The row at a point in the list box's coordinates, or -1; rows are all
    // as high, from the top of the first row shown.
    virtual std::int32_t RowAt(double y) const = 0;
    virtual double GetRowHeight() const = 0;
    // The name a row goes by when the user types to find it; empty for a row
    // the list does not have.
    virtual TSString GetRowName(std::int32_t row) const = 0;
    // The list scrolls by whole rows: the row shown at its top. It never
    // scrolls further than needed to show the last row at the bottom, and a
    // list whose rows all fit does not scroll.
    virtual std::int32_t GetScrollRow() const = 0;
    virtual void SetScrollRow(std::int32_t row) = 0;
    // Scrolls as little as needed to show the whole row; nothing for a row
    // the list does not have.
    virtual void ScrollRowIntoView(std::int32_t row) = 0;
    // The width a row widget lays out in: the list's, less its scroll bar's
    // while it shows one, so that nothing of a row lies under the bar.
    virtual double GetRowWidth() const = 0;

protected:
    ~IListBoxController() = default;
};

class IDropDownListController : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x636};

    // -1 shows no item; an index outside the list is refused.
    virtual void Select(std::int32_t index, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual std::int32_t GetSelected() const = 0;

protected:
    ~IDropDownListController() = default;
};
