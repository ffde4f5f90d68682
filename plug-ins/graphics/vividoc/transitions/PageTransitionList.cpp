// The session's kinds of page transition, made when first asked for.
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_settings/IPageTransitionList.h"

#include <vector>

// Each public method goes through filled(), so whichever is called first makes the kinds.
// Positions then stay fixed for the life of the object.
class PageTransitionList final : public CTSUnknown<IPageTransitionList> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t GetCount() override { return static_cast<std::int32_t>(filled().size()); }

    IPageTransition* QueryNthTransition(std::int32_t index) override {
        const auto& kinds = filled();
        if (index < 0 || index >= static_cast<std::int32_t>(kinds.size())) return nullptr;
        IPageTransition* kind = kinds[static_cast<std::size_t>(index)].kind.get();
        // The caller gets a reference of its own to release; the list keeps the one in its entry.
        kind->AddRef();
        return kind;
    }

    bool16 GetNthTransitionClass(std::int32_t index, ClassID& transition) override {
        const auto& kinds = filled();
        const bool inRange = index >= 0 && index < static_cast<std::int32_t>(kinds.size());
        // Out of range, the caller's class is overwritten with the invalid one, so no old value
        // survives a failure.
        transition = inRange ? kinds[static_cast<std::size_t>(index)].id : kInvalidClass;
        return inRange ? kTrue : kFalse;
    }

    bool16 FindTransitionIndex(ClassID transition, std::int32_t& index) override {
        const auto& kinds = filled();
        // Set before the search, so a failed one leaves -1 rather than what the caller passed in.
        index = -1;
        if (transition == kInvalidClass) return kFalse;
        for (std::size_t at = 0; at < kinds.size(); ++at) {
            if (kinds[at].id != transition) continue;
            index = static_cast<std::int32_t>(at);
            return kTrue;
        }
        return kFalse;
    }

private:
    struct Entry {
        ClassID id;
        InterfacePtr<IPageTransition> kind;
    };

    // A kind that cannot be made is left out; the ones after it move up.
    const std::vector<Entry>& filled() {
        // Empty doubles as "not made yet": if no kind could be made, the next call tries again.
        if (!kinds_.empty()) return kinds_;
        // Walks the class ids by number, so the ids set the order, and a kind numbered outside
        // this range would not be listed.
        for (std::uint32_t id = vividoc::kBlindsPageTransition.Get();
             id <= vividoc::kZoomOutPageTransition.Get(); ++id) {
            InterfacePtr<IPageTransition> kind(CreateObject<IPageTransition>(ClassID(id)));
            if (kind) kinds_.push_back({ClassID(id), std::move(kind)});
        }
        return kinds_;
    }

    std::vector<Entry> kinds_;
};

REGISTER_IMPLEMENTATION(PageTransitionList, 0x2050E, false);
