/*
 * Owns one recorder in a function-local static; GetActionRecorder gives null until one is
 * installed, and a new install destroys the previous recorder.
 */
#include "canvas_windows/ActionRecorder.h"

namespace zelui::ui {

namespace {

std::unique_ptr<ActionRecorder>& installed() {
    static std::unique_ptr<ActionRecorder> recorder;
    return recorder;
}

}  // namespace

ActionRecorder* GetActionRecorder() { return installed().get(); }

void InstallActionRecorder(std::unique_ptr<ActionRecorder> recorder) { installed() = std::move(recorder); }

}  // namespace zelui::ui
