// The layer suite on the abstract selection: each operation goes to the
// layer suites of the concrete selections that hold what is selected.
#include "ILayerSuite.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

#include <vector>

class LayerSuiteIntegrator final : public CTSUnknown<ILayerSuite> {
public:
    using CTSUnknown::CTSUnknown;

    void CollectLayers(LayerUIDList& layers) override {
        for (const auto& suite : concreteSuites()) suite->CollectLayers(layers);
    }
    void DeselectOnLayer(UID layer, ITSUnknown* view, bool16 guides) override {
        for (const auto& suite : concreteSuites()) suite->DeselectOnLayer(layer, view, guides);
    }
    void SelectOnLayer(UID layer, ITSUnknown* view, bool16 flag, std::int32_t mode) override {
        for (const auto& suite : concreteSuites()) suite->SelectOnLayer(layer, view, flag, mode);
    }
    // The first failure ends it: what follows would move what the failed
    // suite left in place.
    ErrorCode MoveOrCopy(UID source, UID target, ITSUnknown* view, std::int32_t mode, bool16 copy) override {
        for (const auto& suite : concreteSuites())
            if (const ErrorCode result = suite->MoveOrCopy(source, target, view, mode, copy);
                result != kSuccess)
                return result;
        return kSuccess;
    }

private:
    // Taken before any is called, so that a suite changing the selection does
    // not change which suites the rest of the operation reaches.
    std::vector<InterfacePtr<ILayerSuite>> concreteSuites() const {
        const InterfacePtr<IIntegratorTarget> target(Boss(), IIntegratorTarget::kDefaultIID);
        std::vector<InterfacePtr<ILayerSuite>> suites;
        for (std::int32_t i = 0; target && i < target->CountSuites(kLayerSuiteIID); ++i)
            if (ITSUnknown* suite = target->QueryNthSuite(kLayerSuiteIID, i))
                suites.emplace_back(static_cast<ILayerSuite*>(suite));
        return suites;
    }
};

REGISTER_IMPLEMENTATION(LayerSuiteIntegrator, 0x483A, false);
