#pragma once

// The editorial bridge's model on the host's utilities: what its suites ask
// of the workflow (which operations apply to which stories, doing them,
// exporting, the stories of a document and of the selection).
#include "lintel/IScrivletBridgeSuite.h"

namespace model {

class ScrivletBridgeModel final : public CTSUnknown<IScrivletBridgeModel> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 CanApply(BridgeOperation operation, const BridgeStoryList& stories) override;
    ErrorCode Apply(BridgeOperation operation, const BridgeStoryList& stories) override;
    bool16 IsOutOfDate(const BridgeStoryList& stories) override;
    ErrorCode Export(const BridgeStoryList& stories, const BVFile* file, std::int32_t compatibility) override;
    void GetDocumentStories(IDataBase* document, bool16 withFramesOnly, BridgeStoryList* stories) override;
    void GetSelectedStories(BridgeStoryList* stories) override;
    void SetViewPoint(ITSUnknown* view, const TSPoint& point) override;

    // What SetViewPoint was told, for the host's own checks.
    struct ViewPoints {
        std::int32_t count = 0;
        const ITSUnknown* view = nullptr;  // not held
        TSPoint point = kInvalidPoint;
    };
    ViewPoints& viewPoints() { return viewPoints_; }

private:
    ViewPoints viewPoints_;
};

// The utilities' bridge model, which the utilities hold while the host runs; null before.
ScrivletBridgeModel* bridgeModel();

}  // namespace model
