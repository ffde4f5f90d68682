/*
 * Implements one clickable segment of a path bar, with an optional menu arrow at its right edge. A
 * left press is packed into a UI_PathBarAction for the shared action handler, and the bar is told
 * which atom is current or has its menu open. An atom built from another one remembers its source
 * and reports that to the bar in its own place. Drawing switches between a single face and a split
 * one as the atom becomes hot or pressed.
 */
#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/UI_PathBar.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

namespace {

constexpr std::int32_t kAtomCursor = 17;
constexpr float kGlyphWidth = 12, kGlyphHeight = 10;

}  // namespace

UI_PathAtomButton::UI_PathAtomButton(PathBarActionHandler action, UI_PathBar* bar, int atomIndex,
                                     const std::u16string& text, int atomData, bool hasMenuArrow,
                                     bool arrowVariant)
    : pathBar_(bar), action_(std::move(action)), hasMenuArrow_(hasMenuArrow), arrowVariant_(arrowVariant),
      atomData_(atomData), atomIndex_(atomIndex) {
    SetName("UI_PathAtomButton");
    SetText(text);
    // Moves the text left by half the arrow section, so that it centres in the space the arrow
    // leaves free.
    if (hasMenuArrow_) SetContentOffset({-kArrowSectionWidth / 2, 0});
}

// Takes a non-const source because it keeps a counted reference to it, not just its values.
UI_PathAtomButton::UI_PathAtomButton(UI_PathAtomButton& source)
    : UI_PathAtomButton(source.action_, source.pathBar_, source.atomIndex_, source.GetText(), source.atomData_,
                        source.hasMenuArrow_, source.arrowVariant_) {
    arrowOnlyWhenHot = source.arrowOnlyWhenHot;
    dimmed_ = source.dimmed_;
    pointerOnArrow_ = source.pointerOnArrow_;
    sourceAtom_ = CountedRef<UI_PathAtomButton>(&source);
    SetDownState(source.GetDownState());
}

RectF UI_PathAtomButton::GetArrowSection() {
    const RectF b = GetBounds(false);
    return {b.x + b.width - kArrowSectionWidth, b.y, kArrowSectionWidth, b.height};
}

void UI_PathAtomButton::SetDimmed(bool dimmed) {
    if (dimmed_ == dimmed) return;
    dimmed_ = dimmed;
    Invalidate(nullptr);
}

std::u16string UI_PathAtomButton::GetToolTip() {
    // The bar supplies the text and is told whether the pointer was last on the arrow, so the two
    // parts can have different tips.
    return pathBar_ ? pathBar_->GetAtomToolTip(atomIndex_, pointerOnArrow_) : std::u16string();
}

bool UI_PathAtomButton::AdjustCursor(UI_Node*, const PointT<float>&, std::uint8_t) {
    SetControlCursor(kAtomCursor);
    return true;
}

bool UI_PathAtomButton::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    // Key releases and auto-repeats are passed on; a first key press closes the pop-up and is
    // consumed, whichever key it is.
    if (event.kind != kKeyDown || event.repeat) return false;
    CountedRef<UI_PathAtomButton> held(this);
    // The temporary reference keeps the bar alive through the call, just as held keeps this atom.
    if (pathBar_) CountedRef<UI_PathBar>(pathBar_)->ClosePopup();
    return true;
}

bool UI_PathAtomButton::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    CountedRef<UI_PathAtomButton> held(this);
    // The flag is refreshed by moves only; the press below and the tool tip read what the last
    // move left.
    if (event.kind == kMouseMove && hasMenuArrow_) pointerOnArrow_ = GetArrowSection().Contains(event.position);
    if (event.kind == kMousePress && event.button == kButtonLeft && event.clickCount <= 1 && action_ && *action_ &&
        pathBar_) {
        CountedRef<UI_PathBar> bar(pathBar_);
        CountedRef<UI_PathAtomButton> reference(sourceAtom_ ? sourceAtom_.get() : this);
        // Copied before the handler runs, because a menu opened there may deliver further moves
        // that change the flag.
        const bool onArrow = pointerOnArrow_;
        // A press on the text makes the atom current before the handler is asked, so this stands
        // even if the handler declines. A press on the arrow leaves the current atom alone.
        if (!onArrow) bar->SetCurrentAtom(reference.get());
        const RectF arrowRect = LocalToRootRect(GetArrowSection());
        UI_PathBarAction action;
        action.pathBar = bar.get();
        action.atomIndex = atomIndex_;
        action.atomData = atomData_;
        action.onArrow = onArrow;
        // Points to a local, so the handler may use it only during the call. For a press on the
        // text it is null.
        action.arrowRect = onArrow ? &arrowRect : nullptr;
        const PathBarActionHandler call = action_;
        const bool handled = (*call)(action);
        // Only a handled arrow press marks the menu atom. The pop-up is closed in either case.
        if (handled && onArrow) bar->SetMenuAtom(reference.get());
        bar->ClosePopup();
        if (handled) return true;
    }
    // SetCurrentAtom gives the current atom the value 1; such an atom gets no ordinary button
    // handling.
    if (GetValue() == 1) return false;
    return UI_TextButton::OnMouseEvent(target, event);
}

