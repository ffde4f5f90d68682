// A port of this library as the host holds it: a container with the port
// protocol and the graphics-state queries registered on it, and the display
// depth the port gives the next object it places.
#pragma once

#include "vantryport/ErrorStrategistClient.h"
#include "vantryport/ROVBasePortKIVImpl.h"

#include <cstdint>

namespace vantry {

// What IteratePathSegs calls for each segment; points are two floats in page coordinates.
struct PathSegmentCallbacks {
    KIVInt32(KIV_CALL* moveTo)(const float* point, void* userData) = nullptr;
    KIVInt32(KIV_CALL* lineTo)(const float* point, void* userData) = nullptr;
    KIVInt32(KIV_CALL* curveTo)(const float* control1, const float* control2, const float* end,
                                void* userData) = nullptr;
    KIVInt32(KIV_CALL* closePath)(void* userData) = nullptr;
};

class ROVVantryKIVImpl : public ROVBasePortKIVImpl {
public:
    static constexpr const char* kSignature = "ROVSWFNewPortKIVImpl";
    static constexpr const char* kInterface = "ROVSWFNewPortInterface";

    // The port's new container (one reference for the caller); the container
    // deletes the port, which must live in host memory, with its last reference.
    // When no container can be made the port is deleted and the failure raised.
    static KIVContainer Wrap(ROVVantryKIVImpl* port);
    // The port in a port container; null for a null container or one of
    // another kind. A container the host does not know raises its error.
    static ROVVantryKIVImpl* Unwrap(KIVContainer container);

    // The graphics-state queries, with the answers of a port without state.
    // GetMatrix answers where it wrote the matrix: into out, or a matrix of its own.
    virtual const KIVMatrix* GetMatrix(KIVMatrix* out);
    // The seven stroke parameters go to the pointers that are not null.
    virtual void GetStrokeParams(void* const (&parameters)[7], bool& flag) {}
    virtual KIVInt32 CurrentGStateLevel() { return 0; }
    virtual void GetTransparencyGroupInfo(KIVInt32, bool& first, bool& second) {}
    virtual float GetAlpha() { return 1.0f; }
    virtual bool GetAlphaFlag() { return false; }
    virtual KIVInt32 GetBlendingMode() { return 0; }
    virtual bool GetOverPrint() { return false; }
    virtual void GStateStrokePath() {}
    virtual void SimplifyPath() {}
    virtual void IteratePathSegs(const PathSegmentCallbacks&, void* userData) {}
    virtual void SetMatrix(const KIVMatrix&) {}
    virtual KIV_T_MT::KIVContainerRef GetColorServerPaint() { return {}; }
    virtual KIV_T_MT::KIVContainerRef GetAlphaServerPaint() { return {}; }
    virtual void GetColorServerMatrix(KIVMatrix* out) {}
    virtual void GetAlphaServerMatrix(KIVMatrix* out) {}
    virtual bool GetColorServerFlag() { return false; }
    virtual bool GetAlphaServerFlag() { return false; }
    virtual KIVInt32 AddComment(KIVInt32, KIVInt32, KIVInt32) { return 0; }
    virtual KIVInt32 GetRenderIntent(KIVInt32& flag) { return 0; }
    virtual uint8_t GetOverPrintMode(KIVInt32& flag) { return 0; }
    // A counted reference to the function, empty when there is none.
    virtual KIV_T_MT::KIVContainerRef GetUnderColorRemoval(KIVInt32& flag) { return {}; }
    virtual KIV_T_MT::KIVContainerRef GetBlackGeneration(KIVInt32& flag) { return {}; }
    virtual KIVInt32 GetGStateColorOptions() { return 0; }

    KIVContainer container() const { return container_; }
    uint16_t GetCurrentDepth() const { return currentDepth_; }
    void SetCurrentDepth(uint16_t depth) { currentDepth_ = depth; }

protected:
    // Stores the error and hands its text to the strategist as a fatal
    // condition; a failing strategist does not keep the error from being stored.
    void StoreAndReport(const CKIVError& error, const CROVVantryErrorStrategist& strategist);

private:
    KIVContainer container_ = nullptr;
    uint16_t currentDepth_ = 1;
};

}  // namespace vantry
