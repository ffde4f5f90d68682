/*
 * Builds the qualified class name for a frame number and adds classes to a bytecode unit from such
 * names.
 */
#include "vividoc_interactivity/FrameClasses.h"

#include "vividoc_abc/ABCFile.h"
#include "vividoc_interactivity/HyperlinkButtonClasses.h"

namespace vividoc {

std::string FrameClassName(std::uint32_t frameNumber) {
    return QualifiedClassName("BVSWF_Frame_" + std::to_string(frameNumber));
}

bool AddFrameClasses(orsk::ABCFile& unit, const std::vector<std::string>& qualifiedNames) {
    for (const auto& qualified : qualifiedNames) {
        // Splits at the last point: a.b.Name gives package a.b and class Name, while a bare Name
        // gets an empty package.
        const auto point = qualified.rfind('.');
        const auto package = point == std::string::npos ? std::string() : qualified.substr(0, point);
        const auto className = point == std::string::npos ? qualified : qualified.substr(point + 1);
        // Classes added before a refusal stay in the unit, so a caller must discard it on false,
        // as frameClassCode does.
        if (!unit.AddFrameClass(package, className, true, 0)) return false;
    }
    return true;
}

}  // namespace vividoc
