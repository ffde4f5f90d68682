#pragma once

#include "vividoc_settings/IPageTransition.h"

// The session's kinds of page transition, in their fixed order.
class IPageTransitionList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kPageTransitionListIID;

    virtual std::int32_t GetCount() = 0;
    virtual IPageTransition* QueryNthTransition(std::int32_t index) = 0;  // counted, or null
    virtual bool16 GetNthTransitionClass(std::int32_t index, ClassID& transition) = 0;
    virtual bool16 FindTransitionIndex(ClassID transition, std::int32_t& index) = 0;

protected:
    ~IPageTransitionList() = default;
};
