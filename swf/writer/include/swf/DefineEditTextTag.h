/*
 * Holds a text field's settings as public data and declares the Write that serialises them. A
 * 16-bit flags word says which optional parts are present and how the field behaves, so flags and
 * values have to be filled in together before Write is called.
 */
#pragma once

#include "swf/SwfColor.h"
#include "swf/SwfRect.h"
#include "swf/SwfString.h"
#include "swf/SwfTag.h"

#include <cstdint>

namespace swf {

// DefineEditText: a text field. The movie model makes none; whoever does sets the fields.
class DefineEditTextTag : public SwfDefinitionTag {
public:
    // Masks for flags, combined with OR: the first eight lie in the low byte, the other eight in
    // the high byte. A field with text and a font has 0x0080 | 0x0001 = 0x0081.
    static constexpr uint16_t kHasText = 0x0080;
    static constexpr uint16_t kWordWrap = 0x0040;
    static constexpr uint16_t kMultiline = 0x0020;
    static constexpr uint16_t kPassword = 0x0010;
    static constexpr uint16_t kReadOnly = 0x0008;
    static constexpr uint16_t kHasTextColor = 0x0004;
    static constexpr uint16_t kHasMaxLength = 0x0002;
    static constexpr uint16_t kHasFont = 0x0001;
    static constexpr uint16_t kHasFontClass = 0x8000;
    static constexpr uint16_t kAutoSize = 0x4000;
    static constexpr uint16_t kHasLayout = 0x2000;
    static constexpr uint16_t kNoSelect = 0x1000;
    static constexpr uint16_t kBorder = 0x0800;
    static constexpr uint16_t kWasStatic = 0x0400;
    static constexpr uint16_t kHtml = 0x0200;
    static constexpr uint16_t kUseOutlines = 0x0100;

    void Write(SwfBitWriter& writer) override;

    SwfRect bounds;
    // Assigning a value does not touch its bit: setting maxLength leaves kHasMaxLength clear until
    // the caller sets it here.
    uint16_t flags = 0;
    uint16_t fontId = 0;
    uint16_t fontHeight = 0;
    SwfColor textColor;
    uint16_t maxLength = 0;
    uint8_t align = 0;
    uint16_t leftMargin = 0;
    uint16_t rightMargin = 0;
    uint16_t indent = 0;
    uint16_t leading = 0;
    SwfString variableName;
    SwfString initialText;
};

}  // namespace swf
