/*
 * Puts a native Windows edit control inside a themed frame and turns its actions into interaction
 * notifications. The constructor makes the adapter that hosts the edit the first child and a side
 * view the second; the accessors look for the adapter at index 0, so that order must hold. The
 * text lives in the native edit, while font settings are kept here and passed on only when they
 * change. Focus entering the edit opens an editing stretch; losing focus or Enter commits it and
 * Escape cancels it. During the stretch a mouse filter watches for presses outside the control.
 */
#include "canvas_controls/UI_TextEdit.h"

#include "canvas_controls/OS_EditText_WIN.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_core/LineEndings.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/ScopedCounter.h"
#include "canvas_windows/UI_OSSubViewAdapter.h"

namespace zelui::ui {

namespace {

constexpr std::uint32_t kKeyReturn = 4;
constexpr std::uint32_t kKeyEnter = 5;
constexpr float kFrameInset = 2;
// Below this width left for the text, the side area is not given.
constexpr float kMinimumTextWidth = 30;

std::u16string themeFontFamily() {
    const std::wstring& family = ThemeGetString(7);
    return std::u16string(family.begin(), family.end());
}

RectF insetRect(const RectF& r, float by) {
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

// Collapses a rectangle without area to zeros, so a very small control never passes on a negative
// size: a width of 3 less two insets of 2 would be -1.
RectF orEmpty(const RectF& r) { return r.width > 0 && r.height > 0 ? r : RectF{0, 0, 0, 0}; }

// Holds theme colour identifiers, not colours, so each Draw looks up the current theme.
struct FrameColors {
    ColorID bevelStart, bevelEnd, outline, fieldStart, fieldEnd, background;
};

constexpr FrameColors kNormalFrame{kColor_TextEditOutlineBevelNormalStart,
                                   kColor_TextEditOutlineBevelNormalEnd,
                                   kColor_TextEditOutlineNormal,
                                   kColor_TextEditTextFieldOutlineNormalStart,
                                   kColor_TextEditTextFieldOutlineNormalEnd,
                                   kColor_TextEditNormalBackground};
constexpr FrameColors kDisabledFrame{kColor_TextEditOutlineBevelDisabledStart,
                                     kColor_TextEditOutlineBevelDisabledEnd,
                                     kColor_TextEditOutlineDisabled,
                                     kColor_TextEditTextFieldOutlineDisabledStart,
                                     kColor_TextEditTextFieldOutlineDisabledEnd,
                                     kColor_TextEditDisableBackground};

}  // namespace

UI_TextEdit::UI_TextEdit(int flags, int alignment) : fontFamily_(themeFontFamily()) {
    SetName("UI_TextEdit");
    ClearUndetermined();
    CountedRef<UI_OSSubViewAdapter> hostAdapter(new UI_OSSubViewAdapter);
    hostAdapter->SetVisible(true);
    // The adapter has to be added before the side view, because adapter() looks only at child 0.
    AddChild(hostAdapter.get());
    CountedRef<OS_EditText_WIN> edit(new OS_EditText_WIN(flags, alignment));
    hostAdapter->GetViewContainer()->AddChild(edit.get());
    edit->SetMargins(2, 0);
    edit->SetVisible(true);
    SetWantsFocus(true);
    ApplyFont(nullptr, fontFamily_, fontSize_);
    sideView_ = CountedRef<UI_SubView>(new UI_SubView);
    sideView_->SetVisible(false);
    sideView_->SetBounds({0, 0, 0, 0});
    AddChild(sideView_.get());
    ApplyColors();
    editHandler_ = edit->AddTextEditHandler(std::make_shared<TextEditHandlers::Function>(
        [this](TextEditAction action, OS_EditText&) { OnEditTextAction(action); }));
    themeListener_ = std::make_shared<Theme::ChangeListeners::Function>([this] { ApplyColors(); });
    ThemeAddChangeListener(themeListener_);
}

UI_TextEdit::~UI_TextEdit() {
    // The native edit and the theme may outlive this control; their calls end here.
    if (themeListener_) *themeListener_ = nullptr;
    // Emptying the shared function reaches anyone else who holds the pointer. Dropping just this
    // reference would leave them a callback with a dangling this.
    if (editHandler_) *editHandler_ = nullptr;
    mouseFilterGuard_.reset();
}

UI_OSSubViewAdapter* UI_TextEdit::adapter() const {
    return ChildCount() > 0 ? dynamic_cast<UI_OSSubViewAdapter*>(GetChild(0).get()) : nullptr;
}

OS_EditText* UI_TextEdit::GetOSEditText() const {
    UI_OSSubViewAdapter* host = adapter();
    return host ? CheckedNodeCast<OS_EditText>(host->GetHostedWindow()) : nullptr;
}

// Takes the first child of the adapter's container, where GetOSEditText asks the adapter which
// window it hosts. Both return null when a link of the chain is missing.
OS_EditText* UI_TextEdit::GetHostedEditText() const {
    UI_OSSubViewAdapter* host = adapter();
    OS_Window* container = host ? host->GetViewContainer() : nullptr;
    return container && container->ChildCount() > 0
               ? CheckedNodeCast<OS_EditText>(container->GetChild(0).get())
               : nullptr;
}

std::u16string UI_TextEdit::GetText() const {
    OS_EditText* edit = GetOSEditText();
    return edit ? edit->GetText() : std::u16string();
}

void UI_TextEdit::SetText(const std::u16string& text) {
    OS_EditText* edit = GetOSEditText();
    if (!edit) return;
    // Only a multi-line edit has its line endings normalized. TextChanged below still receives the
    // text as the caller gave it.
    if (edit->GetFlags() & editMultiLine) {
        std::wstring lines(text.begin(), text.end());
        zelcore::normalize_line_endings(lines, 0);
        edit->SetText(std::u16string(lines.begin(), lines.end()));
    } else {
        edit->SetText(text);
    }
    TextChanged(text);
}

void UI_TextEdit::SetSelection(int start, int end) {
    if (OS_EditText* edit = GetOSEditText()) edit->SetSelection(start, end);
}

void UI_TextEdit::SetLeftMargin(int pixels) {
    if (OS_EditText* edit = GetOSEditText()) edit->SetMargins(pixels, 0);
}

void UI_TextEdit::SetFontSize(float size) { ApplyFont(nullptr, fontFamily_, size); }
void UI_TextEdit::SetFontFamily(const std::u16string& family) { ApplyFont(nullptr, family, fontSize_); }
void UI_TextEdit::SetFontStyle(const std::u16string& style) { ApplyFont(&style, fontFamily_, fontSize_); }

// A null style means that the current one is kept. The edit is touched only if the family, the
// style or the scaled size differs from what was last recorded.
void UI_TextEdit::ApplyFont(const std::u16string* style, const std::u16string& family, float size) {
    bool changed = false;
    if (family != fontFamily_) {
        fontFamily_ = family;
        changed = true;
    }
    fontSize_ = size;
    if (style && *style != fontStyle_) {
        fontStyle_ = *style;
        changed = true;
    }
    const ScaleOffsetMatrix toRoot = GetTransformToRoot();
    // The native edit gets a size already multiplied by the mean of the two scales to the root:
    // size 12 at scales 1 and 2 becomes 18.
    const float scaled = fontSize_ * (toRoot.scaleX + toRoot.scaleY) / 2;
    if (scaled != nativeFontSize_) {
        nativeFontSize_ = scaled;
        changed = true;
    }
    if (!changed) return;
    if (OS_EditText* edit = GetOSEditText()) edit->SetFont(fontFamily_, nativeFontSize_, &fontStyle_);
}

void UI_TextEdit::ApplyColors() {
    OS_EditText* edit = ChildCount() > 0 ? GetOSEditText() : nullptr;
    if (!edit) return;
    const bool disabled = (GetDrawState() & kDrawDisabled) != 0;
    edit->SetColors(
        ThemeGetColor(disabled ? kColor_TextEditDisableText : kColor_TextEditNormalText),
        ThemeGetColor(disabled ? kColor_TextEditDisableBackground : kColor_TextEditNormalBackground));
}

void UI_TextEdit::OnEnabledChanged() {
    ApplyColors();
    Invalidate(nullptr);
}

void UI_TextEdit::OnNodeNotification(int kind) {
    // Attaching or moving the control can change its scale to the root, so the font is applied
    // again; ApplyFont returns early if the scaled size is the same. Without children there is no
    // edit to update.
    if (ChildCount() == 0 || (kind != kNotifyAttachment && kind != kNotifyGeometry)) return;
    ApplyFont(nullptr, fontFamily_, fontSize_);
}

void UI_TextEdit::UndeterminedChanged() {
    // Only entering the undetermined state replaces the text; leaving it keeps whatever is there.
    if (IsUndetermined()) SetText(undeterminedText_);
}

void UI_TextEdit::OnEditTextAction(TextEditAction action) {
    // Giving up focus at the end of this method can make the edit report another action. The depth
    // counter makes such nested calls return here.
    if (editActionDepth_ > 0) return;
    // The notifications run foreign code that may drop the last other reference to this control;
    // this one keeps it alive until the method returns.
    CountedRef<UI_TextEdit> held(this);
    switch (action) {
    case textEditFocusIn:
        // The text shown for the undetermined state is removed so that typing starts in an empty
        // field. The flag lets Escape bring the state back.
        if (IsUndetermined()) {
            restoreUndetermined_ = true;
            ClearUndetermined();
            SetText(u"");
        }
        // A repeated focus-in during an open stretch must not begin a second interaction.
        if (editing_) return;
        editing_ = true;
        NotifyInteractionBegin();
        // The old guard goes first, since assignment alone would construct the new filter before
        // destroying the old one.
        mouseFilterGuard_.reset();
        if (UI_NodeManager* manager = UI_NodeManager::Get())
            mouseFilterGuard_ =
                std::make_unique<UI_NodeManager::AddAndRemoveMouseEventFilterNode>(*manager, this);
        return;
    case textEditChanged:
        NotifyInteractionUpdate(0);
        return;
    case textEditFocusOut:
    case textEditEnter:
    case textEditEscape:
        // Keys can reach the native edit while the system focus stayed in it after the
        // stretch ended; only an open stretch is ended.
        if (!editing_) return;
        // Cleared before any notification, so an ending action raised by one of them finds the
        // stretch already closed.
        editing_ = false;
        break;
    default:
        return;
    }
    mouseFilterGuard_.reset();
    // Losing focus commits just as Enter does, but only Enter and Escape reach editEndHandlers_,
    // with 0 and 1 as their codes.
    if (action == textEditEscape) {
        NotifyInteractionCancel();
        editEndHandlers_.Send(1, *this);
        if (restoreUndetermined_) SetUndetermined();
    } else {
        NotifyChanged();
        NotifyInteractionCommit();
        NotifyChanged();
        if (action == textEditEnter) editEndHandlers_.Send(0, *this);
    }
    if (HasFocus(false)) {
        // After a focus-out the focus is released; after Enter or Escape it is yielded. The
        // counter covers both calls.
        ScopedCounter depth(&editActionDepth_);
        if (action == textEditFocusOut)
            ReleaseFocus();
        else
            YieldFocus();
    }
    restoreUndetermined_ = false;
}

// Gives up focus when the mouse is pressed outside this control. The result is false on every
// path, so the press still reaches its target.
bool UI_TextEdit::FilterMouseEvent(UI_Node* target, const MouseEvent& event) {
    if (target == this || event.kind != kMousePress || !target) return false;
    UI_TextEdit* enclosing = nullptr;
    // Finds the nearest text edit above the target. A press on this control's own descendants
    // keeps the focus, while one inside another text edit nested in it counts as outside.
    for (UI_Node* node = target->GetParentNode(); node && !enclosing; node = node->GetParentNode())
        enclosing = dynamic_cast<UI_TextEdit*>(node);
    if (enclosing != this && HasFocus(false)) CountedRef<UI_TextEdit>(this)->YieldFocus();
    return false;
}

bool UI_TextEdit::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    OS_EditText* edit = GetOSEditText();
    if (!edit || !(edit->GetFlags() & editMultiLine) || event.kind != kKeyDown) return false;
    // A multi-line edit needs plain Enter for line breaks, so the key is reported as handled. For
    // a single-line edit the result is false.
    return event.IsKeyWithModifiers(kKeyReturn, 0) || event.IsKeyWithModifiers(kKeyEnter, 0);
}

bool UI_TextEdit::TakeFocus() {
    if (IsDisabled()) return false;
    if (OS_EditText* edit = GetOSEditText()) CountedRef<OS_EditText>(edit)->TakeFocus();
    return true;
}

// The side area is cut from the right of the inset text area. At width 100 with a side width of
// 20, the text gets 76 and the side area starts at x 78. At width 50 only 30 would remain, which
// is not above the minimum, so the text keeps all 46.
void UI_TextEdit::OnResized(const RectF& bounds) {
    RectF inner = insetRect({0, 0, bounds.width, bounds.height}, kFrameInset);
    RectF side{0, 0, 0, 0};
    if (sideWidth_ != 0 && bounds.width - sideWidth_ > kMinimumTextWidth) {
        inner.width -= sideWidth_;
        side = {inner.x + inner.width, inner.y, sideWidth_, inner.height};
    }
    side = orEmpty(side);
    sideView_->SetBounds(side);
    sideView_->SetVisible(side.width > 0);
    if (UI_OSSubViewAdapter* host = adapter()) host->SetBounds(orEmpty(inner));
}

void UI_TextEdit::Draw(Drawbot& drawbot) {
    if (drawsFrame_) {
        SurfaceStateScope state(drawbot);
        drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
        const RectF bounds = GetBounds(false);
        ClipToRect(drawbot, bounds);
        const int drawState = GetDrawState();
        const FrameColors& ids = (drawState & kDrawDisabled) ? kDisabledFrame : kNormalFrame;
        // The fills run from the outside inwards, each inset covering the middle of the one
        // before, so the outermost colour remains as a ring one pixel wide. With focus, the focus
        // colour takes the place of the bevel.
        if (drawState & kDrawFocused) {
            FillRoundedRect({}, drawbot, bounds, ThemeGetColor(kColor_FocusAdornmentColor), 0);
        } else {
            FillRoundedRectGradient(drawbot, {bounds.x, bounds.y + 1, bounds.width, bounds.height - 1}, 0,
                                    ThemeGetColor(ids.bevelStart), ThemeGetColor(ids.bevelEnd), 0.41f, 90);
        }
        FillRoundedRect({}, drawbot, insetRect(bounds, 1), ThemeGetColor(ids.outline), 0);
        FillRoundedRectGradient(drawbot, insetRect(bounds, 2), 0, ThemeGetColor(ids.fieldStart),
                                ThemeGetColor(ids.fieldEnd), 0.39f, -90);
        FillRoundedRect({}, drawbot, insetRect(bounds, 2), ThemeGetColor(ids.background), 0);
    }
    // Children come last, because the frame's fills would paint over them.
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
