#pragma once

// A frame's outline told segment by segment, and where a spread lies on the
// pasteboard.
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"

// A frame's outline handed to an outline sink, and a spread's place on the pasteboard.
inline constexpr TSIID kPathGeometryIID{5839};
inline constexpr TSIID kSpreadPositionIID{5122};
// The host's class of graphic frames, which crop what is pasted into them;
// plug-ins test an item's class against it.
inline constexpr ClassID kGraphicFrameClass{25089};

// What an outline is told to. Points are in the frame's inner coordinates.
class IOutlineInfo {
public:
    virtual void BeginOutline() = 0;
    virtual void EndOutline() = 0;
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
    virtual void ClosePath() = 0;

protected:
    ~IOutlineInfo() = default;
};

// A graphic frame's path geometry (5839): its outline (its own path, or its
// box for a frame without one) told to the sink between BeginOutline and
// EndOutline.
class IPathGeometry : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPathGeometryIID;
    virtual void GetOutline(IOutlineInfo* sink) const = 0;

protected:
    ~IPathGeometry() = default;
};

// A spread's place on the pasteboard (5122): the offset from its coordinates
// to the pasteboard's.
class ISpreadPosition : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSpreadPositionIID;
    virtual void GetPosition(double* x, double* y) const = 0;

protected:
    ~ISpreadPosition() = default;
};
