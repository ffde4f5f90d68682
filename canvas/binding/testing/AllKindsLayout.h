#pragma once

// One sheet with cells of every value type, and one layout holding every kind
// of view the widget factory makes, bound to those cells.
namespace eve_testing {

inline constexpr char kCells[] =
    "sheet s { interface: flag : true; other : 1; amount : 2; words : 'w'; page : @a; selection : [0, 0];"
    " range : [0, 5]; }";

// Every kind the factory makes, bound to cells of every value type. No dialog:
// a built dialog runs modally.
inline constexpr char kAllKinds[] =
    "layout all {\n view subview(name: 'All') {\n"
    "  row() { checkbox(name: 'c', bind: @flag, touch: [@other]); toggle_button(name: 't', bind: @flag); }\n"
    "  column() { edit_number(name: 'n', bind: @amount); display_number(bind: @amount); edit_text(bind: "
    "@words);"
    " static_text(name: 'hello'); }\n"
    "  overlay() { separator(); separator(orientation: @vertical); }\n"
    "  group(name: 'g') { popup(name: 'p', bind: @other, items: [{name: 'one', value: 1}, {name: 'two', "
    "value: 2}]);"
    " combobox(bind: @words, items: [{name: 'a', value: 'a'}]);"
    " list(bind: @selection, items: [{name: 'a', value: 0}, {name: 'b', value: 1}]); }\n"
    "  button(name: 'OK', default: true, action: @ok, bind: @flag);\n"
    "  button_view(bind: @flag, action: @go) { static_text(name: 'inside'); }\n"
    "  progress_bar(bind: @amount); radio_button(name: 'r', bind: @other, value: 1);\n"
    "  zel_scroll_bar(bind: @range); slider(bind: @amount); image(image: 'none.png');\n"
    "  tab_group(bind: @page, items: [{name: 'A', value: @a}]) { panel(bind: @page, value: @a) { "
    "checkbox(name: 'x'); } }\n"
    "  optional(bind: @flag, value: true) { reveal(bind: @flag); }\n"
    "  zel_text_crawl(name: 'crawl'); zel_lock_button(bind: @other); link(bind: @flag); popup_window(bind: "
    "@other);\n"
    "  zel_layout_script(identifier: 'none'); link_button(name: 'no kind') { checkbox(name: 'orphan'); }\n"
    " }\n}\n";

}  // namespace eve_testing
