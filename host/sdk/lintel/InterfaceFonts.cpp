// The fonts the host's interface draws with: every one a size of the
// interface family, which the Wine prefix carries.
#include "InterfaceFonts.h"

#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/InterfaceColors.h"

namespace lintel {
namespace {

struct NumberedFont {
    std::int32_t id;
    InterfaceFontSpec font;
};

// The table lasts as long as the program, so the pointers interfaceFont hands out into it stay
// valid. An ID should appear once, as the first match wins.
constexpr NumberedFont kFonts[] = {
    {kInterfacePanelFont, {kInterfaceFontFamily, kInterfaceFontSize}},
    {kInterfaceSmallFont, {kInterfaceFontFamily, 7}},
    {kInterfaceLargeFont, {kInterfaceFontFamily, 10}},
};

class InterfaceFonts final : public CTSUnknown<IInterfaceFonts> {
public:
    using CTSUnknown::CTSUnknown;
    const InterfaceFontSpec* GetFont(std::int32_t font) const override { return interfaceFont(font); }
};

// Remembers one font ID for the normal state and one for the highlighted. IDs are stored
// unchecked; one missing from the table shows up only when interfaceFont returns null for it.
class FontSetting final : public CTSUnknown<IFontSetting> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t GetFontID(bool16 highlighted) const override { return highlighted ? highlighted_ : normal_; }
    void SetFontID(bool16 highlighted, std::int32_t font) override {
        (highlighted ? highlighted_ : normal_) = font;
    }

private:
    // Both states start with the panel font, so highlighting changes nothing until a font is set
    // for it.
    std::int32_t normal_ = kInterfacePanelFont;
    std::int32_t highlighted_ = kInterfacePanelFont;
};

constexpr ImplementationID kFontSettingImpl{0x71F};

}  // namespace

const InterfaceFontSpec* interfaceFont(std::int32_t font) {
    for (const NumberedFont& numbered : kFonts)
        if (numbered.id == font) return &numbered.font;
    // Callers must be ready for null when the ID is unknown.
    return nullptr;
}

void registerInterfaceFonts(ImplementationTable& implementations) {
    implementations.add(hostImplementation<InterfaceFonts>(kInterfaceFontsImpl));
    implementations.add(hostImplementation<FontSetting>(kFontSettingImpl));
}

}  // namespace lintel
