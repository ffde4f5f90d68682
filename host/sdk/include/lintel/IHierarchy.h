#pragma once

// Where an object stands in its document: spreads hold pages, pages and
// groups hold items.
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

class IHierarchy : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kHierarchyIID;
    virtual UID GetParentUID() const = 0;  // kInvalidUID for a spread or an object no longer in the document
    virtual std::int32_t GetChildCount() const = 0;
    virtual UID GetChildUID(std::int32_t index) const = 0;
    // The spread's part of the layer (0x303) a page item lies on, also for an
    // item inside a group; kInvalidUID for spreads, pages and objects no
    // longer in the document.
    virtual UID GetSpreadLayerUID() const = 0;

protected:
    ~IHierarchy() = default;
};

// A spread (0x502 on class 0x501): its pages, in order, and its part of
// each layer of the document.
class ISpread : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSpreadIID;
    virtual std::int32_t GetNumPages() const = 0;
    virtual UID GetNthPageUID(std::int32_t index) const = 0;
    // The spread layer (0x303) of the document layer for its guides or for
    // its page items; kInvalidUID for a layer the document does not hold.
    virtual UID GetSpreadLayer(UID documentLayer, bool16 forGuides) const = 0;

protected:
    ~ISpread() = default;
};

// Bounds of an item, page or spread by coordinate space.
enum BoundsMode : std::int32_t {
    kInnerBounds = 0,       // its own coordinates
    kParentBounds = 1,      // its parent's
    kSpreadBounds = 2,      // its spread's
    kPasteboardBounds = 3,  // the pasteboard's, where spreads lie one below the other
};

// One outline segment: op 0 move, 1 line, 2 curve (three points), 3 close.
struct TSPathSegment {
    std::int32_t op = 0;
    double points[6] = {};
};

// Geometry (0x16C8): bounds by mode, and the bounding box under a matrix.
class IGeometry : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kGeometryIID;
    virtual TSRect GetBounds(std::int32_t mode) const = 0;
    // The inner bounds' box after the matrix.
    virtual TSRect GetBoundingBox(const TSMatrix& matrix) const = 0;
    // The outline (path items' own, rectangles' for the rest): writes up to
    // `capacity` segments and answers how many there are.
    virtual std::int32_t GetOutline(TSPathSegment* segments, std::int32_t capacity) const = 0;

protected:
    ~IGeometry() = default;
};

// What a bounding box encloses: the outline's path, stroke left out.
enum BoundingBoxKind : std::int32_t {
    kPathBoundingBox = 0,
};

// Transforms (0x16CA, also answered as 0x2C07): from the object's inner
// coordinates to its parent's, its spread's and the pasteboard's.
class ITransform : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTransformIID;
    virtual TSMatrix InnerToParentMatrix() const = 0;
    virtual TSMatrix InnerToSpreadMatrix() const = 0;
    virtual TSMatrix InnerToPasteboardMatrix() const = 0;
    // The bounding box IGeometry::GetBoundingBox reports, taken to the
    // pasteboard and then through `fromPasteboard` (so the identity gives the
    // pasteboard bounds and the inverse of InnerToPasteboardMatrix the inner
    // ones). `kind` is a BoundingBoxKind; a kind this host does not know, a
    // null `box` or an object without geometry answer false, `box` unchanged.
    virtual bool16 GetBoundingBoxThroughPasteboard(TSRect* box, const TSMatrix& fromPasteboard,
                                                   std::int32_t kind) const = 0;

protected:
    ~ITransform() = default;
};

// The host's item utilities on the utilities boss.
class IBoundsUtils : public ITSUnknown {  // 0x2C5A
public:
    static constexpr TSIID kDefaultIID = kBoundsUtilsIID;
    // The bounds of the object for the mode; false (and `bounds` unchanged) for none.
    virtual bool16 GetItemBounds(const UIDRef& item, std::int32_t mode, TSRect* bounds) const = 0;

protected:
    ~IBoundsUtils() = default;
};

class ISpreadUtils : public ITSUnknown {  // 0x2C45
public:
    static constexpr TSIID kDefaultIID = kSpreadUtilsIID;
    virtual UID GetContainingSpread(const UIDRef& object) const = 0;
    // The page the object stands on; kInvalidUID for a spread or none.
    virtual UID GetContainingPage(const UIDRef& object) const = 0;
    // The spread's pages: writes up to `capacity` and answers how many there are.
    virtual std::int32_t GetSpreadPages(const UIDRef& spread, UID* pages, std::int32_t capacity) const = 0;

protected:
    ~ISpreadUtils() = default;
};
