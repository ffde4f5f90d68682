#pragma once

#include <stdexcept>
#include <string>

#ifdef PLATFORM_SHAPES_BUILD
#define PLATFORM_SHAPES_API __declspec(dllexport)
#else
#define PLATFORM_SHAPES_API __declspec(dllimport)
#endif

// Classes exported from a DLL, to prove that exceptions and run-time type
// information work across module boundaries.
class PLATFORM_SHAPES_API ShapeError : public std::runtime_error {
public:
    ShapeError(const std::string& message, int code);
    int code() const { return code_; }

private:
    int code_;
};

class PLATFORM_SHAPES_API Shape {
public:
    virtual ~Shape();
    virtual double area() const = 0;
};

class PLATFORM_SHAPES_API Square : public Shape {
public:
    explicit Square(double side);
    double area() const override;
    double side() const { return side_; }

private:
    double side_;
};

PLATFORM_SHAPES_API Shape* makeSquare(double side);
PLATFORM_SHAPES_API void failWithShapeError(int code);