void UI_PathAtomButton::Draw(Drawbot& drawbot) {
    const bool hot = IsHovered(true) || (pathBar_ && pathBar_->IsMenuAtom(this));
    // A dimmed atom reads as disabled until the pointer or its menu makes it hot;
    // the owner's own replacements come first.
    ColorOverrideMap overrides = GetColorOverrides();
    if (dimmed_ && !hot) {
        // The map is a copy, so these entries last for this drawing only. emplace leaves an
        // existing key untouched, which is what lets the owner's entry win.
        overrides.emplace(kColor_ButtonNormalUpTextColor, kColor_ButtonDisableUpTextColor);
        overrides.emplace(kColor_ButtonNormalShadowTextColor, kColor_ButtonDisableShadowTextColor);
    }
    const int state = GetDrawState();
    const bool down = state & kDrawDown;
    const bool withFrame = (!IsDisabled() && (IsHovered(true) || down)) || !GetDisplayBorderNever();
    const bool asDefault = HasDefaultAppearance();
    const float stroke = asDefault ? GetStrokeSize2() : GetStrokeSize1();
    const RectF b = GetBounds(false);
    const std::u16string text = GetText();
    // The face is given a pointer into text, so that string must stay in place until the drawing
    // below is done.
    DrawButtonText face(text.empty() ? nullptr : text.c_str(), GetFontSize(), GetTextAlignment(), 2.0f);
    const RectF section = GetArrowSection();
    // An idle atom, or one without an arrow, is drawn as one piece. Otherwise the text part and
    // the arrow section each get their own background.
    if (!hasMenuArrow_ || (!down && !hot)) {
        DrawButtonBackground(drawbot, state, withFrame, asDefault, stroke, b, FaceOffset(state), &face, &overrides,
                             false);
    } else {
        PointT<float> offset = FaceOffset(state);
        // Undoes the shift set in the constructor, as the narrower face is already centred. With a
        // width of 100 and a section of 20, the shifted centre is 50 - 10 = 40, the same as the
        // middle of an 80 wide face.
        offset.x += kArrowSectionWidth / 2;
        DrawButtonBackground(drawbot, state, withFrame, asDefault, stroke,
                             {b.x, b.y, b.width - kArrowSectionWidth, b.height}, offset, &face, &overrides, false);
        DrawButtonBackground(drawbot, state, withFrame, asDefault, stroke, section, {0, 0}, nullptr, &overrides,
                             false);
    }
    if (hasMenuArrow_) {
        SurfaceStateScope scope(drawbot);
        drawbot.GetSurface()->SetAntiAliasPolicy(zelui::drawbot::AntiAliasPolicy::AntiAlias);
        if (hot) {
            // The divider is a pair of lines, each 1 wide: one just outside the section and one on
            // its first column.
            FillRectColor({section.x - 1, section.y, 1, section.height}, drawbot,
                          ThemeGetColor(kColor_DividerLineStroke));
            FillRectColor({section.x, section.y, 1, section.height}, drawbot,
                          ThemeGetColor(kColor_DividerLineBevelStroke));
        }
        if (!(arrowOnlyWhenHot && !hot)) {
            // Centres the glyph: in a section 18 wide and 22 high it starts 3 from the left and 6
            // from the top.
            RectF glyph{section.x + (section.width - kGlyphWidth) / 2, section.y + (section.height - kGlyphHeight) / 2,
                        kGlyphWidth, kGlyphHeight};
            if (hot) glyph.x -= 1;
            DrawArrowGlyph(glyph, drawbot, dimmed_ && !hot, hot, arrowVariant_ && !hot);
        }
    }
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
