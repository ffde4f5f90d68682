/*
 * Draws a ruler with ticks and tab stop markers, and turns mouse gestures on its marker strip into
 * changes of a TabStopModel. The model holds positions in its own units; ToModel and ToControl
 * convert at its scale. A press picks the stop under the pointer or adds one, and starts a capture
 * that passes moves and the release to OnDrag and OnRelease. Dragging off the ruler removes the
 * stop, and coming back adds it again. A click without a move, or a rest over a stop, opens a
 * pop-up for the stop at hoverIndex_.
 */
#include "canvas_controls/UI_TabStop.h"

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/TextLayout.h"
#include "canvas_controls/UI_JustifySelectionPopup.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_theme/Theme.h"

#include <cmath>
#include <optional>

namespace zelui::ui {

namespace {

bool usableScale(float scale) { return scale > 0 && std::isfinite(scale); }

}  // namespace

// Gives how many steps of 5 model units lie between two ticks, so that they stay apart when the
// scale shrinks them. A scale of 0.3 gives floor(3.33) = 3, so ticks stand at 0, 15 and 30; a
// scale above 1 gives 0, which is raised to 1.
long long TickStride(float scale) {
    if (!usableScale(scale)) return 1;
    // In single precision, as the scale is: 1 / 0.1f is then exactly 10.
    volatile float inverse = 1.0f / scale;
    const double stride = std::floor(static_cast<double>(inverse));
    // A tiny scale would overflow; by then only the tick at 0 fits anyway.
    if (!(stride < 1e12)) return 1000000000000LL;
    return std::max(1LL, static_cast<long long>(stride));
}

UI_TabStop::UI_TabStop(TabStopModel* model) : model_(model) { SetName("UI_TabStop"); }

UI_TabStop::~UI_TabStop() {
    if (justifyPopup_) justifyPopup_->SetVisible(false);
}

// Opens the pop-up over the hovered stop and tells whether it did. It checks the state itself, as
// the hover timer may fire after the hover ended or a press began.
bool UI_TabStop::ShowJustifyPopup() {
    if (pressing_ || hoverIndex_ < 0 || !model_ || hoverIndex_ >= model_->GetTabStopCount()) return false;
    if (justifyPopup_ && justifyPopup_->IsVisible()) return false;
    // The pop-up paints with the supplier of the ruler's window; outside one there is none.
    zelui::drawbot::SupplierInterface* supplier = GetSupplier();
    if (!supplier) return false;
    if (!justifyPopup_) justifyPopup_ = CountedRef<UI_JustifySelectionPopup>(new UI_JustifySelectionPopup(this, supplier));
    const auto [kind, position] = model_->GetTabStop(hoverIndex_);
    const RectF strip = MarkerStripRect();
    // The box is 56 by 16, centred on the stop, with its lower edge 1 unit above the strip. For a
    // stop drawn at x = 100 it runs from 72 to 128.
    const RectF local{ToControl(position) - 28, strip.y - 16 - 1, 56, 16};
    justifyPopup_->SetWindowRect(zelcore::geom::ToLongRect(LocalToRootRect(local), zelcore::geom::RectRounding::Outward));
    justifyPopup_->GetView()->highlightKind = kind;
    justifyPopup_->SetVisible(true);
    Invalidate(nullptr);
    return true;
}

void UI_TabStop::HideJustifyPopup() {
    if (!justifyPopup_ || !justifyPopup_->IsVisible()) return;
    justifyPopup_->SetVisible(false);
    Invalidate(nullptr);
}

void UI_TabStop::SetHoveredStopKind(int kind) {
    if (!model_ || hoverIndex_ < 0 || hoverIndex_ >= model_->GetTabStopCount()) return;
    const auto [old, position] = model_->GetTabStop(hoverIndex_);
    if (old == kind) return;
    model_->SetTabStop(hoverIndex_, kind, position);
    Invalidate(nullptr);
}

bool UI_TabStop::OnTimer(std::intptr_t argument) {
    if (argument == kHoverTimer) ShowJustifyPopup();
    return false;
}

RectF UI_TabStop::MarkerStripRect() {
    RectF b = GetBounds(false);
    b.height = kMarkerStripHeight;
    return b;
}

float UI_TabStop::ToModel(float x) {
    const float scale = model_ ? model_->GetScale() : 1.0f;
    return scale > 0 ? x / scale : x;
}

float UI_TabStop::ToControl(float position) {
    const float scale = model_ ? model_->GetScale() : 1.0f;
    return scale > 0 ? position * scale : position;
}

// Scans the whole list, since no order by position is assumed, and gives -1 when there are no
// stops. The strict comparison keeps the lower index on a tie: with stops at 40 and 60, a position
// of 50 gives the first.
int UI_TabStop::NearestTabStop(float position) {
    if (!model_) return -1;
    int nearest = -1;
    float best = 0;
    for (int i = 0, n = model_->GetTabStopCount(); i < n; ++i) {
        const float distance = std::abs(model_->GetTabStop(i).second - position);
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

// Appends by writing at index n, the current count, and makes the new stop both the dragged and
// the hovered one. Callers must have checked model_.
void UI_TabStop::AddStopAt(float position, int kind) {
    const int n = model_->GetTabStopCount();
    draggedIndex_ = hoverIndex_ = n;
    model_->SetTabStop(n, kind, position);
}

bool UI_TabStop::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (event.kind == kMousePress) {
        if (UI_NodeManager* manager = UI_NodeManager::Get()) manager->StartCapture(new TabInputCapture(event, this));
        draggedOff_ = false;
        if (!model_ || !MarkerStripRect().Contains(event.position)) return true;
        pressX_ = event.position.x;
        pressY_ = event.position.y;
        pressing_ = true;
        moved_ = false;
        HideJustifyPopup();
        const int nearest = NearestTabStop(ToModel(event.position.x));
        // The nearest stop is searched in model units but its distance is tested in control units,
        // so the reach of a press does not change with the scale.
        if (nearest >= 0 && IsNearStop(ToControl(model_->GetTabStop(nearest).second), event.position.x))
            draggedIndex_ = hoverIndex_ = nearest;
        else
            AddStopAt(ToModel(event.position.x), defaultKind);
        Invalidate(nullptr);
        return true;
    }
    // Hover updates may carry a stale point; only real moves drag.
    if (event.kind == kMouseMove) {
        OnDrag(event.position);
        return true;
    }
    if (event.kind == kMouseRelease) {
        OnRelease(event.position);
        return true;
    }
    return false;
}

// Takes moves from OnMouseEvent and from the capture, and hands them to onHover while pressing_ is
// off. A horizontal move away from pressX_ starts the drag; moved_ then stays set, so the stop can
// also be dragged back to where it began.
void UI_TabStop::OnDrag(const PointT<float>& point) {
    if (!model_) return;
    if (point.x != pressX_) moved_ = true;
    if (!pressing_) return onHover(point);
    if (!moved_) return;
    const bool inside = GetBounds(false).Contains(point);
    // A stop that comes back is appended, so its index can change. Of three stops, the one at
    // index 1 dragged off leaves two, and on return it gets index 2.
    if (draggedOff_ && inside) {
        AddStopAt(ToModel(point.x), removedKind_);
        draggedOff_ = false;
    } else {
        draggedOff_ = !inside;
        if (!inside && draggedIndex_ >= 0) {
            // The kind must be read before the removal, as it is needed to restore the stop.
            // Setting the indices to -1 keeps further moves outside from removing another stop.
            removedKind_ = model_->GetTabStop(draggedIndex_).first;
            model_->RemoveTabStop(draggedIndex_);
            draggedIndex_ = hoverIndex_ = -1;
            Invalidate(nullptr);
        }
    }
    if (draggedIndex_ >= 0) {
        model_->SetTabStop(draggedIndex_, model_->GetTabStop(draggedIndex_).first, ToModel(point.x));
        Invalidate(nullptr);
    }
}

// OnDrag has checked model_ before calling this. A point outside the strip changes nothing, so the
// pop-up, which sits above the strip, stays open while the pointer travels up to it.
void UI_TabStop::onHover(const PointT<float>& point) {
    if (!MarkerStripRect().Contains(point)) return;
    const int nearest = NearestTabStop(ToModel(point.x));
    if (nearest >= 0 && IsNearStop(ToControl(model_->GetTabStop(nearest).second), point.x)) {
        if (nearest != hoverIndex_) {
            hoverIndex_ = nearest;
            // ShowJustifyPopup refuses while the pop-up is visible, so it is hidden first and then
            // opens at the new stop without a delay.
            if (justifyPopup_ && justifyPopup_->IsVisible()) {
                HideJustifyPopup();
                ShowJustifyPopup();
            }
            Invalidate(nullptr);
        }
        if (!justifyPopup_ || !justifyPopup_->IsVisible()) {
            UI_NodeManager* manager = UI_NodeManager::Get();
            const double delay = manager ? manager->ToolTips().GetShowDelay() : 0.5;
            StartTimer(static_cast<float>(delay), kHoverTimer);
        }
    } else if (hoverIndex_ >= 0) {
        hoverIndex_ = -1;
        HideJustifyPopup();
        Invalidate(nullptr);
    }
}

// pressing_ is cleared first because ShowJustifyPopup refuses while it is set. A stop dragged off
// is restored only if the release is back on the ruler; otherwise the removal stands. A click
// without horizontal movement opens the pop-up, also for a stop just added.
void UI_TabStop::OnRelease(const PointT<float>& point) {
    if (!model_) return;
    pressing_ = false;
    if (draggedOff_ && GetBounds(false).Contains(point)) {
        AddStopAt(ToModel(point.x), removedKind_);
        draggedOff_ = false;
    }
    if (draggedIndex_ >= 0 && !moved_) ShowJustifyPopup();
    Invalidate(nullptr);
}

// Adds a downward arrow with its stem 3 units right of x. A bar at the top points right for kind 0
// and left for kind 2; other kinds get none. Each line begins with its own MoveTo, so many markers
// can share a path.
void AddTabStopMarker(zelui::drawbot::PathInterface& path, int kind, float x, float y) {
    auto line = [&](float x0, float y0, float x1, float y1) {
        path.MoveTo(PointT<float>{x + x0, y + y0});
        path.LineTo(PointT<float>{x + x1, y + y1});
    };
    line(3, 1, 3, 9);
    line(1, 7, 3, 9);
    line(3, 9, 5, 7);
    if (kind == 0) line(3, 1, 5, 1);
    if (kind == 2) line(1, 1, 3, 1);
}

void DrawTabStopMarker(Drawbot& drawbot, int kind, float x, float y, bool highlighted) {
    zelui::drawbot::SupplierInterface& supplier = *drawbot.GetSupplier();
    zelui::drawbot::PathP path(supplier);
    AddTabStopMarker(*path, kind, x, y);
    const ColorRGBA color = highlighted ? ColorRGBA{1, 1, 1, 1} : ColorRGBA{0, 0, 0, 1};
    zelui::drawbot::PenP pen(supplier, color, 1.0f);
    drawbot.GetSurface()->StrokePath(*pen, *path);
}

// Ticks rise from the bottom edge. With k = 1, every 10th step of 5 units is full height and
// numbered (50, 100), every 2nd is 3/10 of that and the rest 1/5. At scale 0.1, k is 10, so ticks
// stand 50 units apart and numbers come every 500.
void UI_TabStop::drawTicks(Drawbot& drawbot, const RectF& b) {
    const float modelScale = model_ ? model_->GetScale() : 1.0f;
    // Such a scale leaves positions unscaled, so the ticks are those of scale 1.
    const double scale = usableScale(modelScale) ? modelScale : 1.0;
    const long long k = TickStride(static_cast<float>(scale));
    const int h = static_cast<int>(b.height - kMarkerStripHeight);
    if (h <= 0) return;
    zelui::drawbot::SupplierInterface& supplier = *drawbot.GetSupplier();
    zelui::drawbot::PathP ticks(supplier);
    const std::wstring& family = ThemeGetString(1);
    zelui::drawbot::FontP font(supplier, family.c_str(), nullptr, ThemeGetFloat(1));
    zelui::drawbot::BrushP ink(supplier, ThemeGetColor(kColor_TextRegular));
    const float bottom = b.y + b.height;
    // Only multiples of k steps carry ticks, so the walk takes those alone.
    for (long long n = 0; static_cast<double>(n) * 5 * scale < b.width; n += k) {
        const double p = static_cast<double>(n) * 5;
        const int height = n % (10 * k) == 0 ? h : n % (2 * k) == 0 ? 3 * h / 10 : h / 5;
        const float x = static_cast<float>(std::floor(p * scale));
        // The tick at 0 is left out, though its number is drawn. Adding 0.5 centres the 1 unit
        // wide line on a whole unit.
        if (x > 0) {
            ticks->MoveTo(PointT<float>{x + 0.5f, bottom});
            ticks->LineTo(PointT<float>{x + 0.5f, bottom - height});
        }
        if (height == h) {
            const std::wstring number = std::to_wstring(static_cast<long long>(p));
            const RectF box{x + 2, bottom - height + 1, static_cast<float>(50 * k + 1), static_cast<float>(h - 3 * h / 10 + 1)};
            const float baseline = std::round(CenteredTextBaseline(*font, box));
            drawbot.GetSurface()->DrawTruncatedText(*ink, *font, number.c_str(), PointT<float>{x + 2, baseline},
                                                    zelui::drawbot::TextAlignment::Left, zelui::drawbot::TextTruncation::None,
                                                    0);
        }
    }
    zelui::drawbot::PenP pen(supplier, ColorRGBA{0, 0, 0, 1}, 1.0f);
    drawbot.GetSurface()->StrokePath(*pen, *ticks);
}

void UI_TabStop::Draw(Drawbot& drawbot) {
    const RectF b = GetBounds(false);
    FillRectColor(b, drawbot, ThemeGetColor(kColor_TabContent));
    FillRectColor({b.x, b.y + kMarkerStripHeight, b.width, 1}, drawbot, ColorRGBA{0, 0, 0, 1});
    drawTicks(drawbot, b);
    if (model_) drawStops(drawbot, b);
}

// Nothing bounds how many stops a model holds, and a stroke of its own for every
// marker costs far more than the marker once there are thousands. So the black
// markers on the ruler that follow one another in paint order share one path and
// one stroke, and each marker still lies over those before it. The highlighted
// marker, and one off the ruler (at a huge or odd position, which the stroke's
// range check may refuse), are drawn alone, so that refusing one takes no other
// marker with it.
void UI_TabStop::drawStops(Drawbot& drawbot, const RectF& b) {
    zelui::drawbot::SupplierInterface& supplier = *drawbot.GetSupplier();
    std::optional<zelui::drawbot::PathP> shared;
    const auto strokeShared = [&] {
        if (!shared) return;
        zelui::drawbot::PenP pen(supplier, ColorRGBA{0, 0, 0, 1}, 1.0f);
        drawbot.GetSurface()->StrokePath(*pen, **shared);
        shared.reset();
    };
    for (int i = 0, n = model_->GetTabStopCount(); i < n; ++i) {
        const auto [kind, position] = model_->GetTabStop(i);
        const float x = ToControl(position);
        const bool onRuler = x >= b.x - kMarkerWidth && x <= b.x + b.width;
        if (i != hoverIndex_ && onRuler) {
            if (!shared) shared.emplace(supplier);
            AddTabStopMarker(**shared, kind, x, b.y);
            continue;
        }
        // Flushing first keeps the paint order: with five stops and the third hovered, the first
        // two go in one stroke, then the third, then the last two.
        strokeShared();
        DrawTabStopMarker(drawbot, kind, x, b.y, i == hoverIndex_);
    }
    strokeShared();
}

TabInputCapture::TabInputCapture(const MouseEvent& press, UI_TabStop* ruler) : InputCapture(press, ruler) {}

bool TabInputCapture::OnMouseEvent(const MouseEvent& event) {
    auto* ruler = static_cast<UI_TabStop*>(GetOwner().get());
    if (event.kind == kMouseMove) ruler->OnDrag(event.position);
    if (event.kind == kMouseRelease) {
        // Set so that OnEnd does not call OnRelease a second time for the same gesture.
        released_ = true;
        ruler->OnRelease(event.position);
        // Declined, so the release ends the capture.
        return false;
    }
    return true;
}

void TabInputCapture::OnEnd() {
    // A capture ended otherwise (cancelled, or replaced) still ends the gesture.
    if (!released_) static_cast<UI_TabStop*>(GetOwner().get())->OnRelease(CurrentEvent().position);
}

}  // namespace zelui::ui
