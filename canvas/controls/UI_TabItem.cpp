/*
 * Builds a single tab from a gripper, a close button, a lock button and a title, places them and
 * turns input on them into tab actions. The actions run through SendForTab, which looks up the
 * tab's index in the well and calls the callback. The title control uses the same route to ask for
 * a menu, but only while its tab is selected and has one. Placement depends on the measured title
 * and on which parts are turned on.
 */
#include "canvas_controls/UI_TabWell.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/UI_StateImageButtons.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zelui::ui {

namespace {
constexpr float kTitleSize = 11;
constexpr char kCloseTip[] = "$$$/zelui/controls/UI_TabWell/CloseIcon/TooltipString=Close";
constexpr char kLockTip[] = "$$$/zelui/controls/UI_TabWell/LockViewerIcon/TooltipString=Toggle Viewer Lock";

class TabCloseButton : public UI_PictureButton {
public:
    static std::string PictureNameFor(int drawState) {
        // The pressed picture wins over the hover picture.
        if (drawState & kDrawDown) return ThemedImageName("KW4_close_down");
        return ThemedImageName((drawState & kDrawHovered) ? "KW4_close_over" : "KW4_close_normal");
    }
};

class TabLockButton : public UI_PictureButton {
public:
    explicit TabLockButton(UI_TabItem* item) : item_(item) {}
    // The locked state is asked of the tab item and not taken from the button's own draw state, so
    // the picture follows the item. A locked tab shows the same picture with or without hover.
    zelui::drawbot::ImageInterface* lockPicture(int drawState) {
        const char* name = item_->IsLocked()                 ? "KW4_Locked_Sm_R"
                           : (drawState & kDrawHovered) ? "KW4_Unlocked_Sm_R"
                                                         : "KW4_Unlocked_Sm_N";
        return LoadModuleImageFor(*this, ThemedImageName(name));
    }

private:
    // A bare pointer back to the item that has this button as a child; the button must not be
    // drawn after the item is gone.
    UI_TabItem* item_;
};

// The set-up both picture buttons of a tab share.
void setUpTabButton(UI_PictureButton& button, const char* tipKey) {
    button.SetStrokeSizes(1, 1);
    button.SetDownOffset({0, 0});
    button.SetCornerRadius(0);
    button.SetDisplayBorderNever(true);
    button.changeFocusOnClick = false;
    button.SetToolTip(LocalizedText(tipKey));
}

float pictureWidth(zelcore::geom::RectT<int> bounds) { return static_cast<float>(bounds.width); }
float pictureHeight(zelcore::geom::RectT<int> bounds) { return static_cast<float>(bounds.height); }

}  // namespace

UI_TabItem::UI_TabItem(TabActionCallback callback, UI_TabWell* well, bool closeButtonEnabled,
                       bool gripperEnabled)
    : well_(well), callback_(std::move(callback)), closeButtonEnabled_(closeButtonEnabled),
      gripperEnabled_(gripperEnabled) {
    SetName("UI_TabItem");
    CountedRef<UI_StaticImage> gripper(new UI_StaticImage);
    InstallNamedPicture(*gripper, "KW4_gripper");
    gripper->SetImageOpacity(1.0f);
    // The order of the AddChild calls is fixed: the getters below fetch gripper, close button,
    // lock button and title as children 0 to 3.
    AddChild(gripper.get());

    CountedRef<TabCloseButton> close(new TabCloseButton);
    setUpTabButton(*close, kCloseTip);
    InstallNamedPictures(*close);
    closeHandler_ = std::make_shared<ControlChangedHandlers::Function>(
        [this](UI_ControlChangedMessage&) { SendForTab(kTabCloseClicked, nullptr); });
    close->AddChangedHandler(closeHandler_);
    AddChild(close.get());

    CountedRef<TabLockButton> lock(new TabLockButton(this));
    setUpTabButton(*lock, kLockTip);
    // The handler captures a bare pointer, because a counted reference would let the button keep
    // itself alive through its own handler.
    TabLockButton* lockButton = lock.get();
    lock->SetPictureSupplyHandler(std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>(
        [lockButton](UI_PictureSupplyMessage& message) { message.picture = lockButton->lockPicture(message.drawState); }));
    lockHandler_ = std::make_shared<ControlChangedHandlers::Function>(
        [this](UI_ControlChangedMessage&) { SendForTab(kTabLockClicked, nullptr); });
    lock->AddChangedHandler(lockHandler_);
    AddChild(lock.get());

    CountedRef<UI_TabTextControl> title(new UI_TabTextControl);
    title->SetFontSize(kTitleSize);
    title->SetCornerRadius(2);
    title->SetStrokeSizes(1, 1);
    AddChild(title.get());
    title->SetVisible(true);
    gripper->SetVisible(gripperEnabled_);
    close->SetVisible(closeButtonEnabled_);
}

