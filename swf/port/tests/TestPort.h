#pragma once

#include "kivhandles/ObjectModel.h"
#include "vantryport/ROVVantryKIVImpl.h"

#include <functional>
#include <new>

namespace vantry_testing {

using vantry::CKIVError;

// A port whose operations throw what the test sets, and which hands every
// stored error to its strategist, as the library's graphics port does.
class TestPort : public vantry::ROVVantryKIVImpl {
public:
    std::function<void()> failure;
    int clips = 0;

    KIVInt32 GetPortType() override {
        fail();
        return 4;
    }
    void Clip() override {
        ++clips;
        fail();
    }
    void SetRenderIntent(KIVInt32) override { fail(); }
    void MoveTo(float, float) override { fail(); }
    void Show(KIV_T_MT::CFZTextList*, KIVInt32, const KIVMatrix*) override { ++shows; }
    int shows = 0;
    void* Get(KIVAtom key) override {
        fail();
        return reinterpret_cast<char*>(key) + 21;
    }
    void SetKIVError(const CKIVError& error) override { StoreAndReport(error, strategist); }
    const KIVMatrix* GetMatrix(KIVMatrix* out) override {
        fail();
        *out = matrix;
        return out;
    }
    void SetMatrix(const KIVMatrix& to) override { matrix = to; }
    float GetAlpha() override { return 0.5f; }
    // A move to (1, 2), a line to (3, 4), a curve to (9, 10), a close.
    void IteratePathSegs(const vantry::PathSegmentCallbacks& walk, void* userData) override {
        const float points[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        walk.moveTo(points, userData);
        walk.lineTo(points + 2, userData);
        walk.curveTo(points + 4, points + 6, points + 8, userData);
        walk.closePath(userData);
    }
    bool GetAlphaFlag() override { return true; }

    KIVMatrix matrix{2, 0, 0, 2, 0, 0};

    vantry::CROVVantryErrorStrategist strategist;

private:
    void fail() {
        if (failure) failure();
    }
};

// A port in host memory with its container (one reference for the caller).
inline TestPort* newTestPort(KIVContainer& handle) {
    void* block = KIV_T_MT::KIVMemAlloc(sizeof(TestPort));
    auto* port = new (block) TestPort;
    handle = vantry::ROVVantryKIVImpl::Wrap(port);
    return port;
}

}  // namespace vantry_testing
