/*
 * Small helpers that the controls share: time stamps, timer ids, the cursor, localized text,
 * rectangle and path geometry, and tolerant float comparison. The setters at the end follow one
 * pattern: compare, store, invalidate, and answer whether anything changed, so that setting an
 * equal value costs no repaint and a caller can hang further work on a real change.
 */
#include "canvas_controls/ControlHelpers.h"

#include "canvas_core/Localizer.h"
#include "canvas_nodes/UI_NodeManager.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zelui::ui {

void TakeTimeStamp(Timestamp& stamp) { stamp = CaptureTimestamp(); }

std::intptr_t NextControlTimerId() {
    // Above the ids the slider captures count down from.
    static std::intptr_t counter = 0x10000;
    // Ids rise from 0x10000 and are not handed out again when a timer ends.
    return counter++;
}

void SetControlCursor(std::int32_t cursorId) {
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (manager && manager->HasResourceManager()) manager->GetResourceManager()->SetCursor(cursorId);
}

std::u16string LocalizedText(const char* key) {
    std::wstring text;
    if (zelcore::config::has_localizer()) text = zelcore::config::get_localizer().Localize(key);
    if (text.empty()) {
        // A key carries its default text after the first '='. With no localizer, or an empty
        // answer from it, "$$$/a/b=Cancel" yields "Cancel"; a key without '=' yields an empty
        // string.
        const char* fallback = std::strchr(key, '=');
        if (fallback) text.assign(fallback + 1, fallback + std::strlen(fallback));
    }
    return std::u16string(text.begin(), text.end());
}

bool TimeStampOlderThanTenth(const Timestamp& stamp) {
    // A stamp never taken has no time to compare, so it counts as old.
    return !stamp.valid || SecondsBetween(CaptureTimestamp(), stamp) > 0.1L;
}

RectF InsetByMargins(const RectF& r, const Margins& m) {
    return {r.x + m.left, r.y + m.top, r.width - m.left - m.right, r.height - m.top - m.bottom};
}

void RoundedRectPath(zelui::drawbot::PathP& path, const RectF& rect,
                     zelui::drawbot::SupplierInterface& supplier, float r) {
    path = zelui::drawbot::PathP(supplier);
    if (r <= 0) return path->AddRect(rect);
    const float x = rect.x, y = rect.y, right = x + rect.width, bottom = y + rect.height;
    // Each radius is held to half its side, so opposite corners meet but never cross: a 100 by 20
    // rectangle with r = 16 gets rx = 16 and ry = 10.
    const float rx = std::min(r, rect.width / 2), ry = std::min(r, rect.height / 2);
    using P = PointT<float>;
    path->MoveTo(P{x + rx, y});
    path->LineTo(P{right - rx, y});
    path->CurveTo(P{right - rx / 2, y}, P{right, y + ry / 2}, P{right, y + ry});
    path->LineTo(P{right, bottom - ry});
    path->CurveTo(P{right, bottom - ry / 2}, P{right - rx / 2, bottom}, P{right - rx, bottom});
    path->LineTo(P{x + rx, bottom});
    path->CurveTo(P{x + rx / 2, bottom}, P{x, bottom - ry / 2}, P{x, bottom - ry});
    path->LineTo(P{x, y + ry});
    path->CurveTo(P{x, y + ry / 2}, P{x + rx / 2, y}, P{x + rx, y});
    path->ClosePath();
}

bool FloatNearlyEqual(float a, float b, float tolerance) {
    if (a == b) return true;
    if (a > b) std::swap(a, b);
    // With both values negative, the pair is mirrored to positive so that b is again the larger
    // magnitude: -100.5 and -100 become a = 100 and b = 100.5.
    if (b < 0) {
        const float lower = -b;
        b = -a;
        a = lower;
    }
    if (tolerance == 0) return b - a == 0;
    return b - a < tolerance * b;
}

bool SetFloatAndInvalidate(UI_Node& control, float& field, float value) {
    // The comparison is exact, so the smallest difference repaints, and a NaN, which equals
    // nothing, repaints each time.
    if (field == value) return false;
    field = value;
    control.Invalidate(nullptr);
    return true;
}

bool SetFloatPairAndInvalidate(UI_Node& control, float& first, float& second, float newFirst,
                               float newSecond) {
    if (first == newFirst && second == newSecond) return false;
    // Both fields are stored before the one repaint, so it never sees a half-changed pair.
    first = newFirst;
    second = newSecond;
    control.Invalidate(nullptr);
    return true;
}

bool PointsDiffer(const PointT<float>& a, const PointT<float>& b) { return a.x != b.x || a.y != b.y; }

bool SetPointAndInvalidate(UI_Node& control, PointT<float>& field, const PointT<float>& value) {
    return SetFloatPairAndInvalidate(control, field.x, field.y, value.x, value.y);
}

bool SetTextAndInvalidate(UI_Node& control, std::u16string& field, const std::u16string& value) {
    if (field == value) return false;
    field = value;
    control.Invalidate(nullptr);
    return true;
}

}  // namespace zelui::ui
