#pragma once

#include "Result.h"
#include "SpaceFile.h"
#include "brkvm/BRKVM32CJK.h"

namespace brkfs {

// The space allocator's view of a file reached through the file manager.
class FileManagerSpace final : public SpaceFile {
public:
    explicit FileManagerSpace(_FILESPEC& spec) : spec_(spec) {}

    Result setEndOfFile(uint32_t size) override { return Result::fromCode(FMSetEOF(&spec_, size)); }
    Result write(uint32_t offset, const void* data, uint16_t size) override {
        return Result::fromCode(FMWrite(&spec_, offset, size, data));
    }

private:
    _FILESPEC& spec_;
};

}  // namespace brkfs
