#pragma once

#include "canvas_controls/UI_ControlView.h"
#include "canvas_controls/UI_PlacardView.h"
#include "canvas_controls/UI_PopupWindow.h"
#include "canvas_controls/UI_ScrollView.h"
#include "canvas_controls/UI_TextButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelui::ui {

class UI_PathBar;
class UI_PathEllipses;

// What the owner hears when the user presses an atom or its menu arrow; it lives on
// the stack for one call.
struct UI_PathBarAction {
    virtual ~UI_PathBarAction() = default;

    UI_PathBar* pathBar = nullptr;
    int atomIndex = 0;
    int atomData = 0;
    bool onArrow = false;
    // The arrow section in screen coordinates; null unless `onArrow`.
    const RectF* arrowRect = nullptr;
};

using PathBarActionHandler = std::shared_ptr<std::function<bool(UI_PathBarAction&)>>;

// One step of a path: a text button, optionally with a menu-arrow section at its right.
class UI_PathAtomButton : public UI_TextButton {
public:
    static constexpr float kArrowSectionWidth = 13;

    UI_PathAtomButton(PathBarActionHandler action, UI_PathBar* bar, int atomIndex, const std::u16string& text,
                      int atomData, bool hasMenuArrow, bool arrowVariant);
    // A copy for the whole-path pop-up that acts for `source`.
    explicit UI_PathAtomButton(UI_PathAtomButton& source);

    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool AdjustCursor(UI_Node* target, const PointT<float>& point, std::uint8_t modifiers) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    std::u16string GetToolTip() override;

    // The rightmost 13 units of the local bounds.
    RectF GetArrowSection();
    void SetDimmed(bool dimmed);
    bool IsDimmed() const { return dimmed_; }
    bool HasMenuArrow() const { return hasMenuArrow_; }
    bool IsPointerOnArrow() const { return pointerOnArrow_; }
    int GetAtomIndex() const { return atomIndex_; }
    int GetAtomData() const { return atomData_; }
    UI_PathAtomButton* GetSourceAtom() const { return sourceAtom_.get(); }

    bool arrowOnlyWhenHot = false;

private:
    UI_PathBar* pathBar_;
    PathBarActionHandler action_;
    bool dimmed_ = false;
    bool hasMenuArrow_;
    bool pointerOnArrow_ = false;
    bool arrowVariant_;
    int atomData_;
    int atomIndex_;
    CountedRef<UI_PathAtomButton> sourceAtom_;
};

// The small arrow between two atoms.
class UI_PathAtomArrow : public UI_ControlView {
public:
    explicit UI_PathAtomArrow(bool variant);
    explicit UI_PathAtomArrow(UI_PathAtomArrow& source);

    void Draw(Drawbot& drawbot) override;
    bool GetVariant() const { return variant_; }

private:
    bool variant_;
};

// The "..." button at either end of the bar that opens the whole path.
class UI_PathEllipses : public UI_TextButton {
public:
    UI_PathEllipses();
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;

    UI_PathBar* pathBar = nullptr;
};

// A path shown as a strip of atoms and arrows that pans inside a scroller, with an
// ellipsis at each end where atoms are cut off.
class UI_PathBar : public UI_SubView, public UI_PopupParent {
public:
    static constexpr float kEllipsisWidth = 18;
    static constexpr float kStripThickness = 18;

    UI_PathBar();
    ~UI_PathBar() override;

    virtual void CloseAtomMenu();
    virtual bool IsMenuAtom(UI_Node* node) { return node && node == menuAtom_.get(); }
    virtual std::u16string GetAtomToolTip(int atomIndex, bool onArrow);

    void Draw(Drawbot& drawbot) override;
    std::pair<float, float> CalcIdealSize(Drawbot& drawbot) override;
    void OnResized(const RectF& bounds) override;

    // Appends an atom or an arrow to the path and the strip, `extent` wide.
    void AppendItem(UI_Node* item, float extent);
    void SetCurrentAtom(UI_PathAtomButton* atom);
    UI_PathAtomButton* GetCurrentAtom() const { return currentAtom_.get(); }
    void SetMenuAtom(UI_PathAtomButton* atom);
    UI_PathAtomButton* GetMenuAtom() const { return menuAtom_.get(); }
    void RevealCurrentAtom();
    void UpdateEllipses();
    void MarkItems();
    void ShowWholePathPopup();

    const std::vector<CountedRef<UI_Node>>& GetItems() const { return items_; }
    UI_PlacardView* GetStrip() const { return strip_.get(); }
    UI_ScrollView* GetStripScroller() const { return stripScroller_.get(); }
    UI_PathEllipses* GetLeadingEllipses() const { return leadingEllipses_.get(); }
    UI_PathEllipses* GetTrailingEllipses() const { return trailingEllipses_.get(); }

    int markingSuspended = 0;
    bool showPlaceholderToolTips = true;
    bool drawBottomDivider = true;
    bool dimBeforeCurrent = true;
    bool markingEnabled = true;
    // Given to every atom made after it is set.
    PathBarActionHandler actionHandler;

private:
    void onStripScrolled(UI_InteractiveControlChangedMessage& message);
    void layOut(const RectF& bounds);

    CountedRef<UI_PathEllipses> leadingEllipses_;
    CountedRef<UI_PathEllipses> trailingEllipses_;
    CountedRef<UI_PlacardView> strip_;
    CountedRef<UI_ScrollView> stripScroller_;
    CountedRef<UI_PathAtomButton> currentAtom_;
    std::vector<CountedRef<UI_Node>> items_;
    CountedRef<UI_PathAtomButton> menuAtom_;
    InteractionHandlers::Handler scrollHandler_;
};

}  // namespace zelui::ui
