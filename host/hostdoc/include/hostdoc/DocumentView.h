#pragma once

#include "hostdoc/Document.h"

#include <cstdint>

namespace hostdoc {

// The read-only view of a document the painter draws from. The live model
// implements it in another module, so it passes only fixed-width values and
// plain records; texts are UTF-8 and live as long as the document. Pages go by
// index, items by UID; an unknown UID answers 0, -1 or false, never stale data.
class DocumentView {
public:
    virtual std::int32_t PageCount() const = 0;
    virtual std::uint32_t PageUID(std::int32_t index) const = 0;
    virtual bool PageBounds(std::int32_t index, Rect* bounds) const = 0;
    // The items of a page (by its UID) or of an item, in paint order.
    virtual std::int32_t ChildCount(std::uint32_t parent) const = 0;
    virtual std::uint32_t ChildAt(std::uint32_t parent, std::int32_t index) const = 0;
    // The ItemKind as a number, or -1.
    virtual std::int32_t Kind(std::uint32_t item) const = 0;
    virtual bool InnerToParent(std::uint32_t item, Matrix* matrix) const = 0;
    virtual bool InnerBounds(std::uint32_t item, Rect* bounds) const = 0;
    // The paint names ("" for none) and stroke width.
    virtual const char* FillPaint(std::uint32_t item) const = 0;
    virtual const char* StrokePaint(std::uint32_t item) const = 0;
    virtual double StrokeWidth(std::uint32_t item) const = 0;

protected:
    ~DocumentView() = default;
};

}  // namespace hostdoc
