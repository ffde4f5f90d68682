#pragma once

// The host's package utility (0x1EC1C on the utilities boss): zip packages
// whose first entry, stored, is "mimetype" with the package's media type,
// written entry by entry and committed whole at the end.
#include "lintel/BVFile.h"
#include "lintel/ITSStream.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

inline constexpr TSIID kPackageUtilsIID{0x1EC1C};

// Entries are compressed with deflate (8) or stored (0).
inline constexpr std::int32_t kPackageEntryStored = 0;
inline constexpr std::int32_t kPackageEntryDeflated = 8;

// What the utility answers besides 0.
inline constexpr std::int32_t kPackageFailed = 1;

struct LintelPackage;
using PackageHandle = LintelPackage*;

class IPackageUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPackageUtilsIID;

    // Starts a package that will replace the file when it is closed; 0 and a
    // handle, or kPackageFailed and null.
    virtual std::int32_t CreatePackage(const BVFile& file, const TSString& mediaType, std::int32_t reserved,
                                       PackageHandle* package) = 0;
    // A writing stream (counted) for the entry at a "/"-separated path, which is
    // stored when the stream closes; a stream that went bad stores nothing and
    // makes the package fail. Null for an unknown package, another compression,
    // or a path that is empty, absolute, names "." or "..", holds "\" or control
    // characters, or is "mimetype".
    virtual ITSStream* AddEntry(PackageHandle package, const TSString& path, std::int32_t compression,
                                std::int32_t reserved) = 0;
    // Commits the entries stored so far and closes; 0 on success. A package
    // that failed, or a commit that fails, leaves no package behind. The handle
    // is gone either way.
    virtual std::int32_t ClosePackage(PackageHandle package) = 0;
    // Closes without committing: no package is left behind. The handle is gone.
    virtual void DiscardPackage(PackageHandle package) = 0;

protected:
    ~IPackageUtils() = default;
};
