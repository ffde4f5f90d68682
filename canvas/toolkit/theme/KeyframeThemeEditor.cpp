#include "canvas_theme/KeyframeThemeEditor.h"

#include "canvas_drawbot/ColorHelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace zelui::ui {
namespace {

constexpr ColorRGBA kOpaqueBlack{0, 0, 0, 1};
// Two values closer than this count as one when a brightness is looked up.
constexpr float kSameValue = 0.001f;

// Blending runs in double, so keyframes far apart in float's range cannot
// overflow to infinity or cancel to NaN on the way; whatever still is not a
// number ends as 0.
struct Components {
    double h, s, v, a;
};

Components componentsOf(const ColorKeyframe& keyframe) {
    return {keyframe.h, keyframe.s, keyframe.v, keyframe.a};
}

Components blend(const ColorKeyframe& from, const ColorKeyframe& to, double u) {
    const Components p = componentsOf(from), n = componentsOf(to);
    return {p.h + (n.h - p.h) * u, p.s + (n.s - p.s) * u, p.v + (n.v - p.v) * u, p.a + (n.a - p.a) * u};
}

float clampUnit(double value) {
    if (!(value >= 0)) return 0;
    return value > 1 ? 1.0f : static_cast<float>(value);
}

// The whole degrees of the hue, wrapped with the hue's sign: 370.5 gives 10 and
// -30 stays -30. Truncating in floating point keeps a huge hue defined.
float wholeDegrees(double hue) {
    if (!std::isfinite(hue)) return 0;
    return static_cast<float>(std::fmod(std::trunc(hue), 360.0));
}

ColorRGBA colorOf(const Components& c) {
    return drawbot::HSVToRGB(wholeDegrees(c.h), clampUnit(c.s), clampUnit(c.v), clampUnit(c.a));
}

ColorRGBA evaluateTrack(const KeyframeThemeEditor::Track& track, float position) {
    if (track.empty()) return kOpaqueBlack;
    const auto next = track.upper_bound(position);
    if (next == track.end()) return colorOf(componentsOf(std::prev(next)->second));
    if (next == track.begin()) return colorOf(componentsOf(next->second));
    const auto& [start, from] = *std::prev(next);
    if (from.hold) return colorOf(componentsOf(from));
    const double u = (static_cast<double>(position) - start) / (static_cast<double>(next->first) - start);
    return colorOf(blend(from, next->second, u));
}

}  // namespace

bool KeyframeThemeEditor::HasColor(ColorID id) const { return tracks_.count(id) != 0; }

void KeyframeThemeEditor::LoadColors(float brightness) {
    Theme::LoadColors(brightness);
    for (const auto& [id, track] : tracks_) {
        const auto lock = locks_.find(id);
        if (lock != locks_.end() && lock->second) continue;
        ThemeSetColor(evaluateTrack(track, brightness), id, *this);
    }
}

void KeyframeThemeEditor::SetKeyframe(ColorID id, float position, const ColorKeyframe& keyframe) {
    // A NaN key would break the ordering every later lookup of the track relies on.
    if (std::isnan(position)) return;
    tracks_[id][position] = keyframe;
}

void KeyframeThemeEditor::ClearTrack(ColorID id) { tracks_[id].clear(); }

ColorRGBA KeyframeThemeEditor::Evaluate(ColorID id, float position) const {
    const Track* track = FindTrack(id);
    return track ? evaluateTrack(*track, position) : kOpaqueBlack;
}

float KeyframeThemeEditor::BrightnessForColor(const ColorRGBA& color) const {
    const Track* track = FindTrack(kColor_TabBackground);
    if (!track || track->empty()) return 0.5f;
    const float value = drawbot::RGBToHSV(color).value;
    // Hold flags play no part: the first keyframe not below the value decides.
    const auto reached = std::find_if(track->begin(), track->end(),
                                      [&](const auto& entry) { return !(entry.second.v < value); });
    if (reached == track->end()) return std::prev(reached)->first;
    if (std::fabs(reached->second.v - value) < kSameValue || reached == track->begin()) return reached->first;
    const auto& [start, from] = *std::prev(reached);
    return start + (value - from.v) / (reached->second.v - from.v) * (reached->first - start);
}

void KeyframeThemeEditor::SetLocked(ColorID id, bool locked) { locks_[id] = locked; }

const KeyframeThemeEditor::Track* KeyframeThemeEditor::FindTrack(ColorID id) const {
    const auto found = tracks_.find(id);
    return found == tracks_.end() ? nullptr : &found->second;
}

}  // namespace zelui::ui
