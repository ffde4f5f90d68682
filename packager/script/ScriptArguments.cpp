#include "ScriptArguments.h"

#include "pkg/Utf8Text.h"
#include "qrb/Utf8Conversion.h"

#include <cstdint>
#include <string_view>

namespace halvorn {

using tolvo::qrb::AFile;
using tolvo::qrb::APath;
using tolvo::qrb::APathNotation;
using tolvo::qrb::AString;

namespace {

constexpr std::size_t kLongestEntryName = 0xFFFF;
// The longest path the platform takes, in UTF-16 units. A script's UTF-8 takes
// at most three bytes for each unit it decodes into, so a text of more bytes
// than that holds more units than any path.
constexpr std::size_t kLongestPathUnits = 32767;
constexpr std::size_t kLongestPathBytes = 3 * kLongestPathUnits;

// The text of a string value; a string value without text reads as empty,
// which no path check accepts.
std::string_view scriptText(const ScriptValue& value) {
    const auto* utf8 = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(value.Word()));
    return utf8 ? std::string_view(utf8) : std::string_view();
}

}  // namespace

bool DecodeScriptString(const ScriptValue& value, AString& text) {
    if (value.type != ScriptValue::kString) return false;
    const std::string_view utf8 = scriptText(value);
    tolvo::qrb::Utf8ToAString(utf8.data(), utf8.size(), text);
    return true;
}

bool IsEntryNameText(const ScriptValue& value) {
    if (value.type != ScriptValue::kString) return false;
    const std::string_view utf8 = scriptText(value);
    return utf8.size() <= kLongestEntryName && pkg::IsWellFormedUtf8(utf8);
}

AFile FileArgument(const ScriptValue& value) {
    // A text longer than any path names no file: it is refused before it is
    // decoded, or once decoded, before any path is made of it.
    if (value.type == ScriptValue::kString && scriptText(value).size() > kLongestPathBytes) return AFile();
    AString text;
    DecodeScriptString(value, text);
    if (text.UnitLength() > kLongestPathUnits) return AFile();
    return AFile(text);
}

APath PathArgument(const ScriptValue& value) {
    AString text;
    DecodeScriptString(value, text);
    return APath(text, APathNotation::Platform);
}

bool StaysInsidePackage(const APath& entryPath) {
    if (entryPath.IsRooted() || entryPath.Component(0).IsDrive()) return false;
    for (unsigned index = 0; index < entryPath.Count(); ++index) {
        if (entryPath.Component(static_cast<int>(index)).Text() == AString("..")) return false;
    }
    return true;
}

std::string EntryName(const APath& entryPath) { return ToUtf8(entryPath.GetString(APathNotation::Slash)); }

std::string ToUtf8(const AString& text) {
    std::string bytes;
    tolvo::qrb::AStringToUtf8(text, bytes);
    return bytes;
}

}  // namespace halvorn
