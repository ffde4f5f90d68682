#include "canvas_adapters/AdapterValues.h"

#include "canvas_core/Localizer.h"
#include "canvas_core/TextConversion.h"

namespace zelui::ui {

bool LocalizeText(std::u16string& text) {
    if (text.empty()) return false;
    if (text.size() == 1) return true;
    // Without a localizer there is no answer, as with an empty one.
    if (!zelcore::config::has_localizer()) return false;
    const std::string key = zelcore::utf16_to_utf8(std::wstring(text.begin(), text.end()));
    const std::wstring localized = zelcore::config::get_localizer().Localize(key.c_str());
    if (localized.empty()) return false;
    text.assign(localized.begin(), localized.end());
    return true;
}

}  // namespace zelui::ui
