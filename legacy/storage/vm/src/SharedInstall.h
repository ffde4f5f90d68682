#pragma once

#include "brkvm/FileSpec.h"
#include "brkvm/FileSystemProcs.h"
#include "brkvm/Result.h"

#include <stdint.h>

namespace brkvm {

// A file system of this library installed once for all its users: the first
// install puts it in the table, the last uninstall takes it out again.
class SharedInstall {
public:
    explicit constexpr SharedInstall(const FMFileSystemProcs& procs) : procs_(procs) {}
    SharedInstall(const SharedInstall&) = delete;
    SharedInstall& operator=(const SharedInstall&) = delete;

    // firstInstall runs once the type is in the table, before any user sees it.
    Result install(int16_t* type, void (*firstInstall)(int16_t type) = nullptr);
    Result uninstall();

    // Whether spec is a record of this file system while it is installed.
    bool holds(const _FILESPEC* spec) const;

private:
    const FMFileSystemProcs& procs_;
    int16_t type_ = FS_TYPE_NONE;
    uint32_t installCount_ = 0;
};

}  // namespace brkvm
