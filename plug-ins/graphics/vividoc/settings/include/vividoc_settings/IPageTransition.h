#pragma once

#include "lintel/BVFile.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"
#include "vividoc_settings/VividocIDs.h"

// One kind of page transition: its name, directions, defaults and movie files.
class IPageTransition : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kPageTransitionIID;

    virtual TSString GetName(bool16 translate) const = 0;
    virtual std::int32_t GetDefaultSpeed() const = 0;
    virtual std::int32_t GetDefaultDirection() const = 0;
    virtual std::int32_t GetDirectionCount() const = 0;
    virtual std::int32_t GetNthDirection(std::int32_t index) const = 0;  // 0 out of range
    virtual BVFile GetRepresentativeFile() const = 0;
    // Stores the movie of that direction and speed into `file`; leaves it
    // unchanged when there is none.
    virtual void GetTransitionFile(std::int32_t direction, std::int32_t speed, BVFile& file) const = 0;
    virtual void ResolveTransitionFile(const TSString& key, BVFile& file) const = 0;

protected:
    ~IPageTransition() = default;
};

// Speeds are durations in sixtieths of a second.
namespace vividoc {
inline constexpr std::int32_t kFastSpeed = 20;
inline constexpr std::int32_t kMediumSpeed = 40;
inline constexpr std::int32_t kSlowSpeed = 60;
}  // namespace vividoc
