#pragma once

#include "tsmodule/ModuleMemory.h"

#include <cstdint>
#include <string>

// A folder of its own, inside the temporary folder, for the reader servers of
// one channel. A server opens every document on a working copy it makes in
// its temporary folder and only a clean close deletes it; a server that
// crashed or was ended leaves it. Pointing the server's TMP and TEMP here lets
// the client clear whatever a server left once it is gone, without ever
// touching a file of another process: the working copies' names say nothing
// of who made them, the folder's name says which process it belongs to.
class ServerTempFolder : public tsmodule::ModuleAllocated {
public:
    ServerTempFolder() = default;
    ~ServerTempFolder() { remove(); }
    ServerTempFolder(const ServerTempFolder&) = delete;
    ServerTempFolder& operator=(const ServerTempFolder&) = delete;

    // Clears the folders that processes which are gone left behind, then makes
    // this one; false when none could be made (servers then use the ordinary
    // temporary folder).
    bool create();
    bool exists() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // The environment block of this process with TMP and TEMP naming the
    // folder, in UTF-16 so that no other variable loses a character.
    std::wstring serverEnvironment() const;

    // Deletes everything in the folder, subfolders too; called once its
    // server is gone. Answers how many entries are left (a file another
    // process still holds open).
    uint32_t clear() const;
    // Clears and deletes the folder. What cannot be removed is reported to
    // the program (tsmodule::reportFilesLeft), in a folder of this process
    // that the next channel's start clears once this process is gone.
    void remove();

    // The prefix of every such folder's name, followed by "<process id>-<number>".
    static const char* const kNamePrefix;

private:
    std::string path_;
};
