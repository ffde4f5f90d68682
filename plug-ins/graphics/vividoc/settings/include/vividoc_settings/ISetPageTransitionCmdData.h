/*
 * Carries one transition to the command that applies it. Set takes kind, direction and speed
 * together and there are no separate setters, so a caller cannot change one and forget the others.
 */
#pragma once

#include "lintel/ITSUnknown.h"
#include "vividoc_settings/VividocIDs.h"

// What the set-page-transition command writes into each spread.
class ISetPageTransitionCmdData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kSetPageTransitionCmdDataIID;

    virtual void Set(ClassID transition, std::int32_t direction, std::int32_t speed) = 0;
    virtual ClassID GetTransitionClass() const = 0;
    virtual std::int32_t GetDirection() const = 0;
    virtual std::int32_t GetSpeed() const = 0;

protected:
    ~ISetPageTransitionCmdData() = default;
};