UI_StaticImage* UI_TabItem::GetGripper() { return CheckedNodeCast<UI_StaticImage>(GetChild(0).get()); }
UI_PictureButton* UI_TabItem::GetCloseButton() { return CheckedNodeCast<UI_PictureButton>(GetChild(1).get()); }
UI_PictureButton* UI_TabItem::GetLockButton() { return CheckedNodeCast<UI_PictureButton>(GetChild(2).get()); }
UI_TabTextControl* UI_TabItem::GetTitleControl() { return CheckedNodeCast<UI_TabTextControl>(GetChild(3).get()); }

std::u16string UI_TabItem::GetTitle() { return GetTitleControl()->GetText(); }

void UI_TabItem::SetTitle(const std::u16string& title) { GetTitleControl()->SetText(title); }

// Gripper, close button and lock show only on the selected tab, and each only if it is turned on
// for this tab. Parts that are turned off are left alone.
void UI_TabItem::SetSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    if (gripperEnabled_) GetGripper()->SetVisible(selected);
    if (closeButtonEnabled_) GetCloseButton()->SetVisible(selected);
    GetLockButton()->SetVisible(selected && lockShown_);
    Invalidate(nullptr);
}

// Returns the cached width as long as supplier, font family and title are the same. The font size
// is a constant and so is not part of the key; anything new that affects the width has to be added
// to it. Without a supplier the result is 0 and nothing is cached.
float UI_TabItem::MeasureTitle() {
    const std::u16string title = GetTitle();
    if (title.empty()) return 0.0f;
    zelui::drawbot::SupplierInterface* supplier = GetSupplier();
    if (!supplier) return 0.0f;
    const std::wstring& family = ThemeGetString(0);
    if (measured_.supplier == supplier && measured_.family == family && measured_.title == title)
        return measured_.width;
    zelui::drawbot::FontP font(*supplier, family.c_str(), nullptr, kTitleSize);
    const float width =
        font->MeasureWidth(reinterpret_cast<const wchar_t*>(title.c_str()), static_cast<int>(title.size()));
    measured_ = {supplier, family, title, width};
    return width;
}

void UI_TabItem::OnResized(const RectF& bounds) {
    UI_ControlView::OnResized(bounds);
    const RectF b = GetBounds(false);
    UI_StaticImage* gripper = GetGripper();
    // Stays at zero width when there is no gripper, which the lock position below relies on: the
    // lock then starts at 4 + 0 + 3 = 7, and with a gripper 10 wide at 17.
    RectF gripperRect{4, 5, 0, 0};
    if (gripperEnabled_) {
        const auto picture = gripper->GetImageBounds();
        gripperRect = {4, 5, pictureWidth(picture), pictureHeight(picture)};
        gripper->SetBounds(gripperRect);
    }
    if (lockShown_) {
        UI_PictureButton* lock = GetLockButton();
        const auto picture = lock->GetPictureBounds();
        lock->SetBounds({gripperRect.x + gripperRect.width + 3, 3, pictureWidth(picture) + 2 * lock->GetStrokeSize1(),
                         pictureHeight(picture) + 2 * lock->GetStrokeSize2()});
    }
    UI_TabTextControl* title = GetTitleControl();
    // Rounding up keeps the end of the title from being cut off. A measured width of 40.3 gives 41
    // + 2 = 43, or 41 + 35 = 76 with a menu.
    const float titleWidth = std::ceil(MeasureTitle()) + (title->hasMenu ? 35.0f : 2.0f);
    // The left edge is fixed at 25 or 10 and does not follow the width of the lock picture.
    const RectF titleRect{lockShown_ ? 25.0f : 10.0f, b.y + 2, titleWidth, b.height - 2};
    title->SetBounds(titleRect);
    if (closeButtonEnabled_) {
        UI_PictureButton* close = GetCloseButton();
        const auto picture = close->GetPictureBounds();
        // The close button follows the title: a title at 10 with a width of 43 puts it at 56.
        close->SetBounds({std::ceil(titleRect.x + titleRect.width) + 3, 6, pictureWidth(picture) + 2,
                          pictureHeight(picture) + 2});
    }
}

bool UI_TabItem::HitTest(const PointT<float>& local) {
    return UI_ControlView::HitTest(local) && local.x > 0;
}

