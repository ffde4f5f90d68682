/*
 * Describes the transition stored with one spread as three values with separate setters, and
 * ReadWrite to pass them through a stream.
 */
#pragma once

#include "lintel/ITSStream.h"
#include "vividoc_settings/VividocIDs.h"

// A spread's page transition (persistent): kind, direction and speed.
class IPageTransitionInfo : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kPageTransitionInfoIID;

    virtual ClassID GetTransitionClass() const = 0;  // kInvalidClass: none
    virtual std::int32_t GetDirection() const = 0;
    virtual std::int32_t GetSpeed() const = 0;
    // Changes the kind alone, so a caller switching kinds must also set a direction and speed that
    // suit the new one.
    virtual void SetTransitionClass(ClassID transition) = 0;
    virtual void SetDirection(std::int32_t direction) = 0;
    virtual void SetSpeed(std::int32_t speed) = 0;
    virtual void ReadWrite(ITSStream* stream, ImplementationID id) = 0;

protected:
    ~IPageTransitionInfo() = default;
};
