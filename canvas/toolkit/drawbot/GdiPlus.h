/*
 * Makes the flat GDI+ functions and status type reachable through one namespace and wraps the raw
 * object pointers in unique_ptr types that release them. The deleters drop the status of the
 * release call, and a null pointer never reaches them. Owners must be gone before GDI+ is shut
 * down.
 */
#pragma once

// gdiplus.h needs the Windows types before it, objidl.h's among them.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <memory>

namespace zelui::drawbot::gdip {

using namespace Gdiplus::DllExports;
using Gdiplus::GpStatus;

struct GraphicsDeleter {
    void operator()(Gdiplus::GpGraphics* graphics) const { GdipDeleteGraphics(graphics); }
};
// A bitmap is an image to the flat API and is released by the general image call.
struct ImageDisposer {
    void operator()(Gdiplus::GpBitmap* bitmap) const { GdipDisposeImage(bitmap); }
};
struct BrushDeleter {
    void operator()(Gdiplus::GpBrush* brush) const { GdipDeleteBrush(brush); }
};
struct PathDeleter {
    void operator()(Gdiplus::GpPath* path) const { GdipDeletePath(path); }
};

struct MatrixDeleter {
    void operator()(Gdiplus::GpMatrix* matrix) const { GdipDeleteMatrix(matrix); }
};
struct PenDeleter {
    void operator()(Gdiplus::GpPen* pen) const { GdipDeletePen(pen); }
};

using GraphicsPtr = std::unique_ptr<Gdiplus::GpGraphics, GraphicsDeleter>;
using BitmapPtr = std::unique_ptr<Gdiplus::GpBitmap, ImageDisposer>;
using BrushPtr = std::unique_ptr<Gdiplus::GpBrush, BrushDeleter>;
using PathPtr = std::unique_ptr<Gdiplus::GpPath, PathDeleter>;
using PenPtr = std::unique_ptr<Gdiplus::GpPen, PenDeleter>;
using MatrixPtr = std::unique_ptr<Gdiplus::GpMatrix, MatrixDeleter>;

}  // namespace zelui::drawbot::gdip
