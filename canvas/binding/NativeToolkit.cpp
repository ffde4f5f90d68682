#include "canvas_binding/NativeToolkit.h"

#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_core/xml/DocParserFactory.h"
#include "canvas_core/xml/InternalEntities.h"
#include "canvas_theme/KeyframeThemeParser.h"
#include "canvas_theme/Theme.h"
#include "canvas_windows/ToolkitSetup.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace tolvo::tamsel_canvas {

using namespace zelui::ui;

namespace {

// Set by the first set-up after a tear-down and cleared by the tear-down, so a
// later session of the process sets the toolkit up again on first need.
bool toolkit_set_up = false;

KeyframeThemeEditor* keyframe_theme() { return dynamic_cast<KeyframeThemeEditor*>(GetTheme()); }

}  // namespace

void ensure_native_toolkit() {
    if (toolkit_set_up) return;
    register_native_toolkit();
    toolkit_set_up = true;
}

bool native_toolkit_is_set_up() { return toolkit_set_up; }

void register_native_toolkit() {
    RegisterNativeToolkitWindows();
    auto* editor = new KeyframeThemeEditor();
    SetTheme(editor);
    for (const ThemeKeyframeRecord& record : BuiltinThemeKeyframes())
        apply_theme_keyframe_record(record, *editor);
    editor->LoadColors(editor->GetBrightness());
    // The canvas background starts as the tab background and keeps its colour
    // through brightness changes; only the background-colour cell sets it.
    ThemeSetColor(editor->GetColor(kColor_TabBackground), kCanvasBackgroundColorID, *editor);
    editor->SetLocked(kCanvasBackgroundColorID, true);
}

void shutdown_native_toolkit() {
    // Holders still kept release their nodes and theme listeners as they go, so
    // they go while the node manager and the theme are still there.
    zeladameve::delete_eve_manager();
    SetTheme(nullptr);
    ShutdownNativeToolkitWindows();
    toolkit_set_up = false;
}

void apply_theme_keyframe_record(const ThemeKeyframeRecord& record, KeyframeThemeEditor& editor) {
    switch (record.operation) {
    case KeyframeOperation::ClearTrack:
        editor.ClearTrack(record.id);
        return;
    case KeyframeOperation::SetKeyframe:
        editor.SetKeyframe(record.id, record.position,
                           {record.h, record.s, record.v, record.a, record.hold != 0});
        return;
    }
    canvas_require(false);
}

void load_theme_values(const std::string& xml) {
    KeyframeThemeEditor* editor = keyframe_theme();
    if (!editor) return;
    // The platform's reader knows none of the entities through which the
    // theme format names its colours, and would stop at the first.
    std::string document;
    try {
        document = zelcore::xml::expand_internal_entities(xml);
    } catch (const std::runtime_error&) {
        throw_canvas_error(CanvasError::ThemeParseFailed);
    }
    std::unique_ptr<zelcore::xml::AbstractParseHandler> handler =
        std::make_unique<KeyframeThemeParser>(*editor);
    std::unique_ptr<zelcore::xml::AbstractDocParser> parser = zelcore::xml::create_doc_parser(handler);
    const int result = parser ? parser->ParseMemory(document) : zelcore::xml::kParseFailed;
    // Whatever the parse applied before a fault stays, and is shown; the
    // fault itself is the caller's to hear of.
    editor->NotifyChanged();
    if (result != zelcore::xml::kParseSucceeded) throw_canvas_error(CanvasError::ThemeParseFailed);
}

}  // namespace tolvo::tamsel_canvas
