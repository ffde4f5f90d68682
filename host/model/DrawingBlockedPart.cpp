// The session's drawing-blocked state: what the layout views' layer observers
// report, kept in the order they reported it.
#include "ModelRegistration.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IDrawingBlocked.h"
#include "lintel/ids.h"

#include <vector>

namespace model {

namespace {

// Appends reports to a list that is never trimmed, so the current state is its last entry, and
// unblocked before the first report.
constexpr ImplementationID kDrawingBlockedImpl{0xFF03F0};

class DrawingBlocked final : public CTSUnknown<IDrawingBlocked> {
public:
    using CTSUnknown::CTSUnknown;
    // Any non-zero value is stored as kTrue, so stored reports hold just the two values.
    void Set(bool16 blocked) override { reports_.push_back(blocked ? kTrue : kFalse); }
    bool16 Get() const override { return reports_.empty() ? kFalse : reports_.back(); }
    std::int32_t CountReports() const override { return static_cast<std::int32_t>(reports_.size()); }
    // Outside the list, as for -1 or CountReports(), the answer is kFalse, which looks the same as
    // an unblocked report.
    bool16 GetReport(std::int32_t index) const override {
        return index >= 0 && index < CountReports() ? reports_[static_cast<std::size_t>(index)] : kFalse;
    }

private:
    std::vector<bool16> reports_;
};

}  // namespace

bool registerDrawingBlockedPart() {
    return registerPart<DrawingBlocked>(kDrawingBlockedImpl) &&
           defineClass(kSessionBoss, {{IDrawingBlocked::kDefaultIID, kDrawingBlockedImpl}});
}

}  // namespace model
