// The painter's fonts: each font a document names, made once a page through
// the binding host (TrueType files opened privately, composite fonts of them),
// with what shaping asks of it through the rows any client binds: a
// translator of the Unicode encoding and a font instance for widths. The
// host's layout view lays its text out in the same fonts.
#pragma once

#include "hostdoc/Document.h"
#include "hostdoc/GlyphRun.h"
#include "kiv/kiv_types.h"

#include <map>
#include <optional>
#include <string>

namespace hostdoc {

class FontBook {
public:
    struct Font {
        KIVContainer font = nullptr, translator = nullptr, instance = nullptr;
        double ascent = 0.8;
        std::string description;
        // The face the system draws it in: a TrueType font's, or a composite's first component's.
        std::string face;
    };

    FontBook(KIVAcquireProc acquire, const Document& document);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // The document's font; throws std::runtime_error when it cannot be made.
    const Font& named(const std::string& name);
    // Shaping through the font: glyphs of code points and their advances.
    RunFont shaper(const Font& font) const;
    // Shaping in the document's font, tried once; null for a run that names
    // none or a font the host cannot make (a story's fonts may be names only,
    // all the model asks of them).
    const RunFont* runFont(const std::string& name);

private:
    template <typename Procedure>
    Procedure proc(const char* interfaceName, const char* fullName) const;
    KIVContainer loaded(const std::string& name, const JsonValue& description);
    KIVContainer composite(const std::string& name, const JsonValue& description);

    KIVAcquireProc acquire_;
    const Document& document_;
    std::map<std::string, Font> fonts_;
    std::map<std::string, std::optional<RunFont>> runFonts_;
};

}  // namespace hostdoc
