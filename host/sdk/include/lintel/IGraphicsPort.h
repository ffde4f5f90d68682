#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

// The host's drawing port. Paths are built in user space and fixed in device
// space when each point is added, as the current matrix stands then; the state
// (matrix, colour, opacity, line width, clip, font) is saved and restored as a
// whole. Device space has y growing downwards.
class IGraphicsPort : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kGraphicsPortIID;

    virtual void currentpoint(double& x, double& y) = 0;
    virtual void newpath() = 0;
    virtual void moveto(double x, double y) = 0;
    virtual void rmoveto(double dx, double dy) = 0;
    virtual void lineto(double x, double y) = 0;
    virtual void rlineto(double dx, double dy) = 0;
    virtual void curveto(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
    virtual void closepath() = 0;
    virtual void gsave() = 0;
    virtual void grestore() = 0;
    virtual std::int32_t gsavedepth() = 0;
    virtual void translate(double tx, double ty) = 0;
    virtual void scale(double sx, double sy) = 0;
    virtual void concat(const TSMatrix& matrix) = 0;
    virtual void setlinewidth(double width) = 0;
    virtual void rotate(double degrees) = 0;
    virtual void setmiterlimit(double limit) = 0;
    virtual void setlinecap(std::int32_t cap) = 0;    // 0 butt, 1 round, 2 square
    virtual void setlinejoin(std::int32_t join) = 0;  // 0 miter, 1 round, 2 bevel
    virtual void currentmatrix(TSMatrix& matrix) = 0;
    virtual void setmatrix(const TSMatrix& matrix) = 0;
    // The opacity of what is painted from now on (0 to 1); knockout is kept for
    // the port's owner and changes nothing here.
    virtual void setopacity(double opacity, bool16 knockout) = 0;
    virtual void rectpath(double x, double y, double width, double height) = 0;
    virtual void clip() = 0;
    virtual void eoclip() = 0;
    virtual void rectclip(double x, double y, double width, double height) = 0;
    virtual void setgray(double gray) = 0;
    virtual void setrgbcolor(double red, double green, double blue) = 0;
    virtual void currentrgbcolor(double& red, double& green, double& blue) = 0;
    // A font by family name (UTF-8) and size in user-space points.
    virtual void selectfont(const char* family, double size) = 0;
    // UTF-8 text with its baseline starting at the current point.
    virtual void show(const char* text) = 0;
    // 32-bit BGRA rows (top row first), drawn into the user-space rectangle.
    virtual void image(const std::uint8_t* pixels, std::int32_t width, std::int32_t height,
                       std::int32_t stride, double x, double y, double drawWidth, double drawHeight) = 0;
    virtual void stroke() = 0;
    virtual void eofill() = 0;
    virtual void rectfill(double x, double y, double width, double height) = 0;
    virtual void rectstroke(double x, double y, double width, double height) = 0;
    virtual void initclip() = 0;
    virtual void fill() = 0;

protected:
    ~IGraphicsPort() = default;
};
