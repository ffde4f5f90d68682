// Failures injected at the n-th drawing call a page port receives, counted
// over the whole export: each one ends the export with the failure's code,
// nothing reaches the stream, and every host reference is given back (the
// fixture's balance check). A failure met while a flattened page is shown
// into its port is raised out of the export as the port's own error.
#include "SWFExportFixture.h"
#include "vividoc/NamedInstance.h"
#include "vividoc/OfferedInterfaces.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/PortInstances.h"
#include "vividoc_capture/PortProcedure.h"
#include "vividoc_exporter/VividocExporter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vividoc;
using namespace vividoc_testing;

constexpr const char* kLayerName = "ExporterTestFailingPort";
constexpr std::int32_t kInjectedCode = 0x20507;

// The calls counted so far, and the one that fails (0: none).
struct CallCount {
    int calls = 0;
    int failAt = 0;
};

struct FailingLayer {
    KIVContainer port = nullptr;  // not counted: the layer lives as long as it
    ParentProcs parents{kLayerName};
    CallCount* count = nullptr;
};

template <typename... Args>
KIVErr Counted(KIVContainer port, const char* shortName, const char* fullName, Args... args) {
    return RunPortProcedure<FailingLayer>(port, kLayerName, false, [&](FailingLayer& self) -> KIVErr {
        if (++self.count->calls == self.count->failAt)
            return ReportErrorToROVPort(CROVPort(port), ErrorCode{kInjectedCode}).release();
        using Procedure = KIVErr(KIV_CALL*)(KIVContainer, Args...);
        auto parent = self.parents.Get<Procedure>(port, shortName, fullName);
        return parent ? parent(port, args...) : nullptr;
    });
}

using Matrix = const KIVMatrix*;

KIVErr KIV_CALL FillProc(KIVContainer p) { return Counted(p, "Fill", "ROVPortFillProcV2"); }
KIVErr KIV_CALL FillPathProc(KIVContainer p, KIVContainer path) {
    return Counted(p, "FillPath", "ROVPortFillPathProc", path);
}
KIVErr KIV_CALL StrokePathProc(KIVContainer p, KIVContainer path) {
    return Counted(p, "StrokePath", "ROVPortStrokePathProc", path);
}
KIVErr KIV_CALL ImageProc(KIVContainer p, KIVContainer image, Matrix m, KIVInt32 flags) {
    return Counted(p, "Image", "ROVPortImageProcV2", image, m, flags);
}
KIVErr KIV_CALL ShowProc(KIVContainer p, KIVContainer list, KIVInt32 flags, Matrix m) {
    return Counted(p, "Show", "ROVPortShowProcV5", list, flags, m);
}
KIVErr KIV_CALL BeginGroupProc(KIVContainer p, KIVAtom name, KIVContainer info) {
    return Counted(p, "BeginGroup", "ROVPortBeginGroupProc", name, info);
}
KIVErr KIV_CALL EndGroupProc(KIVContainer p, KIVAtom name) {
    return Counted(p, "EndGroup", "ROVPortEndGroupProc", name);
}

const KIV_NT_NMT::KIVProcRegistration kLayerRows[] = {
    {"Fill", "ROVPortFillProcV2", &FillProc},
    {"FillPath", "ROVPortFillPathProc", &FillPathProc},
    {"StrokePath", "ROVPortStrokePathProc", &StrokePathProc},
    {"Image", "ROVPortImageProcV2", &ImageProc},
    {"Show", "ROVPortShowProcV5", &ShowProc},
    {"BeginGroup", "ROVPortBeginGroupProc", &BeginGroupProc},
    {"EndGroup", "ROVPortEndGroupProc", &EndGroupProc},
};

OfferedInterface failingInterface(kLayerName, kLayerRows);

// The SWF factory, with the counting layer on every page port it opens.
class FailingPortsFactory final : public IVividocExporter::ExportContextFactory {
public:
    FailingPortsFactory(GraphicsSmartPtr<SingleFileSWFContextFactory> inner, CallCount& count)
        : inner_(std::move(inner)), count_(count) {}

    std::int32_t BeginExport(const UIDList& items) override { return inner_->BeginExport(items); }
    std::int32_t ExportPage(const UIDRef& item,
                            GraphicsSmartPtr<IVividocExporter::ExportContext>& context) override {
        const std::int32_t result = inner_->ExportPage(item, context);
        if (result != 0 || !context) return result;
        if (!failingInterface.EnsureRegistered()) return kVividocExportError;
        auto layer = std::make_unique<FailingLayer>();
        const CROVPort port = context->GetPort();
        layer->port = port.get();
        layer->count = &count_;
        AdoptPortInstance(port.get(), kLayerName, std::move(layer));
        return 0;
    }
    void PrepareView(ITSUnknown* view) override { inner_->PrepareView(view); }
    std::int32_t FinishExport() override { return inner_->FinishExport(); }
    void GetFrameSize(std::uint32_t& width, std::uint32_t& height) override {
        inner_->GetFrameSize(width, height);
    }
    void GetOptions(VividocExportOptions& options) override { inner_->GetOptions(options); }
    AssetManager* GetAssetManager() override { return inner_->GetAssetManager(); }

private:
    GraphicsSmartPtr<SingleFileSWFContextFactory> inner_;
    CallCount& count_;
};

