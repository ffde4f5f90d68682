// Texts drawn in the interface font: measured through GDI in the font the
// graphics port shows them in, one unit a pixel.
#include "lintel/IGraphicsPort.h"
#include "lintel/InterfaceColors.h"
#include "lintel/StringUtils.h"
#include "lintel/TSString.h"

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

namespace {

// The string's one UTF-16 unit is counted in the measured width but not in the number of units
// kept from the text.
constexpr wchar_t kEllipsis[] = L"\u2026";

constexpr InterfaceFontSpec kPanelFont{kInterfaceFontFamily, kInterfaceFontSize};

// Measures on a memory device context, so nothing is drawn. Empty text, or a context that cannot
// be created, gives 0.
double widthOf(const std::wstring& text, const InterfaceFontSpec& spec) {
    if (text.empty()) return 0;
    const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)> context(CreateCompatibleDC(nullptr),
                                                                                   &DeleteDC);
    if (!context) return 0;
    // A negative height asks GDI for the height of the characters without the internal leading, so
    // size 8 becomes -8. The cast drops a fraction: 7.5 is measured as 7.
    const std::unique_ptr<std::remove_pointer_t<HFONT>, decltype(&DeleteObject)> font(
        CreateFontW(-static_cast<int>(spec.size), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                    ToWide(TSString::FromUTF8(spec.family ? spec.family : kInterfaceFontFamily)).c_str()),
        &DeleteObject);
    const HGDIOBJ previous = SelectObject(context.get(), font ? static_cast<HGDIOBJ>(font.get())
                                                              : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(context.get(), text.c_str(), static_cast<int>(text.size()), &size);
    // GDI does not delete a font while it is selected, and the font, declared after the context,
    // is destroyed first. So the earlier object goes back in before either is freed.
    SelectObject(context.get(), previous);
    return static_cast<double>(size.cx);
}

}  // namespace

double StringUtils::TSStringWidth(const TSString& text) { return TSStringWidth(text, kPanelFont); }

double StringUtils::TSStringWidth(const TSString& text, const InterfaceFontSpec& font) {
    return widthOf(ToWide(text), font);
}

TSString StringUtils::TSEllipsizeString(const TSString& text, double width) {
    return TSEllipsizeString(text, width, kPanelFont);
}

TSString StringUtils::TSEllipsizeString(const TSString& text, double width, const InterfaceFontSpec& font) {
    const std::wstring whole = ToWide(text);
    TSString result;
    result.SetTranslatable(kFalse);
    // Written as a negation so that a NaN width also ends here, with an empty result.
    if (!(width > 0)) return result;
    if (widthOf(whole, font) <= width) {
        // The copy brings the flag of the source along, so a text that fits keeps its own
        // translatable state.
        result = text;
        return result;
    }
    // The longest beginning that fits with the ellipsis after it; widths grow
    // with the length, so it is searched by halves (names may be long).
    std::size_t fits = 0, tooLong = whole.size();
    // The beginning of tooLong units is known not to fit, and that of fits units does, unless fits
    // is still 0, which was not measured. With 14 units the first try is 7; if that fits, the next
    // is 10.
    while (tooLong - fits > 1) {
        const std::size_t middle = fits + (tooLong - fits) / 2;
        if (widthOf(whole.substr(0, middle) + kEllipsis, font) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    // Half of a surrogate pair is not cut off on its own.
    if (fits > 0 && whole[fits - 1] >= 0xD800 && whole[fits - 1] <= 0xDBFF) --fits;
    const std::wstring cut = whole.substr(0, fits) + kEllipsis;
    // When nothing but the ellipsis is left, its width has not been checked yet; if even that is
    // too wide, the result is empty.
    if (widthOf(cut, font) > width) return result;
    result = TSString(cut.c_str());
    result.SetTranslatable(kFalse);
    return result;
}

void StringUtils::TSDrawString(IGraphicsPort* port, const TSString& text, double x, double y) {
    TSDrawString(port, text, x, y, kPanelFont);
}

void StringUtils::TSDrawString(IGraphicsPort* port, const TSString& text, double x, double y,
                               const InterfaceFontSpec& font) {
    if (!port || text.IsEmpty()) return;
    const std::string utf8 = ToUTF8(text);
    // A null family falls back to the same name as in widthOf, so the text is shown in the family
    // it was measured in.
    port->selectfont(font.family ? font.family : kInterfaceFontFamily, font.size);
    port->moveto(x, y);
    port->show(utf8.c_str());
}
