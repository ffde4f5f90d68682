/*
 * Declares a reference-counted port that stands in front of another one and keeps a text log of
 * what passes through. Code draws on it as on any IGraphicsPort and then reads log(). Operations
 * that draw or change state are logged and forwarded, while the current-value queries and
 * gsavedepth are forwarded without a trace. The log grows for the recorder's whole life, as
 * nothing here empties it.
 */
#pragma once

#include "lintel/IGraphicsPort.h"

#include <string>

namespace lintel {

// Passes every operation on to another port and logs it, one line each: the
// operation's name and arguments, and for points the device point they land on
// ("lineto 10 20 -> 110 220"). Reals are written in their shortest form.
class RecordingPort final : public IGraphicsPort {
public:
    // Takes its own reference to inner, so the caller may release its reference afterwards.
    explicit RecordingPort(IGraphicsPort* inner);
    ~RecordingPort();

    // Refers to the live log, not a copy: it changes with the next operation and ends with the
    // recorder.
    const std::string& log() const { return log_; }

    ITSUnknown* QueryInterface(TSIID iid) override;
    // A plain counter without atomics, so references must not be added and released from several
    // threads at once.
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
    // Answered by the inner port, so saves made on it before the recorder was attached count too.
    std::int32_t gsavedepth() override { return inner_->gsavedepth(); }
    void translate(double tx, double ty) override;
    void scale(double sx, double sy) override;
    void concat(const TSMatrix& matrix) override;
    void setlinewidth(double width) override;
    void rotate(double degrees) override;
    void setmiterlimit(double limit) override;
    void setlinecap(std::int32_t cap) override;
    void setlinejoin(std::int32_t join) override;
    void currentmatrix(TSMatrix& matrix) override { inner_->currentmatrix(matrix); }
    void setmatrix(const TSMatrix& matrix) override;
    void setopacity(double opacity, bool16 knockout) override;
    void rectpath(double x, double y, double width, double height) override;
    void clip() override;
    void eoclip() override;
    void rectclip(double x, double y, double width, double height) override;
    void setgray(double gray) override;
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
    void note(const char* operation, std::initializer_list<double> values = {});
    // The operation with a point, and where the point lands in device space.
    void notePoint(const char* operation, double x, double y);
    // The operation with a rectangle, and where its origin and the opposite corner land in device
    // space.
    void noteRect(const char* operation, double x, double y, double width, double height);

    // Holds one reference from constructor to destructor.
    IGraphicsPort* inner_;
    std::string log_;
    // Starts at the creator's reference, which Release must give back.
    std::int32_t references_ = 1;
};

}  // namespace lintel
