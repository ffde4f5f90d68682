#pragma once

#include "FileProbe.h"
#include "Result.h"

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

    Result open(uint16_t mode, uint32_t copyMode, FSContext*& result, uint16_t& rootTID);

private:
    Result prepare(uint16_t mode, uint32_t copyMode);
    Result makeWorkingCopy();
    Result convert();
    Result readState();
    Result chooseVersion(uint16_t mode);
    Result writeOpenHeader();
    Result upgrade(bool& replaced);
    Result reconcileDescriptors();
    void abandon();

    _FILESPEC& file_;
    const TSAppID& app_;
    FileProbe probe_;
    FSContext* context_ = nullptr;
    bool madeCopy_ = false;
};

}  // namespace brkfs
