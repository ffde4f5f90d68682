#include "DocumentDamage.h"

#include "CommandRegistry.h"

#include <tscompound/CompoundCheck.h>

namespace brivane {

using tscompound::CompoundDamage;

std::string compoundFileDamage(const std::filesystem::path& document) {
    const tscompound::CompoundCheck check = tscompound::checkCompoundFile(document.wstring());
    if (check.damage == CompoundDamage::None || check.damage == CompoundDamage::NotCompound ||
        check.damage == CompoundDamage::Unreadable)
        return {};
    return std::string("its compound file is damaged: ") + tscompound::compoundDamageText(check.damage);
}

std::vector<std::string> streamsLeftOut(const std::filesystem::path& document) {
    std::vector<std::string> lines;
    for (const tscompound::LeftOutStream& stream : tscompound::checkCompoundFile(document.wstring()).leftOut)
        lines.push_back(pathText(document) + " is read without " + tscompound::leftOutText(stream));
    return lines;
}

}  // namespace brivane
