// Vantry started in process with its movie procedures bound back by name, and
// the host objects the tests hand them: atoms, buffers, streams.
#pragma once

#include "OfferedProcs.h"
#include "VantryTesting.h"
#include "kivclient/KIV_T_MT.h"
#include "kivhandles/KIVSharedBufferRef.h"
#include "vantryport/SWFClassKIVImpl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantry_testing {

class ProcsTest : public VantryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new movie through the offered procedure, released when the test ends.
    KIVContainer newMovie();
    // The handle, released when the test ends.
    KIVContainer kept(KIVContainer handle);
    // An atom of the text, held until the test ends.
    KIVAtom atom(const char* text);
    // A host buffer holding the bytes; the test holds it until it drops it.
    KIV_T_MT::KIVSharedBufferRef buffer(const std::vector<uint8_t>& bytes);
    // A new host memory stream, released when the test ends.
    KIVContainer memoryStream();
    // Every byte the stream holds.
    std::vector<uint8_t> bytesOf(KIVContainer stream);
    // The movie as Export2 writes it into a memory stream; empty when it answered false.
    std::vector<uint8_t> exported(KIVContainer movie, KIVInt32 compress);

    template <typename Impl>
    typename Impl::Model* model(KIVContainer handle) {
        auto* wrapper = Impl::Unwrap(handle);
        return wrapper ? wrapper->model() : nullptr;
    }
    swf::SwfAnimation* movieOf(KIVContainer handle) { return model<vantry::VantryAnimationKIVImpl>(handle); }

    OfferedProcs procs;

private:
    std::vector<KIVContainer> kept_;
    std::vector<KIV_T_MT::KIVStringAtom> atoms_;
};

std::string textOf(const std::vector<uint8_t>& bytes);

}  // namespace vantry_testing
