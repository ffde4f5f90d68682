// A capture port whose document, page and paint operations do nothing, for
// tests and benchmarks to override only what they watch.
#pragma once

#include "vividoc_capture/BaseVividocPort.h"

namespace vividoc_testing {

class QuietCapture : public vividoc::BaseVividocPort {
public:
    QuietCapture() : BaseVividocPort(nullptr, nullptr) {}

    void BeginDocument(const UIDRef*, KIVInt32, KIVInt32, KIVInt32) override {}
    KIVErr EndDocument() override { return nullptr; }
    KIVErr BeginPage(void*, const KIVInt32 (*)[4], GState*, KIVInt32) override { return nullptr; }
    KIVErr EndPage(GState*) override { return nullptr; }
    KIVErr Fill(GState*) override { return nullptr; }
    KIVErr Stroke(GState*) override { return nullptr; }
    KIVErr Show(KIVContainer, const float (*)[6], KIVInt32, GState*) override { return nullptr; }
    void GetDocumentSize(KIVInt32*, KIVInt32*) override {}
};

}  // namespace vividoc_testing