void UI_TabItem::SendForTab(TabItemAction action, const RectL* rect) {
    // Both a missing pointer and an empty function mean that nobody is listening.
    if (!callback_ || !*callback_) return;
    // The index is looked up for each action, since tabs may have moved since the last one.
    // Without a well it is -1.
    const int index = well_ ? well_->IndexOfTab(this) : -1;
    // The callback may replace the well's tabs; keep this item alive meanwhile.
    CountedRef<UI_TabItem> keep(this);
    // The local copy keeps the function object itself alive while it runs, even if the callback
    // makes its other holders drop it.
    const TabActionCallback callback = callback_;
    (*callback)(action, index, rect);
}

void UI_TabItem::send(TabItemAction action, const MouseEvent& event) {
    const PointT<float> root = LocalToRootPoint(event.position);
    // A click passes its point in root coordinates as a rectangle without size, so 12.6, 7.2
    // becomes 13, 7, 0, 0. The menu action passes the title's full rectangle instead.
    const RectL rect{static_cast<long>(std::lround(root.x)), static_cast<long>(std::lround(root.y)), 0, 0};
    SendForTab(action, &rect);
}

bool UI_TabItem::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (event.kind != kMousePress) return false;
    if (event.buttons & kButtonLeft) {
        send(kTabClicked, event);
        return true;
    }
    // The second press of a right double click is left unhandled, so it does not ask for the
    // context menu again.
    if ((event.buttons & kButtonRight) && event.clickCount == 1) {
        send(kTabContextClicked, event);
        return true;
    }
    return false;
}

void UI_TabItem::Draw(Drawbot& drawbot) {
    const int flags = well_ ? well_->PaintFlags() : 0;
    RectF rect = GetBounds(false);
    // The top row stays free. From a height of 20 the shape gets 19, and an unselected tab gets 18
    // when bit 2 of the paint flags is set.
    rect.y += 1;
    rect.height -= 1;
    if (!selected_ && (flags & 2)) rect.height -= 1;
    DrawTabShape(drawbot, rect, selected_, IsHovered(true), flags);
    DrawChildren(drawbot);
}

UI_TabTextControl::UI_TabTextControl() : UI_Popup(0) {
    SetName("UI_TabTextControl");
    notificationOnMouseDown = true;
}

// The tab item must be the direct parent; under any other parent no menu is shown.
bool UI_TabTextControl::ShowsMenu() {
    auto* item = dynamic_cast<UI_TabItem*>(GetParentNode());
    return hasMenu && item && item->IsSelected();
}

bool UI_TabTextControl::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    if (event.wheelSteps != 0) return false;
    if (event.kind == kMousePress && (event.buttons & kButtonLeft)) {
        // Unhandled here, so a press on a title without an active menu is not used up by the popup
        // base class.
        if (!ShowsMenu()) return false;
        // One menu at a time, and not again for the second press of a double click.
        if (menuDepth_ > 0 || !TimeStampOlderThanTenth(menuStamp_)) return true;
        // ShowsMenu has already proved that the parent is a tab item, so the cast needs no check.
        auto* item = dynamic_cast<UI_TabItem*>(GetParentNode());
        const RectL rect = RootRectOf(*this);
        // The counter covers presses that arrive while the callback is still running, for instance
        // from a menu with its own message loop.
        ++menuDepth_;
        item->SendForTab(kTabMenuClicked, &rect);
        --menuDepth_;
        // Stamped after the callback returns, so the short pause counts from its end and not from
        // the press that opened the menu.
        TakeTimeStamp(menuStamp_);
        return true;
    }
    return UI_Popup::OnMouseEvent(target, event);
}

void UI_TabTextControl::Draw(Drawbot& drawbot) {
    if (ShowsMenu()) {
        UI_Popup::Draw(drawbot);
        return;
    }
    const std::u16string text = GetText();
    if (!text.empty()) {
        auto* item = dynamic_cast<UI_TabItem*>(GetParentNode());
        ColorRGBA color = ThemeGetColor(kColor_StaticTextNormalText);
        // Only the alpha of the second theme colour is used, so the hue stays the same: an alpha
        // of 1 times 0.6 gives 0.6. A control without a tab item is dimmed like an unselected tab.
        if (!item || !item->IsSelected()) color.alpha *= ThemeGetColor(kColor_NonFrontmostTextAlpha).alpha;
        const RectF b = GetBounds(false);
        SurfaceStateScope state(drawbot);
        ClipToRect(drawbot, b);
        // An unselected tab with a menu also gets here and keeps the wider inset of 8. The width
        // is not reduced to match, so the clip above cuts the text at the right edge.
        const RectF textRect{b.x + (hasMenu ? 8.0f : 1.0f), b.y, b.width, b.height};
        DrawLabelText(drawbot, textRect, text.c_str(), color, ThemeGetString(0).c_str(), GetFontSize(), 0, 0);
    }
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
