#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_TextEdit.h"
#include "canvas_nodes/CountedRef.h"

#include <functional>
#include <memory>
#include <string>

namespace zeladameve {

struct WidgetNode;

// An editable string: a text edit, or one with a clear button, of one or more lines.
class UI_EveTextEditAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveTextEditAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const std::string& value);
    void monitor(std::function<void(const std::string&)> function) { setter = std::move(function); }
    void enable(bool enabled) { control->SetDisabled(!enabled); }

    // The native edit style for the number of lines and scrolling.
    static int edit_style(int lines, bool scrollable);

    std::string last_value;
    std::function<void(const std::string&)> setter;
    zelui::ui::CountedRef<zelui::ui::UI_TextEdit> control;
    bool clear_control = false;
    int style = 0;

private:
    void interacted(zelui::ui::UI_InteractiveControlChangedMessage& message);

    std::shared_ptr<std::function<void(zelui::ui::UI_InteractiveControlChangedMessage&)>> interaction_handler;
};

}  // namespace zeladameve
