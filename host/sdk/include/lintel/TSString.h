#pragma once

#include "lintel/LintelAPI.h"
#include "lintel/ids.h"
#include "qrb/AString.h"

#include <cstdint>
#include <string>

// The host's string: UTF-16 text and whether it is a key to translate. A new
// string is translatable; Translate replaces a translatable text by its
// translation for the session's locale (a key without one stays itself, or
// shows its default when it carries one: "$$$/path/key=Default") and
// leaves it untranslatable, so translating twice changes nothing.
class LINTEL_API TSString {
public:
    TSString();
    explicit TSString(const wchar_t* text);
    TSString(const TSString& other);
    TSString& operator=(const TSString& other);
    ~TSString();

    // From UTF-8 or a Windows code page; an invalid sequence becomes U+FFFD.
    static TSString FromUTF8(const char* bytes, std::int32_t length = -1);
    static TSString FromCodePage(std::uint32_t codePage, const char* bytes, std::int32_t length = -1);

    void SetTString(const wchar_t* text);
    const wchar_t* GrabTString() const;  // terminated; valid until the string changes
    std::int32_t UnitLength() const;
    bool16 IsEmpty() const;

    void Append(const TSString& other);
    void Append(const wchar_t* text);
    // Integers in decimal; reals as the shortest text that reads back to the same double.
    void AppendNumber(std::int32_t value);
    void AppendNumber(double value);

    void SetTranslatable(bool16 translatable);
    bool16 IsTranslatable() const;
    void Translate();

    // Negative, 0 or positive, by UTF-16 units; without case: as Windows compares file names.
    std::int32_t Compare(const TSString& other, bool16 caseSensitive = kTrue) const;
    bool operator==(const TSString& other) const { return Compare(other) == 0; }
    bool operator!=(const TSString& other) const { return Compare(other) != 0; }
    bool operator<(const TSString& other) const { return Compare(other) < 0; }

    // White space (blanks, tabs, line ends, other Unicode spaces).
    bool16 IsWhiteSpace() const;  // empty, or nothing but white space
    void StripWhiteSpace();       // at both ends

    // The text in UTF-8 or a code page: writes up to `capacity` bytes (no
    // terminator) and answers the byte length of the whole text.
    std::int32_t GetUTF8(char* buffer, std::int32_t capacity) const;
    std::int32_t GetCodePage(std::uint32_t codePage, char* buffer, std::int32_t capacity) const;

private:
    tolvo::qrb::AString text_;
    bool16 translatable_ = kTrue;
};

// The UTF-8 form, made in the caller's module.
inline std::string ToUTF8(const TSString& text) {
    std::string bytes(static_cast<std::size_t>(text.GetUTF8(nullptr, 0)), '\0');
    text.GetUTF8(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

// The UTF-16 units as a wide string, made in the caller's module.
inline std::wstring ToWide(const TSString& text) {
    return std::wstring(text.GrabTString(), static_cast<std::size_t>(text.UnitLength()));
}

// A translated copy of a key.
inline TSString Translated(const char* key) {
    TSString text = TSString::FromUTF8(key);
    text.Translate();
    return text;
}
