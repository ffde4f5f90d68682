#pragma once

#include "marvosa/MVValue.h"
#include "tsmodule/ModuleContainers.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/RecordCopy.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace tsmodule {

// The page corners objects are measured from: A, the right page's top-left
// corner, for objects of page side 1; B, the left page's, for the others.
struct PageOrigins {
    int32_t ax = 0, ay = 0, bx = 0, by = 0;
};
PageOrigins PageOriginsOf(const uint8_t* publication);

struct GeometryRectangle {
    double left = 0, top = 0, right = 0, bottom = 0;
};
struct GeometryPoint {
    double x = 0, y = 0;
};
struct Vertex {
    int16_t x = 0, y = 0;
};
using Vertices = ModuleVector<Vertex>;
using GeometryPoints = ModuleVector<GeometryPoint>;

}  // namespace tsmodule

// Where a drawing object stands and how it is turned: its own copies of its
// drawing-object record and transformation record, and the answers the
// shapes, lines, groups and pictures share. Lengths are in twips.
class DrawingGeometry : public tsmodule::ModuleAllocated {
public:
    static constexpr uint16_t kRightSide = 1;
    static constexpr uint16_t kPasteboardSide = 3;
    static constexpr uint16_t kInlineSide = 4;

    struct Placement {
        uint16_t side = 0;
        uint16_t master = 0;
        uint16_t isInline = 0;
        // The table the record came from, for the members of the object.
        uint16_t tid = 0xFFFF;
        uint16_t vertical = 0;
        // Pictures: turned with their frame, not on their own.
        uint16_t inFrame = 0;
    };

    // The record is a drawing-object record also for an inline object; the
    // transformation may be null.
    DrawingGeometry(tsmodule::OwnedBytes record, tsmodule::OwnedBytes transformation,
                    const Placement& placement);
    // A copy of every record the holder owns; raises FailedAllocation.
    std::unique_ptr<DrawingGeometry> Copy() const;
    // A picture inside a box, ellipse or polygon sits where the frame's
    // transformation and content offsets put it.
    void PlaceInFrame(tsmodule::OwnedBytes frameRecord, tsmodule::OwnedBytes frameTransformation);

    const uint8_t* Record() const { return record_.get(); }
    const uint8_t* Transformation() const { return transformation_.get(); }
    const Placement& GetPlacement() const { return placement_; }

    tsmodule::GeometryRectangle Bounds(const tsmodule::PageOrigins& origins) const;
    tsmodule::GeometryRectangle LineRectangle(const tsmodule::PageOrigins& origins) const;
    tsmodule::GeometryPoint ReferencePoint(const tsmodule::PageOrigins& origins) const;
    // Degrees.
    double Rotation() const;
    double Skew() const;
    bool Flipped() const;
    // The start and the end of a line.
    std::pair<tsmodule::GeometryPoint, tsmodule::GeometryPoint>
    LineEnds(const tsmodule::PageOrigins& origins) const;
    // A polygon's corners in points, from its vertex table.
    tsmodule::GeometryPoints PolygonVertices(const tsmodule::Vertices& vertices,
                                             const tsmodule::PageOrigins& origins) const;
    // The text-wrap path, from the wrap vertex table, turned and skewed with
    // the object.
    tsmodule::GeometryPoints WrapPath(const tsmodule::Vertices& vertices,
                                      const tsmodule::PageOrigins& origins) const;

    bool HasVertexTable() const;
    bool HasWrapPath() const;

    // The framework's values of the shared getters; null for no value.
    Value* GetBaselineOffset() const;
    Value* GetBounds() const;
    Value* GetHidden() const;
    Value* GetScale() const;
    Value* GetLayer() const;
    Value* GetLocked() const;
    Value* GetMemberList() const;
    Value* GetNonPrinting() const;
    Value* GetRotationAngle() const;
    Value* GetSkewAngle() const;
    Value* GetReferencePoint() const;
    Value* GetIsFlipped() const;
    Value* GetVisible() const;
    Value* GetIsEmptyFrame() const;
    Value* GetVertexList() const;
    Value* GetWrapPath() const;
    Value* GetStartPoint() const;
    Value* GetEndPoint() const;

private:
    using Conversion = tsmodule::GeometryPoints (DrawingGeometry::*)(const tsmodule::Vertices&,
                                                                     const tsmodule::PageOrigins&) const;
    // The points of the vertex table the record names at `tableOffset`.
    Value* vertexValue(uint32_t tableOffset, Conversion convert, int32_t unit) const;
    int32_t field(uint32_t at) const;
    int32_t turn(uint32_t at) const;
    double width() const;
    double height() const;
    bool quarterTurnFlipped() const;
    // The origin for the object's side: A for side 1, B for the others.
    std::pair<int32_t, int32_t> sideOrigin(const tsmodule::PageOrigins& origins) const;

    tsmodule::OwnedBytes record_;
    tsmodule::OwnedBytes transformation_;
    Placement placement_;
    tsmodule::OwnedBytes frameRecord_;
    tsmodule::OwnedBytes frameTransformation_;
};

using DrawingGeometryHold = std::unique_ptr<DrawingGeometry>;
