/*
 * Turns UTF-8 into UTF-16 by way of a host string.
 */
#include "TextConversion.h"

namespace model {

std::u16string utf16FromUTF8(const std::string& utf8) { return utf16Of(hostText(utf8)); }

}  // namespace model
