#pragma once

#include <cstddef>
#include <string>

namespace tolvo::qrb {

class AString;

// UTF-8 text of the scripting engine into a string of UTF-16 units. Continuation
// bytes are masked, not validated: the engine hands well-formed text.
void Utf8ToAString(const char* bytes, std::size_t length, AString& target);

// UTF-16 units to UTF-8; a surrogate without its partner becomes three bytes.
void AStringToUtf8(const AString& source, std::string& target);

}  // namespace tolvo::qrb
