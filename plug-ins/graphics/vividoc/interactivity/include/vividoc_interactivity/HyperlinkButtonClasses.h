#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orsk {
class ABCFile;
}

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

// Adds each class to the unit, in the class package; false as soon as the unit
// refuses one. The whole unit is made before the movie gets any of it.
bool AddHyperlinkButtonClasses(orsk::ABCFile& unit, const std::vector<HyperlinkButtonClass>& classes);

// The name the movie binds a button's character to: the class package, a point and the class.
std::string QualifiedClassName(const std::string& className);

}  // namespace vividoc
