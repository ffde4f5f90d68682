/*
 * Holds the state behind a PostScript-style drawing port. gsave copies the State as a whole, while
 * the path and the current point lie outside it and so are not brought back by grestore.
 * startGdiPlus has to succeed before a port is made, since its members are GDI+ objects. The port
 * counts its references and deletes itself at the last Release, so it belongs on the heap.
 */
#pragma once

#include "lintel/IGraphicsPort.h"

// GDI+ needs the COM declarations a lean windows.h leaves out, first.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <memory>
#include <string>
#include <vector>

namespace lintel {

// The host's drawing port over GDI+, into a bitmap it owns or into a window's
// client area.
class GdiPlusPort final : public IGraphicsPort {
public:
    GdiPlusPort(std::int32_t width, std::int32_t height);
    explicit GdiPlusPort(HWND window);
    ~GdiPlusPort();

    // Null for a window port. The port keeps ownership, so the pointer is good only as long as the
    // port lives.
    Gdiplus::Bitmap* bitmap() const { return bitmap_.get(); }

    ITSUnknown* QueryInterface(TSIID iid) override;
    void AddRef() override { ++references_; }
    void Release() override;

    void currentpoint(double& x, double& y) override;
    void newpath() override;
    void moveto(double x, double y) override;
    void rmoveto(double dx, double dy) override;
    void lineto(double x, double y) override;
    void rlineto(double dx, double dy) override;
    void curveto(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void closepath() override;
    void gsave() override;
    void grestore() override;
    // The number of saves that grestore can still undo.
    std::int32_t gsavedepth() override { return static_cast<std::int32_t>(saved_.size()); }
    void translate(double tx, double ty) override;
    void scale(double sx, double sy) override;
    void concat(const TSMatrix& matrix) override;
    void setlinewidth(double width) override;
    void rotate(double degrees) override;
    void setmiterlimit(double limit) override;
    void setlinecap(std::int32_t cap) override;
    void setlinejoin(std::int32_t join) override;
    void currentmatrix(TSMatrix& matrix) override { matrix = state_.matrix; }
    void setmatrix(const TSMatrix& matrix) override;
    void setopacity(double opacity, bool16 knockout) override;
    void rectpath(double x, double y, double width, double height) override;
    void clip() override;
    void eoclip() override;
    void rectclip(double x, double y, double width, double height) override;
    void setgray(double gray) override { setrgbcolor(gray, gray, gray); }
    void setrgbcolor(double red, double green, double blue) override;
    void currentrgbcolor(double& red, double& green, double& blue) override;
    void selectfont(const char* family, double size) override;
    void show(const char* text) override;
    void image(const std::uint8_t* pixels, std::int32_t width, std::int32_t height, std::int32_t stride,
               double x, double y, double drawWidth, double drawHeight) override;
    void stroke() override;
    void eofill() override;
    void rectfill(double x, double y, double width, double height) override;
    void rectstroke(double x, double y, double width, double height) override;
    void initclip() override;
    void fill() override;

private:
    struct State {
        TSMatrix matrix;
        // The setters keep these within 0 to 1; a new port draws in opaque black.
        double red = 0, green = 0, blue = 0, opacity = 1;
        // The width is in user units, and stroke scales it by the matrix in force at that time.
        double lineWidth = 1, miterLimit = 10;
        // Indexes into stroke's tables of caps and joins, so both must stay within 0 to 2.
        std::int32_t cap = 0, join = 0;
        // Copies of a state share the region, so replace it and do not change it in place.
        std::shared_ptr<Gdiplus::Region> clip;  // device space; none: the whole surface
        std::wstring fontFamily;
        // In points; the constructors replace the 0 through selectfont.
        double fontSize = 0;
    };
    struct Surface;  // a Graphics on the port's bitmap or window, clipped as the state says

    Gdiplus::PointF device(double x, double y) const;
    Gdiplus::Color color() const;
    void paint(Gdiplus::FillMode mode);
    void clipWith(Gdiplus::FillMode mode);

    // Set for a bitmap port and null for a window port; Surface picks its target by this.
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
    HWND window_ = nullptr;
    State state_;
    std::vector<State> saved_;
    Gdiplus::GraphicsPath path_;
    bool hasPoint_ = false;
    // Both are in device space, and point_ counts only while hasPoint_ is true.
    Gdiplus::PointF point_, figureStart_;
    // The creator holds the first reference and gives it up with Release.
    std::int32_t references_ = 1;
};

// GDI+ started once for the process.
bool startGdiPlus();

}  // namespace lintel
