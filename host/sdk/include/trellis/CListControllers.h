#pragma once

// The host's list box and drop-down controllers, which plug-ins' controllers
// derive from.
//
// Block of 0x630 in a view: real row height (above 0), bool multiple selection.
// Block of 0x636 in a view: i32 selected index (-1 for none).
#include "lintel/CTSUnknown.h"
#include "trellis/IListControllers.h"
#include "trellis/TrellisAPI.h"

#include <vector>

class ITSStream;

class TRELLIS_API CListBoxController : public CTSUnknown<IListBoxController> {
public:
    explicit CListBoxController(ITSUnknown* boss);
    ~CListBoxController() override;

    void Select(std::int32_t row, bool16 invalidate, bool16 notify) override;
    void Deselect(std::int32_t row, bool16 invalidate, bool16 notify) override;
    void DeselectAll(bool16 invalidate, bool16 notify) override;
    bool16 IsSelected(std::int32_t row) const override;
    std::int32_t GetSelected(std::int32_t* rows, std::int32_t capacity) const override;
    std::int32_t GetSelectedIndex() const override;
    bool16 IsMultipleSelection() const override;
    std::int32_t RowAt(double y) const override;
    double GetRowHeight() const override { return rowHeight_; }
    // The row's text in the list of texts.
    TSString GetRowName(std::int32_t row) const override;
    std::int32_t GetScrollRow() const override;
    void SetScrollRow(std::int32_t row) override;
    void ScrollRowIntoView(std::int32_t row) override;
    double GetRowWidth() const override;

    // What a user's click does, with the change it broadcasts: the row alone
    // selected, the row toggled or the range from the last clicked row.
    void ClickRow(std::int32_t row, bool toggle, bool extend);
    void ReadWrite(ITSStream* stream, ImplementationID id);

private:
    std::int32_t length() const;
    // Makes the rows the selection; true when it changed.
    bool setSelection(std::vector<std::int32_t> rows, bool16 invalidate);
    // How many whole rows the list's frame shows (at least one).
    std::int32_t rowsShown() const;

    std::vector<std::int32_t> selected_;  // ascending
    std::int32_t anchor_ = -1;
    // As last set; read through GetScrollRow, which keeps it in the rows
    // the list has now.
    std::int32_t scrollRow_ = 0;
    double rowHeight_ = 18;
    bool16 multiple_ = kFalse;
};

class TRELLIS_API CDropDownListController : public CTSUnknown<IDropDownListController> {
public:
    explicit CDropDownListController(ITSUnknown* boss);
    ~CDropDownListController() override;

    void Select(std::int32_t index, bool16 invalidate, bool16 notify) override;
    std::int32_t GetSelected() const override;
    void ReadWrite(ITSStream* stream, ImplementationID id);

private:
    std::int32_t selected_ = -1;
};
