#pragma once

#include "canvas_controls/UI_Button.h"
#include "canvas_controls/UI_TextControlBase.h"
#include "canvas_nodes/Timestamp.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zelui::drawbot {
class SupplierInterface;
}

namespace zelui::ui {

class UI_TextEdit;

// A button that shows the chosen item of a list and opens a drop-down menu of the
// items. In edit modes 1 and 2 it is a combo box: its text part becomes an edit,
// and in mode 2 the best matching item is completed while the user types.
class UI_Popup : public UI_Button, public UI_TextControlBase {
public:
    static constexpr float kArrowStripWidth = 20;

    explicit UI_Popup(int editMode = 0);
    ~UI_Popup() override;

    virtual bool IsItemNavigable(int index) { return keyboardExcludedIndices.count(index) == 0; }
    virtual void SetDrawDivider(bool draw);
    virtual void RunPopupMenu(std::uint8_t modifiers);

    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool AdjustCursor(UI_Node* target, const PointT<float>& point, std::uint8_t modifiers) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool TakeTabFocus() override;
    bool OnTimer(std::intptr_t argument) override;
    std::pair<float, float> CalcIdealSize(Drawbot& drawbot) override;
    // A pop-up reports its choices itself, never as a button change.
    void NotifyButtonChanged(std::uint8_t) override {}

    // The text-control face: the text is set with the pop-up's own `SetText`.
    std::u16string GetText() const override;
    RectF GetTextBounds() override { return GetBounds(false); }
    void SetFontSize(float size) override;
    float GetFontSize() const override { return fontSize_; }
    void SetTextTruncation(int truncation) override;
    int GetTextTruncation() const override { return truncation_; }
    void SetTextAlignment(int alignment) override;
    int GetTextAlignment() const override { return alignment_; }

    int AddItem(const std::u16string& text);
    void SetItems(const std::vector<std::u16string>& items);
    void RemoveAllItems();
    void DisableItem(int index) { disabledIndices.insert(index); }
    bool IsItemUnselectable(int index) const;
    bool IsItemMarked(int index) const { return markedIndices.count(index) != 0; }
    const std::vector<std::u16string>& GetItems() const { return items_; }
    void SetSelectedIndex(int index);
    int GetSelectedIndex() const { return selectedIndex_; }
    // The text of a selectable item selects it; any other becomes the custom text.
    void SetText(const std::u16string& text) override;
    const std::u16string& GetCustomText() const { return customText_; }
    void SetDisplayBorderNever();
    bool GetDisplayBorderNever() const { return displayBorderNever_; }
    bool GetDrawDivider() const { return drawDivider_; }
    bool IsEditable() const { return editMode_ == 1 || editMode_ == 2; }
    int GetEditMode() const { return editMode_; }
    // The text part left of the arrow strip, and the strip.
    static std::pair<RectF, RectF> GetArrowRect(const RectF& rect);
    static std::pair<float, float> MeasureItems(const std::vector<std::u16string>& items,
                                                zelui::drawbot::SupplierInterface& supplier, float fontSize,
                                                float minimumWidth, bool editable);

    // Moves the selection by `count` selectable items and reports it as a gesture.
    void StepSelection(int count);
    // The first navigable item sharing the longest prefix with the typed text, folding
    // A to Z only, and the length of that prefix.
    std::pair<int, int> FindBestPrefixMatch(const std::u16string& typed);
    void OpenEdit();
    void CloseEdit();
    bool IsEditing() const;
    // The attached edit, when one is attached.
    UI_TextEdit* GetEdit();

    // Written directly by the archive adapters and the owners.
    bool alwaysNotify = false;
    bool radioMarks = false;
    std::set<int> disabledIndices;
    std::set<int> markedIndices;
    std::set<int> keyboardExcludedIndices;

protected:
    bool IsSelectable(int index) { return !IsItemUnselectable(index) && IsItemNavigable(index); }
    void ApplyText(const std::u16string& text);
    void ApplyTypedText(const std::u16string& typed);
    void ApplyEditText();
    void OnEditInteraction(int kind);
    void CopyTextIntoEdit();

    int updateDepth_ = 0;

private:
    bool textChangedFrom(const std::u16string& customText, int selectedIndex) const;

    std::u16string customText_;
    float fontSize_ = 11.0f;
    int truncation_ = 2;
    int alignment_ = 0;
    int selectedIndex_ = -1;
    std::vector<std::u16string> items_;
    int editMode_;
    bool drawDivider_ = true;
    bool displayBorderNever_ = false;
    Timestamp menuClosedStamp_{};
    std::intptr_t editTimerId_;
    InteractionHandlers::Handler editHandler_;
};

// The face of a pop-up: its text (or field) and the divider and arrow strip.
class DrawPopup : public DrawButtonFace {
public:
    DrawPopup(bool undetermined, bool editable, bool drawBorder, bool drawDivider, const char16_t* text,
              float fontSize, int alignment, int truncation)
        : undetermined_(undetermined), editable_(editable), drawBorder_(drawBorder), drawDivider_(drawDivider),
          text_(text), fontSize_(fontSize), alignment_(alignment), truncation_(truncation) {}

    void Draw(int drawState, const RectF& face, const PointT<float>& contentOffset, Drawbot& drawbot,
              const ColorOverrideMap* overrides) override;

private:
    bool undetermined_, editable_, drawBorder_, drawDivider_;
    const char16_t* text_;
    float fontSize_;
    int alignment_, truncation_;
};

// The pop-up's arrow: the triangle pointing down with its right corner at `right`,
// vertically centred in the strip, over its shadow.
void DrawPopupArrow(Drawbot& drawbot, const RectF& strip, float right, int drawState,
                    const ColorOverrideMap* overrides);
// The three divider lines at the strip's left, from `top` to `bottom` of the strip.
void DrawPopupDivider(Drawbot& drawbot, const RectF& strip, float topInset, float bottomInset, int drawState,
                      const ColorOverrideMap* overrides, bool withThirdLine);

}  // namespace zelui::ui
