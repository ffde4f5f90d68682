#pragma once

// The line breaker of a static text (interface 0x644): the lines a text
// takes in a width, measured in the host's interface font through GDI. The
// host's breaker keeps each line of the text whole; a plug-in's static text
// class names its own breaker, derived from it, to break lines otherwise.
#include "lintel/CTSUnknown.h"
#include "lintel/TSString.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class ILineBreaker : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x644};

    // The lines of the text for the width replace those broken before.
    virtual void BreakLines(const TSString& text, double width) = 0;
    virtual std::int32_t CountLines() const = 0;
    // The line's text and measured size; empty past the last line.
    virtual TSString GetLine(std::int32_t n, double* width, double* height) const = 0;

protected:
    ~ILineBreaker() = default;
};

class StaticTextLineBreaker : public CTSUnknown<ILineBreaker> {
public:
    using CTSUnknown::CTSUnknown;

    void BreakLines(const TSString& text, double) override {
        ClearLines();
        const std::wstring whole = text.GrabTString();
        std::size_t at = 0;
        do {
            const std::size_t end = std::min(whole.find(L'\n', at), whole.size());
            const std::wstring line = whole.substr(at, end - at);
            const auto size = MeasureInInterfaceFont(line);
            AppendLine(line, size.first, size.second);
            at = end + 1;
        } while (at < whole.size());
    }
    std::int32_t CountLines() const override { return static_cast<std::int32_t>(lines_.size()); }
    TSString GetLine(std::int32_t n, double* width, double* height) const override {
        const bool inside = n >= 0 && n < CountLines();
        const Line none;
        const Line& line = inside ? lines_[static_cast<std::size_t>(n)] : none;
        if (width) *width = line.width;
        if (height) *height = line.height;
        TSString text(line.text.c_str());
        text.SetTranslatable(kFalse);
        return text;
    }

    // The width and height of a piece of text in the interface font.
    static std::pair<double, double> MeasureInInterfaceFont(const std::wstring& piece) {
        const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)> context(
            CreateCompatibleDC(nullptr), &DeleteDC);
        if (!context) return {0, 0};
        const HGDIOBJ previous = SelectObject(context.get(), GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        GetTextExtentPoint32W(context.get(), piece.c_str(), static_cast<int>(piece.size()), &size);
        SelectObject(context.get(), previous);
        return {static_cast<double>(size.cx), static_cast<double>(size.cy)};
    }

protected:
    void ClearLines() { lines_.clear(); }
    void AppendLine(const std::wstring& text, double width, double height) {
        lines_.push_back({text, width, height});
    }

private:
    struct Line {
        std::wstring text;
        double width = 0;
        double height = 0;
    };
    std::vector<Line> lines_;
};
