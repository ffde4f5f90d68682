#pragma once

#include "lintel/BVFile.h"
#include "lintel/TSString.h"

// The host's folders and file services.
class LINTEL_API FileUtils {
public:
    static BVFile GetApplicationFolder();
    static BVFile GetRoamingFolder();  // the user's settings of the host
    static BVFile GetPresetsFolder();
    // Asks the host to open a file in the user's editor; kFalse when the file
    // does not exist.
    static bool16 OpenFileInEditor(const BVFile& file);
    // The full path an entry of the host's settings names: a relative entry
    // lies under the application folder, "." and ".." are resolved. kFalse
    // (and the result unchanged) for an empty entry or one Windows cannot resolve.
    static bool16 CreateResolvedPathName(const TSString& entry, TSString* resolved);
};

// Temporary files with unique names in the system's temporary folder.
class LINTEL_API WFileUtility {
public:
    // A new empty file whose name starts with the requested name (its first
    // three characters, as the system makes such names); empty on failure.
    static BVFile CreateTemporaryFile(const TSString& requestedName);
    // Removes a temporary file this host made; those left at shut-down are removed then.
    static bool16 RemoveTemporaryFile(const BVFile& file);
};
