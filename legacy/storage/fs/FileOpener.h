#pragma once

#include "FileProbe.h"

#include <cstdint>
#include <memory>

struct FSContext;
struct TSAppID;
struct _FILESPEC;

namespace brkfs {

// Opens a storage file for one application: probes it, moves to a working
// copy where the original must stay untouched, picks the version to work on,
// upgrades older files and brings the class descriptors up to date.
class FileOpener {
public:
    FileOpener(_FILESPEC& file, const TSAppID& app) : file_(file), app_(app) {}
    ~FileOpener();

    uint16_t open(uint16_t mode, uint32_t copyMode, FSContext*& result, uint16_t& rootTID);

private:
    uint16_t prepare(uint16_t mode, uint32_t copyMode);
    uint16_t makeWorkingCopy();
    uint16_t convert();
    uint16_t readState();
    uint16_t chooseVersion(uint16_t mode);
    uint16_t writeOpenHeader();
    uint16_t upgrade(bool& replaced);
    uint16_t reconcileDescriptors();
    void abandon();

    _FILESPEC& file_;
    const TSAppID& app_;
    FileProbe probe_;
    FSContext* context_ = nullptr;
    bool madeCopy_ = false;
};

}  // namespace brkfs
