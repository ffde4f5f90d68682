#pragma once

#include "canvas_controls/UI_ListBox.h"
#include "canvas_controls/UI_PicturePopup.h"
#include "canvas_eve_controls/UI_PicturePopupListBoxItem.h"
#include "canvas_eve_controls/UI_PicturePopupListboxWindow.h"
#include "canvas_nodes/CountedRef.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zelui::controls {

// A pop-up whose menu is a list of rows, each a picture and a label, opened in a
// window of its own below the control (above it when the screen ends first).
class UI_PicturePopupListBox : public zelui::ui::UI_PicturePopup {
public:
    using SelectionDisplay = std::function<void(const zelui::ui::RectF& rect, zelui::ui::UI_ListBoxItem* row)>;

    // The mode in which the list stands for the pop-up's own items and every row
    // browsed selects its item at once.
    static constexpr int kBrowseSelects = 2;
    // Above the first row and below the last, together.
    static constexpr int kListMargin = 4;

    UI_PicturePopupListBox();
    ~UI_PicturePopupListBox() override;

    void RunPopupMenu(std::uint8_t modifiers) override;
    // Shows the selected row inside the control.
    virtual void ShowSelection(const zelui::ui::RectF& rect, zelui::ui::UI_ListBoxItem* row);
    // The pop-up's items as text rows, an empty item as a separator.
    virtual void RebuildList();

    void AddPictureRow(const std::u16string& label, const std::u16string& pictureName);
    void SetPictureSupplier(PictureSupplier supplier) { pictureSupplier_ = std::move(supplier); }
    void SetSelectionDisplay(SelectionDisplay display) { selectionDisplay_ = std::move(display); }
    // Places the list window without showing it or telling anyone.
    void PrepareListWindow();
    // Ends an open list with a commit or a cancel; nothing when closed.
    void Close(bool cancel);

    zelui::ui::UI_ListBox* GetList() const { return list_.get(); }
    UI_PicturePopupListboxWindow* GetListWindow() const { return window_.get(); }
    bool IsOpen() const { return open_; }
    int GetListWidth() const { return width_; }
    int GetListHeight() const { return height_; }
    // The toolkit's picture pop-ups are all of edit mode 0, so the list keeps the
    // mode it works in itself.
    int selectionMode = 0;

private:
    zelui::ui::UI_ListBoxItem* SelectedRow() const;
    int SelectedRowIndex() const;
    void OnListSelectionChanged();
    void UpdateSelectionDisplay();

    zelui::ui::CountedRef<zelui::ui::UI_ListBox> list_;
    int width_ = 0;
    int height_ = kListMargin;
    zelui::ui::CountedRef<UI_PicturePopupListboxWindow> window_;
    bool open_ = false;
    SelectionDisplay selectionDisplay_;
    PictureSupplier pictureSupplier_;
};

}  // namespace zelui::controls
