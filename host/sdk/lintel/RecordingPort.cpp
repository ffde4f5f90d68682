/*
 * Wraps a graphics port so that drawing through it leaves a text log as well. Each drawing or
 * state operation first appends its log text and then calls the same operation on the inner port
 * with unchanged arguments. Absolute points and rectangles go through notePoint and noteRect,
 * which ask the inner port for its current matrix; other operations go through note or build their
 * text in place. No copy of the matrix is kept here, so the device points follow whatever
 * translate, concat, grestore and the like did to the inner port.
 */
#include "RecordingPort.h"

#include "NumberText.h"

namespace lintel {
namespace {

// Every value is preceded by a space, so the result can be put straight after an operation's name;
// an empty list gives an empty string.
std::string reals(std::initializer_list<double> values) {
    std::string text;
    for (const double value : values) text += " " + shortestReal(value);
    return text;
}

}  // namespace

// The reference taken here is given back in the destructor, so the inner port lives at least as
// long as the recorder. The inner port must not be null.
RecordingPort::RecordingPort(IGraphicsPort* inner) : inner_(inner) { inner_->AddRef(); }

RecordingPort::~RecordingPort() { inner_->Release(); }

ITSUnknown* RecordingPort::QueryInterface(TSIID iid) {
    // Just this one interface is answered, and a request for another is not passed to the inner
    // port. A successful answer carries a reference the caller must release.
    if (iid != kGraphicsPortIID) return nullptr;
    AddRef();
    return this;
}

void RecordingPort::Release() {
    // The count starts at 1 for the creator, so the creator's own Release is needed before the
    // object can go.
    if (--references_ == 0) delete this;
}

void RecordingPort::note(const char* operation, std::initializer_list<double> values) {
    log_ += operation + reals(values) + "\n";
}

// Maps the point by the matrix in force before the operation runs. With a=2, d=3, b=c=0, tx=5 and
// ty=7, the point 10 20 is logged with the device point 25 67.
void RecordingPort::notePoint(const char* operation, double x, double y) {
    TSMatrix m;
    inner_->currentmatrix(m);
    log_ += operation + reals({x, y}) + " ->" + reals({m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}) +
            "\n";
}

// Logs two opposite corners in device space, not a device width and height. Under a translation by
// 100 200, the rectangle 10 20 30 40 gives 110 220 140 260. Under a rotation or skew these two
// corners alone do not outline the shape.
void RecordingPort::noteRect(const char* operation, double x, double y, double width, double height) {
    TSMatrix m;
    inner_->currentmatrix(m);
    const double right = x + width, bottom = y + height;
    log_ += operation + reals({x, y, width, height}) + " ->" +
            reals({m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, m.a * right + m.c * bottom + m.tx,
                   m.b * right + m.d * bottom + m.ty}) +
            "\n";
}

void RecordingPort::currentpoint(double& x, double& y) { inner_->currentpoint(x, y); }

void RecordingPort::newpath() {
    note("newpath");
    inner_->newpath();
}

void RecordingPort::moveto(double x, double y) {
    notePoint("moveto", x, y);
    inner_->moveto(x, y);
}

void RecordingPort::rmoveto(double dx, double dy) {
    // A relative offset is logged as given: it is a displacement, so adding the matrix's
    // translation to it would be wrong.
    note("rmoveto", {dx, dy});
    inner_->rmoveto(dx, dy);
}

void RecordingPort::lineto(double x, double y) {
    notePoint("lineto", x, y);
    inner_->lineto(x, y);
}

void RecordingPort::rlineto(double dx, double dy) {
    note("rlineto", {dx, dy});
    inner_->rlineto(dx, dy);
}

void RecordingPort::curveto(double x1, double y1, double x2, double y2, double x3, double y3) {
    // A curve takes two lines: the control points as given, then the end point with its device
    // position.
    note("curveto", {x1, y1, x2, y2});
    notePoint("  to", x3, y3);
    inner_->curveto(x1, y1, x2, y2, x3, y3);
}

void RecordingPort::closepath() {
    note("closepath");
    inner_->closepath();
}

void RecordingPort::gsave() {
    note("gsave");
    inner_->gsave();
}

void RecordingPort::grestore() {
    note("grestore");
    inner_->grestore();
}

void RecordingPort::translate(double tx, double ty) {
    note("translate", {tx, ty});
    inner_->translate(tx, ty);
}

void RecordingPort::scale(double sx, double sy) {
    note("scale", {sx, sy});
    inner_->scale(sx, sy);
}

void RecordingPort::concat(const TSMatrix& m) {
    note("concat", {m.a, m.b, m.c, m.d, m.tx, m.ty});
    inner_->concat(m);
}

void RecordingPort::setlinewidth(double width) {
    note("setlinewidth", {width});
    inner_->setlinewidth(width);
}

void RecordingPort::rotate(double degrees) {
    note("rotate", {degrees});
    inner_->rotate(degrees);
}

void RecordingPort::setmiterlimit(double limit) {
    note("setmiterlimit", {limit});
    inner_->setmiterlimit(limit);
}

void RecordingPort::setlinecap(std::int32_t cap) {
    // The cast is required, because a braced list of doubles does not accept a non-constant
    // integer.
    note("setlinecap", {static_cast<double>(cap)});
    inner_->setlinecap(cap);
}

void RecordingPort::setlinejoin(std::int32_t join) {
    note("setlinejoin", {static_cast<double>(join)});
    inner_->setlinejoin(join);
}

void RecordingPort::setmatrix(const TSMatrix& m) {
    note("setmatrix", {m.a, m.b, m.c, m.d, m.tx, m.ty});
    inner_->setmatrix(m);
}

void RecordingPort::setopacity(double opacity, bool16 knockout) {
    note("setopacity", {opacity, static_cast<double>(knockout)});
    inner_->setopacity(opacity, knockout);
}

void RecordingPort::rectpath(double x, double y, double width, double height) {
    noteRect("rectpath", x, y, width, height);
    inner_->rectpath(x, y, width, height);
}

void RecordingPort::clip() {
    note("clip");
    inner_->clip();
}

void RecordingPort::eoclip() {
    note("eoclip");
    inner_->eoclip();
}

void RecordingPort::rectclip(double x, double y, double width, double height) {
    noteRect("rectclip", x, y, width, height);
    inner_->rectclip(x, y, width, height);
}

void RecordingPort::setgray(double gray) {
    note("setgray", {gray});
    inner_->setgray(gray);
}

void RecordingPort::setrgbcolor(double red, double green, double blue) {
    note("setrgbcolor", {red, green, blue});
    inner_->setrgbcolor(red, green, blue);
}

void RecordingPort::currentrgbcolor(double& red, double& green, double& blue) {
    // A query draws nothing and changes nothing, so like currentpoint it is left out of the log.
    inner_->currentrgbcolor(red, green, blue);
}

void RecordingPort::selectfont(const char* family, double size) {
    // A null family is logged as an empty name, since a string cannot be built from null, but the
    // inner port still gets the null.
    log_ += std::string("selectfont ") + (family ? family : "") + reals({size}) + "\n";
    inner_->selectfont(family, size);
}

void RecordingPort::show(const char* text) {
    log_ += std::string("show \"") + (text ? text : "") + "\"\n";
    inner_->show(text);
}

void RecordingPort::image(const std::uint8_t* pixels, std::int32_t width, std::int32_t height,
                          std::int32_t stride, double x, double y, double drawWidth, double drawHeight) {
    // The line is left open here; noteRect with an empty name adds the placement and the line
    // break. Pixels and stride are not logged.
    log_ += "image " + std::to_string(width) + "x" + std::to_string(height);
    noteRect("", x, y, drawWidth, drawHeight);
    inner_->image(pixels, width, height, stride, x, y, drawWidth, drawHeight);
}

void RecordingPort::stroke() {
    note("stroke");
    inner_->stroke();
}

void RecordingPort::eofill() {
    note("eofill");
    inner_->eofill();
}

void RecordingPort::rectfill(double x, double y, double width, double height) {
    noteRect("rectfill", x, y, width, height);
    inner_->rectfill(x, y, width, height);
}

void RecordingPort::rectstroke(double x, double y, double width, double height) {
    noteRect("rectstroke", x, y, width, height);
    inner_->rectstroke(x, y, width, height);
}

void RecordingPort::initclip() {
    note("initclip");
    inner_->initclip();
}

void RecordingPort::fill() {
    note("fill");
    inner_->fill();
}

}  // namespace lintel
