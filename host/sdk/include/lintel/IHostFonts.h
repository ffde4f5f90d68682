// The host's fonts as a plug-in writing live text sees them: the host font
// behind a font-engine font (its type, names, component fonts, GDI description
// and metrics), a font instance at a matrix (glyph of a character, advances,
// bounds, vertical metrics), and the host's verdict on a glyph as live text.
#pragma once

#include "kiv/kiv_types.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"

#include <windows.h>

#include <cstdint>

// The host font type of a composite font.
inline constexpr std::int32_t kCompositeHostFont = 4;
// The name selector of the PostScript name.
inline constexpr std::int32_t kPostScriptNameSelector = 2;

// Lives as long as the service that answered it.
class IHostFont {
public:
    virtual std::int32_t GetFontType() const = 0;
    virtual TSString GetName(std::int32_t selector) const = 0;
    // The component font a composite's glyph comes from; the font itself for
    // others; null for a glyph past the components.
    virtual const IHostFont* GetComponentFont(std::uint32_t glyph) const = 0;
    // Borrowed.
    virtual KIVContainer GetFontEngineFont() const = 0;
    // A description GDI in this process resolves to the font's own file;
    // false for a composite.
    virtual bool GetLogFont(LOGFONTW& out) const = 0;
    virtual bool GetAscentDescent(double size, double& ascent, double& descent) const = 0;

protected:
    ~IHostFont() = default;
};

class IHostFontInstance {
public:
    virtual ~IHostFontInstance() = default;
    // 0 when the font has no glyph for the character.
    virtual std::uint32_t GetGlyph(char32_t character) const = 0;
    // Through the instance's matrix; 0 for a glyph the font lacks.
    virtual void GetAdvance(std::uint32_t glyph, double& ax, double& ay) const = 0;
    // {left, bottom, right, top} of the glyph's ink through the matrix.
    virtual void GetBounds(std::uint32_t glyph, double (&box)[4]) const = 0;
    // The document's two vertical metrics of the font, else 0.
    virtual void GetVerticalMetrics(double& first, double& second) const = 0;
};

// The session's font service (0x3E01).
class IHostFontService : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kHostFontServiceIID;
    // Null for anything but a font-engine font.
    virtual const IHostFont* GetHostFont(KIVContainer fontEngineFont) = 0;
    // A new instance the caller deletes; null when it cannot be made.
    virtual IHostFontInstance* NewFontInstance(const IHostFont& font, const TSMatrix& matrix) = 0;

protected:
    ~IHostFontService() = default;
};

// The host's verdict on glyphs as live text: the session's (0x3E13) and a
// document's own (0x3E15 on its root).
class ILiveTextFonts : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLiveTextFontsIID;
    virtual bool MayBeLiveText(const IHostFont& font, std::uint32_t glyph) const = 0;

protected:
    ~ILiveTextFonts() = default;
};
