/*
 * Binds an editable text field to a UTF-8 string. The constructor picks the control's class and
 * style, derives the default size from letter widths and line height, and connects the handler for
 * user input. display writes a new string to the control, and interacted reads the edited text and
 * passes it to the setter; both record it in last_value. The size is fixed at construction, so
 * measure reports the same width and height before the label is considered.
 */
#include "canvas_binding_adapters/eve/EveTextEditAdapter.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_binding_adapters/eve/AdapterText.h"
#include "canvas_controls/UI_ClearButtonTextEdit.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"

#include <algorithm>
#include <cmath>

namespace zeladameve {

namespace {

constexpr int kDefaultSide = 20;
constexpr int kClearButtonRoom = 20;
constexpr char16_t kPasswordMask = 0x2022;

}  // namespace

// Three lines give 5 when scrollable and 1 when not; a single line gives 2 or 0. A count of zero
// or less is treated as a single line.
int UI_EveTextEditAdapter::edit_style(int lines, bool scrollable) {
    if (lines > 1) return scrollable ? 5 : 1;
    return scrollable ? 2 : 0;
}

UI_EveTextEditAdapter::UI_EveTextEditAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                             const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters) {
    // Without these keys the field has room for ten letters on one line.
    std::int32_t characters = 10;
    std::int32_t lines = 1;
    bool scrollable = false;
    bool password = false;
    dictionary_get_int(parameters, tolvo::name_t("characters"), characters);
    dictionary_get_int(parameters, tolvo::name_t("lines"), lines);
    get_bool_parameter(parameters, tolvo::name_t("scrollable"), scrollable);
    get_bool_parameter(parameters, tolvo::name_t("password"), password);
    get_bool_parameter(parameters, tolvo::name_t("clear_control"), clear_control);
    if (default_width == 0) default_width = kDefaultSide;
    default_height = kDefaultSide;

    style = edit_style(lines, scrollable);
    if (clear_control)
        control = zelui::ui::CountedRef<zelui::ui::UI_TextEdit>(new zelui::ui::UI_ClearButtonTextEdit(style));
    else
        control = zelui::ui::CountedRef<zelui::ui::UI_TextEdit>(new zelui::ui::UI_TextEdit(style, 0));

    // The size only grows from the default: if ten letters "O" are 90 wide, a default width of 20
    // becomes 90. At least one line is counted, even for zero or negative lines. With characters
    // at 0 this block is skipped, so the number of lines does not affect the size either.
    if (characters != 0) {
        const zelui::ui::FontSpec font = control->GetFontSpec();
        default_width = std::max<int>(default_width, repeated_letter_width(supplier, font, u'O', characters));
        const long height = font_line_height(supplier, font) * std::max(lines, 1);
        if (height > default_height) default_height = static_cast<int>(height);
    }
    // This room is added after the maximum is taken, so the button does not use up space meant for
    // the letters: 90 becomes 110.
    if (clear_control) default_width += kClearButtonRoom;

    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    control->SetWantsFocus(wants_focus);
    control->SetName(zelcore::utf16_to_utf8(identifier));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    interaction_handler = make_shared_handler<zelui::ui::UI_InteractiveControlChangedMessage,
                                              zelui::ui::UI_InteractiveControlChangedMessage>(
        this, &UI_EveTextEditAdapter::interacted);
    control->AddInteractionHandler(interaction_handler);
    UI_EveViewHolder& holder = *token.view_holder;
    make_view_label(*this, holder, parent, true);
    finish_construction(*this, holder, *control, parent);
    // The native edit masks what it holds only once it is a window.
    if (password)
        if (zelui::ui::OS_EditText* edit = control->GetOSEditText()) edit->SetPasswordChar(true, kPasswordMask);
}

// When the setter's change comes back here, the text equals last_value and is not written again,
// which could otherwise disturb the caret while the user types.
void UI_EveTextEditAdapter::display(const std::string& value) {
    if (value == last_value) return;
    last_value = value;
    // The conversion yields a wide string, which is copied unit by unit into the string type that
    // SetText takes.
    const std::wstring wide = zelcore::utf8_to_utf16(value);
    control->SetText(std::u16string(wide.begin(), wide.end()));
}

void UI_EveTextEditAdapter::interacted(zelui::ui::UI_InteractiveControlChangedMessage& message) {
    // The start of an interaction is skipped; messages of other kinds are passed on even when the
    // text is unchanged.
    if (message.kind == zelui::ui::kInteractionBegin) return;
    last_value = control_text_utf8(control->GetText());
    if (setter) setter(last_value);
}

void UI_EveTextEditAdapter::measure(tolvo::extents_t& extents) {
    extents.horizontal().length = default_width;
    extents.vertical().length = default_height;
    measure_with_label(*this, extents, control->GetFontSpec().size);
}

void UI_EveTextEditAdapter::place(const tolvo::place_data_t& place) { control->SetBounds(place_with_label(*this, place)); }

}  // namespace zeladameve
