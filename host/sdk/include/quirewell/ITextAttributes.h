#pragma once

// The text attributes a boss carries (interface 0x21B): values by attribute ID.
// Whoever puts them on a boss implements them; text targets read and change them.
#include "lintel/ITSUnknown.h"

#include <cstdint>

class ITextAttributes : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x21B};
    virtual std::int32_t CountAttributes() const = 0;
    virtual std::int32_t GetAttributeID(std::int32_t index) const = 0;  // 0 past the end
    virtual bool16 HasAttribute(std::int32_t id) const = 0;
    virtual std::int32_t GetAttribute(std::int32_t id) const = 0;  // 0 when not held
    virtual void SetAttribute(std::int32_t id, std::int32_t value) = 0;
    virtual void RemoveAttribute(std::int32_t id) = 0;
    virtual void RemoveAll() = 0;
    virtual std::int32_t GetChangeCount() const = 0;  // how many changes were made
    // Brings values that depend on others up to date; called before the
    // attributes are offered as a target.
    virtual void Settle() = 0;

protected:
    ~ITextAttributes() = default;
};
