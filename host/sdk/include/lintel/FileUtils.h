#pragma once

#include "lintel/BVFile.h"
#include "lintel/TSString.h"

#include <cstdint>
#include <cstdio>

// What the host knows of a kind of file it reads or writes: the four-character
// type and creator codes (first character in the most significant byte) and the
// extension that marks such files on Windows, which keeps no type or creator.
struct FileTypeInfo {
    std::uint32_t type = 0;
    std::uint32_t creator = 0;
    const wchar_t* extension = L"";
};

// The file types of the host's table that plug-ins name.
inline constexpr std::int32_t kPlugInSetFileType = 272;   // exported plug-in sets
inline constexpr std::int32_t kPlugInListFileType = 289;  // the comma-separated plug-in list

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

    // Opens a file with the C library in text mode ("\n" in memory, "\r\n" on
    // disk). The mode is "r", "w" or "a", each optionally with "+"; any other
    // mode, an empty file or a failed open answers null.
    static std::FILE* OpenFile(const BVFile& file, const char* mode);
    // Exchanges the contents of two existing files of one folder by renaming
    // them, so each name holds either its old or the other's whole content.
    // kFalse, both untouched, when either is missing or read-only or a rename
    // fails.
    static bool16 SwapFiles(const BVFile& first, const BVFile& second);
    // Makes a read-only file writable; kTrue when the file exists and is now
    // writable.
    static bool16 ClearReadOnlyAttribute(const BVFile& file);
    // The table's entry for a file type; kFalse (and the info unchanged) for an
    // unknown type.
    static bool16 GetFileTypeInfo(std::int32_t fileType, FileTypeInfo* info);
};

// Temporary files with unique names in the system's temporary folder. An
// object names one file: SetTemporaryFile gives the name asked for,
// SetUniqueName makes the file, GetSysFile answers it.
class LINTEL_API WFileUtility {
public:
    void SetTemporaryFile(const TSString& requestedName);
    // Makes a new empty temporary file from the requested name; kFalse (and no
    // file) without a name or when the system cannot make one.
    bool16 SetUniqueName();
    BVFile GetSysFile() const;

    static bool16 FileExists(const BVFile& file);
    // Removes the file (a temporary file of this host is forgotten as well);
    // kFalse when it is still there.
    static bool16 DeleteFileW(const BVFile& file);

    // A new empty file whose name starts with the requested name (its first
    // three characters, as the system makes such names); empty on failure.
    static BVFile CreateTemporaryFile(const TSString& requestedName);
    // Removes a temporary file this host made; those left at shut-down are removed then.
    static bool16 RemoveTemporaryFile(const BVFile& file);
    // Gives a file the type and creator of a kind of file. Windows keeps
    // neither (the extension carries the kind), so this only checks that the
    // file exists and the kind is one of the host's; the file is left as it is.
    static bool16 SetFileCreatorType(const BVFile& file, const FileTypeInfo& info);

private:
    TSString requestedName_;
    BVFile file_;
};