constexpr const char* kPages = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 100, "rect": [10, 10, 50, 50], "fill": "Red"},
      {"uid": 101, "rect": [60, 60, 90, 120], "fill": "Blue"}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 102, "rect": [10, 10, 50, 50], "fill": "Blue"}]}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}]})";

class InjectedPortFailure : public SWFExportTest {
protected:
    // The two pages exported with the call failAt failing; what the stream got.
    std::int32_t run(const harness::BuiltDocument& built, CallCount& count, std::size_t& written) {
        CVirtualXferBytes bytes;
        const std::int32_t result = run(built, count, bytes);
        written = bytes.Size();
        return result;
    }
    // The same into bytes the caller holds, so that they can be looked at
    // after an export that raised.
    std::int32_t run(const harness::BuiltDocument& built, CallCount& count, CVirtualXferBytes& bytes) {
        CStreamWrite writing(&bytes);
        const GraphicsSmartPtr<FailingPortsFactory> made(new FailingPortsFactory(factory(&writing), count));
        const UID pages[] = {built.uid(10), built.uid(11)};
        return RunExport(made.get(), UIDList{built.database, pages, 2}, 0, TSString::FromUTF8("SWF"));
    }
};

// Under each text policy, so the failures also pass through the text ports.
TEST_F(InjectedPortFailure, EachFailingCallEndsTheExportWithItsCodeAndNothingWritten) {
    const harness::BuiltDocument built = build(kPages);
    ASSERT_NE(built.database, nullptr);
    preferences->SetReaderSpreads(kFalse);
    for (const std::int32_t policy : {0, 1, 2}) {
        preferences->SetTextExportPolicy(policy);
        CallCount clean;
        std::size_t written = 0;
        ASSERT_EQ(run(built, clean, written), 0) << policy;
        EXPECT_GT(written, 0u);
        ASSERT_GT(clean.calls, 2) << "the pages reached their ports through too few calls to test";

        for (int n = 1; n <= clean.calls; ++n) {
            CallCount count{0, n};
            EXPECT_EQ(run(built, count, written), kInjectedCode) << "policy " << policy << " call " << n;
            EXPECT_EQ(written, 0u) << "policy " << policy << " call " << n;
            // Nothing is drawn after the failing page.
            EXPECT_LE(count.calls, clean.calls) << "policy " << policy << " call " << n;
        }
    }
}

constexpr const char* kTransparentPage = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 100, "rect": [10, 10, 50, 50], "fill": "Red", "alpha": 0.5, "needsFlattening": true},
      {"uid": 101, "rect": [60, 60, 90, 120], "fill": "Blue"}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 102, "rect": [10, 10, 50, 50], "fill": "Blue"}]}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}]})";

// The flattening port shows the first page into its port call by call and
// stops at the first error the port then holds; the export raises that error
// (the host never returns from a raise, so it is the port's code the caller
// catches, not a flattening failure). Failures outside the show end the export
// with their code as on a plain page.
TEST_F(InjectedPortFailure, AFailureWhileAFlattenedPageIsShownIsRaisedWithThePortsCode) {
    const harness::BuiltDocument built = build(kTransparentPage);
    ASSERT_NE(built.database, nullptr);
    preferences->SetReaderSpreads(kFalse);
    preferences->SetTextExportPolicy(0);
    CallCount clean;
    std::size_t written = 0;
    ASSERT_EQ(run(built, clean, written), 0);
    EXPECT_GT(written, 0u);

    int raised = 0;
    for (int n = 1; n <= clean.calls; ++n) {
        CallCount count{0, n};
        CVirtualXferBytes bytes;
        try {
            EXPECT_EQ(run(built, count, bytes), kInjectedCode) << "call " << n;
        } catch (const KIV_NT_NMT::CKIVError& error) {
            ++raised;
            EXPECT_EQ(ErrorCodeOfKIVError(error), kInjectedCode) << "call " << n;
        }
        EXPECT_EQ(bytes.Size(), 0u) << "call " << n;
        EXPECT_LE(count.calls, clean.calls) << "call " << n;
    }
    EXPECT_GT(raised, 0) << "no call of the flattened page's show failed";
}

}  // namespace
