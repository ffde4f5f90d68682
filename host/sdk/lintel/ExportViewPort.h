// The drawing port of an export pass as the drawing data hands it to an
// exporting plug-in's drawers: the plug-in's view itself. It draws nothing (the
// page goes down the port the view holds); asked for an interface, it answers
// the view's, so a drawer finds the view's graphics port and attributes.
#pragma once

#include "lintel/IFormFieldLabels.h"
#include "lintel/IGraphicsPort.h"

namespace lintel {

class ExportViewPort final : public IGraphicsPort {
public:
    explicit ExportViewPort(ITSUnknown* view) : view_(view) {}

    ITSUnknown* QueryInterface(TSIID iid) override { return view_ ? view_->QueryInterface(iid) : nullptr; }
    void AddRef() override {}
    void Release() override {}

    void currentpoint(double& x, double& y) override { x = y = 0; }
    void newpath() override {}
    void moveto(double, double) override {}
    void rmoveto(double, double) override {}
    void lineto(double, double) override {}
    void rlineto(double, double) override {}
    void curveto(double, double, double, double, double, double) override {}
    void closepath() override {}
    void gsave() override {}
    void grestore() override {}
    std::int32_t gsavedepth() override { return 0; }
    void translate(double, double) override {}
    void scale(double, double) override {}
    void concat(const TSMatrix&) override {}
    void setlinewidth(double) override {}
    void rotate(double) override {}
    void setmiterlimit(double) override {}
    void setlinecap(std::int32_t) override {}
    void setlinejoin(std::int32_t) override {}
    void currentmatrix(TSMatrix& matrix) override { matrix = TSMatrix(); }
    void setmatrix(const TSMatrix&) override {}
    void setopacity(double, bool16) override {}
    void rectpath(double, double, double, double) override {}
    void clip() override {}
    void eoclip() override {}
    void rectclip(double, double, double, double) override {}
    void setgray(double) override {}
    void setrgbcolor(double, double, double) override {}
    void currentrgbcolor(double& red, double& green, double& blue) override { red = green = blue = 0; }
    void selectfont(const char*, double) override {}
    void show(const char*) override {}
    void image(const std::uint8_t*, std::int32_t, std::int32_t, std::int32_t, double, double, double,
               double) override {}
    void stroke() override {}
    void eofill() override {}
    void rectfill(double, double, double, double) override {}
    void rectstroke(double, double, double, double) override {}
    void initclip() override {}
    void fill() override {}

private:
    ITSUnknown* view_;
};

// The drawing data of an export pass: the view as its port, no raster.
class ExportDrawingData final : public IGraphicsData {
public:
    explicit ExportDrawingData(ITSUnknown* view) : port_(view) {}

    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    void AddRef() override {}
    void Release() override {}
    IGraphicsPort* GetGraphicsPort() const override { return const_cast<ExportViewPort*>(&port_); }
    IRasterPort* GetRasterPort() const override { return nullptr; }

private:
    ExportViewPort port_;
};

}  // namespace lintel
