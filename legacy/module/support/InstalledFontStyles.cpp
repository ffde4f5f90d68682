#include "tsmodule/InstalledFontStyles.h"

#include "tsmodule/ConversionException.h"

#include <windows.h>

#include <cstring>

namespace {

struct Collected {
    uint32_t styles = 0;
    uint32_t faces = 0;
};

int CALLBACK collectStyle(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM context) {
    const auto* face = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
    const auto* style = reinterpret_cast<const char*>(face->elfStyle);
    auto& collected = *reinterpret_cast<Collected*>(context);
    uint32_t& styles = collected.styles;
    ++collected.faces;
    // Style names are compared whole: "Bold Italic" is neither bold nor italic here.
    if (std::strcmp(style, "Regular") == 0) styles |= InstalledFontStyles::kRegular;
    if (std::strcmp(style, "Bold") == 0) styles |= InstalledFontStyles::kBold;
    if (std::strcmp(style, "Italic") == 0) styles |= InstalledFontStyles::kItalic;
    return 1;
}

}  // namespace

uint16_t InstalledFontStyles::Find(const char* fontName, uint32_t& styles) {
    RequireParameter(fontName != nullptr, "Invalid font Name entry when adding the mapping");
    for (const Entry& entry : entries_) {
        if (entry.name != fontName) continue;
        styles = entry.styles;
        return 1;
    }
    LOGFONTA font{};
    std::strncpy(font.lfFaceName, fontName, LF_FACESIZE - 1);
    font.lfCharSet = DEFAULT_CHARSET;
    Collected collected;
    HDC screen = GetDC(nullptr);
    const int enumerated =
        EnumFontFamiliesExA(screen, &font, collectStyle, reinterpret_cast<LPARAM>(&collected), 0);
    ReleaseDC(nullptr, screen);
    // GDI answers the callback's last value, and so 1 when it found no face at
    // all: a font without faces is as unknown as a failed enumeration.
    if (enumerated == 0 || collected.faces == 0) return 0;
    entries_.push_back({tsmodule::ModuleString(fontName), collected.styles});
    styles = collected.styles;
    return 1;
}
