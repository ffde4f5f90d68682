#pragma once

#include "lintel/IInterfaceFonts.h"
#include "lintel/TSString.h"

#include <array>

class IGraphicsPort;

class LINTEL_API StringUtils {
public:
    // The text as it fits the width in the interface font: whole, or cut with
    // an ellipsis after as much of it as fits; empty when not even the
    // ellipsis fits.
    static TSString TSEllipsizeString(const TSString& text, double width);
    // The width of the text in the interface font.
    static double TSStringWidth(const TSString& text);
    // Shows the text in the interface font, its baseline starting at (x, y), in
    // the port's current colour.
    static void TSDrawString(IGraphicsPort* port, const TSString& text, double x, double y);
    // The same in the font given (one of the interface fonts, IInterfaceFonts).
    static TSString TSEllipsizeString(const TSString& text, double width, const InterfaceFontSpec& font);
    static double TSStringWidth(const TSString& text, const InterfaceFontSpec& font);
    static void TSDrawString(IGraphicsPort* port, const TSString& text, double x, double y,
                             const InterfaceFontSpec& font);

    // Replaces "^1" to "^7" in the target by the given texts, in one pass (a
    // replacement is not searched again). A marker without a text, and "^8" or
    // "^" before anything else, stay as written.
    static void ReplaceStringParameters(TSString* target, const TSString* const* parameters,
                                        std::int32_t count);

    template <class... Texts>
    static void ReplaceStringParameters(TSString* target, const TSString& first, const Texts&... more) {
        static_assert(sizeof...(Texts) < 7, "parameters ^1 to ^7");
        const std::array<const TSString*, 1 + sizeof...(Texts)> parameters{&first, &more...};
        ReplaceStringParameters(target, parameters.data(), static_cast<std::int32_t>(parameters.size()));
    }
};
