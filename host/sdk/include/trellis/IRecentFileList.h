#pragma once

// The application's list of recently used files (interface 0xE11 on the
// session, which plays the application), newest first.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

// What opening an entry would do: 1 opens it as a document.
inline constexpr std::int32_t kRecentFileOpensDocument = 1;

class IRecentFileList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xE11};
    virtual std::int32_t GetCount() const = 0;
    // The entry's full path; false when the list holds no file at the index.
    virtual bool16 GetFile(std::int32_t index, TSString& path) const = 0;
    // The entry's open type; 0 for an index the list does not hold.
    virtual std::int32_t GetOpenType(std::int32_t index) const = 0;

protected:
    ~IRecentFileList() = default;
};
