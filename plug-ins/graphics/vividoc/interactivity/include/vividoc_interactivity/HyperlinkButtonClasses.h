#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vividoc {

// The highlight a hyperlink button asks for; any other value has no class.
enum class HyperlinkHighlight : std::uint32_t { None = 0, Invert = 1, Inset = 2 };

struct HyperlinkButtonClass {
    std::size_t button;     // position among the hyperlink buttons
    std::string baseClass;  // the runtime's highlight class
    std::string className;  // base class, "_" and the count of its kind so far
};

// The generated classes of hyperlink buttons with these highlights, in order;
// buttons of other kinds get none.
std::vector<HyperlinkButtonClass> NameHyperlinkButtonClasses(const std::vector<std::uint32_t>& highlights);

}  // namespace vividoc
