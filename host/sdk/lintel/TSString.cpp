/*
 * Holds a text in UTF-16 units with a flag that says whether it may still be translated, and
 * converts it from and to UTF-8 and code pages. Bytes are decoded on the way in; encoding,
 * trimming and translation start from a std::wstring copy of the units. UTF-8 passes through
 * lintel's own decoder and encoder, other code pages through Windows. Translate uses the text as a
 * key for the current host and clears the flag, so a later call does nothing until SetTranslatable
 * sets it again.
 */
#include "lintel/TSString.h"

#include "Host.h"
#include "NumberText.h"
#include "Utf8Text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

std::wstring unitsOf(const tolvo::qrb::AString& text) { return std::wstring(text.Data(), text.UnitLength()); }

// A negative length means that the bytes run up to their terminating zero; null gives an empty
// view whatever the length.
std::string_view bytesOf(const char* bytes, std::int32_t length) {
    if (!bytes) return {};
    return std::string_view(bytes, length < 0 ? std::strlen(bytes) : static_cast<std::size_t>(length));
}

bool isWhiteSpace(wchar_t unit) {
    WORD type = 0;
    return GetStringTypeW(CT_CTYPE1, &unit, 1, &type) && (type & C1_SPACE);
}

// Returns the full size even when less was copied, so a call with a null buffer asks how much room
// is needed. No terminator is added.
std::int32_t copyOut(const std::string& bytes, char* buffer, std::int32_t capacity) {
    if (buffer && capacity > 0)
        std::memcpy(buffer, bytes.data(),
                    std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(capacity)));
    return static_cast<std::int32_t>(bytes.size());
}

}  // namespace

TSString::TSString() = default;
TSString::TSString(const wchar_t* text) : text_(text ? text : L"") {}
TSString::TSString(const TSString& other) = default;
TSString& TSString::operator=(const TSString& other) = default;
TSString::~TSString() = default;

TSString TSString::FromUTF8(const char* bytes, std::int32_t length) {
    return TSString(lintel::decodeUtf8(bytesOf(bytes, length)).c_str());
}

TSString TSString::FromCodePage(std::uint32_t codePage, const char* bytes, std::int32_t length) {
    // Sent to the same decoder as FromUTF8, so malformed bytes come out alike by either way.
    if (codePage == CP_UTF8) return FromUTF8(bytes, length);
    const std::string_view input = bytesOf(bytes, length);
    if (input.empty()) return TSString();
    // The first call only counts the units and the second fills them in. Empty input was returned
    // above because Windows treats a length of 0 as an error.
    const int size =
        MultiByteToWideChar(codePage, 0, input.data(), static_cast<int>(input.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(codePage, 0, input.data(), static_cast<int>(input.size()), text.data(), size);
    return TSString(text.c_str());
}

void TSString::SetTString(const wchar_t* text) { text_.Assign(text ? text : L""); }

// Callers get a terminated string even when the stored text has no data pointer.
const wchar_t* TSString::GrabTString() const { return text_.Data() ? text_.Data() : L""; }

std::int32_t TSString::UnitLength() const { return static_cast<std::int32_t>(text_.UnitLength()); }

bool16 TSString::IsEmpty() const { return text_.IsEmpty() ? kTrue : kFalse; }

void TSString::Append(const TSString& other) { text_.Append(other.text_); }

void TSString::Append(const wchar_t* text) {
    if (text) text_.Append(text);
}

void TSString::AppendNumber(std::int32_t value) { text_.Append(std::to_wstring(value).c_str()); }

void TSString::AppendNumber(double value) {
    const std::string text = lintel::shortestReal(value);
    text_.Append(std::wstring(text.begin(), text.end()).c_str());
}

void TSString::SetTranslatable(bool16 translatable) { translatable_ = translatable ? kTrue : kFalse; }

bool16 TSString::IsTranslatable() const { return translatable_; }

void TSString::Translate() {
    if (!translatable_) return;
    // Cleared before the lookup, so the one attempt is used up even without a host or a matching
    // key; the text then stays as it was.
    translatable_ = kFalse;
    const lintel::Host* host = lintel::Host::current();
    if (!host) return;
    if (const auto text = host->translation().lookup(lintel::encodeUtf8(unitsOf(text_))))
        text_.Assign(text->c_str());
}

std::int32_t TSString::Compare(const TSString& other, bool16 caseSensitive) const {
    const int result = CompareStringOrdinal(GrabTString(), UnitLength(), other.GrabTString(),
                                            other.UnitLength(), caseSensitive ? FALSE : TRUE);
    // Windows answers 1, 2 or 3 for less, equal and greater, which becomes -1, 0 or 1.
    return result == CSTR_LESS_THAN ? -1 : result == CSTR_GREATER_THAN ? 1 : 0;
}

bool16 TSString::IsWhiteSpace() const {
    const std::wstring units = unitsOf(text_);
    // An empty text has no unit that fails the test, so it counts as white space.
    return std::all_of(units.begin(), units.end(), isWhiteSpace) ? kTrue : kFalse;
}

void TSString::StripWhiteSpace() {
    const std::wstring units = unitsOf(text_);
    const auto first = std::find_if_not(units.begin(), units.end(), isWhiteSpace);
    // The base of the reverse iterator lies just past the last unit kept: for " a b " first is 1
    // and last is 4. With only white space, first is the end and last the beginning, so the text
    // becomes empty.
    const auto last = std::find_if_not(units.rbegin(), units.rend(), isWhiteSpace).base();
    text_.Assign(first < last ? std::wstring(first, last).c_str() : L"");
}

std::int32_t TSString::GetUTF8(char* buffer, std::int32_t capacity) const {
    return copyOut(lintel::encodeUtf8(unitsOf(text_)), buffer, capacity);
}

std::int32_t TSString::GetCodePage(std::uint32_t codePage, char* buffer, std::int32_t capacity) const {
    if (codePage == CP_UTF8) return GetUTF8(buffer, capacity);
    const std::wstring units = unitsOf(text_);
    if (units.empty()) return 0;
    const int size = WideCharToMultiByte(codePage, 0, units.data(), static_cast<int>(units.size()), nullptr,
                                         0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(codePage, 0, units.data(), static_cast<int>(units.size()), bytes.data(), size,
                        nullptr, nullptr);
    return copyOut(bytes, buffer, capacity);
}
