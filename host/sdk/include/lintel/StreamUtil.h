#pragma once

#include "lintel/ITSStream.h"

// How a file stream opens its file, as bits: reading an existing file (1), or
// writing (2) a file created or emptied first (8).
enum StreamOpenMode : std::int32_t {
    kStreamOpenRead = 1,
    kStreamOpenWrite = 2,
    kStreamOpenTruncate = 8,
};

// The host's streams as bosses: counted references the caller releases; null
// when the file cannot be opened or the resource does not exist.
class LINTEL_API StreamUtil {
public:
    // File streams also answer IFileStream (0x13D) with their file. Writing
    // creates the file or empties it.
    static ITSStream* CreateFileStreamWrite(const BVFile& file);
    static ITSStream* CreateFileStreamRead(const BVFile& file);
    // The same with an open mode and the file's type and creator codes, which
    // Windows does not keep. Writing takes kStreamOpenWrite | kStreamOpenTruncate
    // and reading kStreamOpenRead; any other mode answers null.
    static ITSStream* CreateFileStreamWrite(const BVFile& file, std::int32_t mode, std::uint32_t type,
                                            std::uint32_t creator);
    static ITSStream* CreateFileStreamRead(const BVFile& file, std::int32_t mode, std::uint32_t type,
                                           std::uint32_t creator);
    // Streams over memory the caller keeps alive as long as the stream: a write
    // stream appends at the bytes' position, a read stream reads the same storage
    // from its start.
    static ITSStream* CreateMemoryStreamWrite(CVirtualXferBytes* bytes);
    static ITSStream* CreateMemoryStreamRead(CVirtualXferBytes* bytes);
    // A read stream over one of a loaded plug-in's own resources (a copy of its bytes).
    static ITSStream* CreateResourceStreamRead(PluginID plugin, std::uint32_t type, std::uint32_t id);
    // The same for a resource with a text name (UTF-8, matched without case).
    static ITSStream* CreateNamedResourceStreamRead(PluginID plugin, std::uint32_t type, const char* name);
};
