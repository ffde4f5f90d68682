// The painter's fonts: each font a document names, made once a page through
// the binding host (TrueType files opened privately, composite fonts of them),
// with what shaping asks of it through the rows any client binds: a
// translator of the Unicode encoding and a font instance for widths.
#pragma once

#include "hostdoc/Document.h"
#include "hostdoc/GlyphRun.h"
#include "kiv/kiv_types.h"

#include <map>
#include <string>

namespace hostdoc {

class FontBook {
public:
    struct Font {
        KIVContainer font = nullptr, translator = nullptr, instance = nullptr;
        double ascent = 0.8;
        std::string description;
    };

    FontBook(KIVAcquireProc acquire, const Document& document);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // The document's font; throws std::runtime_error when it cannot be made.
    const Font& named(const std::string& name);
    // Shaping through the font: glyphs of code points and their advances.
    RunFont shaper(const Font& font) const;

private:
    template <typename Procedure>
    Procedure proc(const char* interfaceName, const char* fullName) const;
    KIVContainer loaded(const std::string& name, const JsonValue& description);
    KIVContainer composite(const std::string& name, const JsonValue& description);

    KIVAcquireProc acquire_;
    const Document& document_;
    std::map<std::string, Font> fonts_;
};

}  // namespace hostdoc
