#pragma once

#include "canvas_theme/ColorKeyframe.h"
#include "canvas_theme/Theme.h"

#include <map>

namespace zelui::ui {

// A theme whose colours follow the brightness: each colour id may carry a track of
// keyframes placed at brightness positions, and LoadColors evaluates every track
// at the new brightness over the default colours.
class KeyframeThemeEditor : public Theme {
public:
    using Track = std::map<float, ColorKeyframe>;

    KeyframeThemeEditor() = default;

    // True when the id has a track, even an empty one; the colours are not asked.
    bool HasColor(ColorID id) const override;
    // The defaults first, then every unlocked track's colour at the brightness.
    // Listeners are not told: the caller sends NotifyChanged once it is done.
    void LoadColors(float brightness) override;

    // Places the keyframe on the id's track, replacing one at the same position.
    // A position that is not a number has no place on a track and is ignored.
    void SetKeyframe(ColorID id, float position, const ColorKeyframe& keyframe);
    // Leaves the id with an empty track, which evaluates to opaque black.
    void ClearTrack(ColorID id);
    // The track's colour at a position; opaque black without keyframes.
    ColorRGBA Evaluate(ColorID id, float position) const;
    // The position at which the background track (kColor_TabBackground) reaches the
    // colour's value; 0.5 while that track has no keyframes.
    float BrightnessForColor(const ColorRGBA& color) const;

    // A locked id keeps the colour stored under it through LoadColors; the canvas
    // locks its own background colour this way.
    void SetLocked(ColorID id, bool locked);

    const Track* FindTrack(ColorID id) const;

private:
    std::map<ColorID, Track> tracks_;
    std::map<ColorID, bool> locks_;
};

}  // namespace zelui::ui
