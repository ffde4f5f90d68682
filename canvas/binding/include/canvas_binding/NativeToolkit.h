#pragma once

#include "canvas_theme/BuiltinThemeKeyframes.h"
#include "canvas_theme/KeyframeThemeEditor.h"

#include <string>

namespace tolvo::tamsel_canvas {

namespace version_0 {
class data_model_t;
}

// Sets the native toolkit up unless that was done since the last tear-down.
void ensure_native_toolkit();
// The node manager, window classes, error manager, localizer, parser factory and
// the keyframe theme with the built-in keyframes, each replacing one before.
void register_native_toolkit();
// Removes what the set-up installed, and the eve manager with every layout it
// still keeps; the next ensure_native_toolkit sets it up again.
void shutdown_native_toolkit();
bool native_toolkit_is_set_up();

// Ties the canvas data's suites to the theme: brightness and background colour,
// theme colour values, fonts. Each handler runs once at once.
void watch_canvas_suites(version_0::data_model_t& model);

// Reads theme colour XML into the installed keyframe theme and tells its
// listeners. A text that does not read as a whole throws ThemeParseFailed,
// after what it applied before the fault was shown.
void load_theme_values(const std::string& xml);

// Operation 0 clears the colour's track, 1 sets one keyframe; PreconditionFailed otherwise.
void apply_theme_keyframe_record(const zelui::ui::ThemeKeyframeRecord& record,
                                 zelui::ui::KeyframeThemeEditor& editor);

}  // namespace tolvo::tamsel_canvas
