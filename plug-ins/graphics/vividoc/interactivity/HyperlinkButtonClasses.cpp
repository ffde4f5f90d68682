/*
 * Gives each hyperlink with an Invert or Inset highlight a numbered class of its own, and adds
 * those classes to a bytecode unit with the matching base class.
 */
#include "vividoc_interactivity/HyperlinkButtonClasses.h"

#include "vividoc_abc/ABCFile.h"
#include "vividoc_runtime/ClassPackage.h"

namespace vividoc {

std::vector<HyperlinkButtonClass> NameHyperlinkButtonClasses(const std::vector<std::uint32_t>& highlights) {
    std::vector<HyperlinkButtonClass> classes;
    // Each kind counts from 1 on its own, while the stored index is the place in highlights.
    // Invert, another value, Inset, Invert gives InvertHyperlinkButton_1 at 0,
    // InsetHyperlinkButton_1 at 2 and InvertHyperlinkButton_2 at 3.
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

bool AddHyperlinkButtonClasses(orsk::ABCFile& unit, const std::vector<HyperlinkButtonClass>& classes) {
    for (const auto& entry : classes) {
        // A refusal leaves earlier classes in the unit; PlanFrameZero then drops the unit with the
        // plan.
        if (!unit.AddButtonClass(vividoc_runtime::kClassPackage, entry.className, entry.baseClass)) return false;
    }
    return true;
}

std::string QualifiedClassName(const std::string& className) {
    return std::string(vividoc_runtime::kClassPackage) + "." + className;
}

}  // namespace vividoc
