/*
 * Parses sheets without letting errors out, hands out one shared virtual machine, and localizes
 * text before turning it into UTF-16 for controls.
 */
#include "canvas_binding/eve/EveTextSupport.h"

#include "canvas_adam/AdamParser.h"
#include "canvas_core/Localizer.h"
#include "canvas_core/TextConversion.h"
#include "canvas_values/LinePositionT.h"

namespace zeladameve {

// A failed parse is swallowed, so the result is never null but may hold just what was bound before
// the error.
std::unique_ptr<tolvo::sheet_t> parse_adam_sheet_quietly(std::istream& in) {
    auto sheet = std::make_unique<tolvo::sheet_t>();
    try {
        tolvo::parse_adam(in, tolvo::line_position_t(tolvo::name_t()), tolvo::bind_adam_callback_suite(*sheet));
    } catch (...) {
    }
    return sheet;
}

tolvo::virtual_machine_t& shared_virtual_machine() {
    static tolvo::virtual_machine_t machine;
    return machine;
}

bool localize_text_in_place(std::wstring& text) {
    if (!zelcore::config::has_localizer()) return false;
    const std::string key = zelcore::utf16_to_utf8(text);
    std::wstring localized = zelcore::config::get_localizer().Localize(key.c_str());
    // An empty answer counts as no translation and leaves the text as it was.
    if (localized.empty()) return false;
    text = std::move(localized);
    return true;
}

std::u16string localized_text(std::wstring text) {
    localize_text_in_place(text);
    // Copies unit by unit, so the wide text must already hold UTF-16.
    return std::u16string(text.begin(), text.end());
}

std::u16string localized_text(const std::string& text) { return localized_text(zelcore::utf8_to_utf16(text)); }

}  // namespace zeladameve
