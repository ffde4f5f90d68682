#include "vividoc_interactivity/HyperlinkButtonClasses.h"

namespace vividoc {

std::vector<HyperlinkButtonClass> NameHyperlinkButtonClasses(const std::vector<std::uint32_t>& highlights) {
    std::vector<HyperlinkButtonClass> classes;
    std::uint32_t inverting = 1;
    std::uint32_t inset = 1;
    for (std::size_t i = 0; i < highlights.size(); ++i) {
        const auto highlight = static_cast<HyperlinkHighlight>(highlights[i]);
        if (highlight == HyperlinkHighlight::Invert) {
            classes.push_back({i, "InvertHyperlinkButton", "InvertHyperlinkButton_" + std::to_string(inverting++)});
        } else if (highlight == HyperlinkHighlight::Inset) {
            classes.push_back({i, "InsetHyperlinkButton", "InsetHyperlinkButton_" + std::to_string(inset++)});
        }
    }
    return classes;
}

}  // namespace vividoc
