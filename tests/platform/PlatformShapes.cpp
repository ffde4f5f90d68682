/*
 * Holds the code behind the exported classes, so throwing and construction happen inside the DLL.
 */
#include "PlatformShapes.h"

ShapeError::ShapeError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}

Shape::~Shape() = default;

Square::Square(double side) : side_(side) {}

double Square::area() const { return side_ * side_; }

// The caller owns the result.
Shape* makeSquare(double side) { return new Square(side); }

void failWithShapeError(int code) { throw ShapeError("shape failed", code); }
