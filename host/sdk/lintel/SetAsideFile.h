#pragma once

#include <string>

namespace lintel {

// An existing file moved to a spare name in its own folder while its name is
// rewritten, so that a rewrite that fails leaves the file as it was. Without a
// settlement the file is put back when the scope ends.
class SetAsideFile {
public:
    explicit SetAsideFile(std::wstring path);
    ~SetAsideFile();
    SetAsideFile(const SetAsideFile&) = delete;
    SetAsideFile& operator=(const SetAsideFile&) = delete;

    // False when a file is there but could not be moved: its name must not be rewritten.
    bool ready() const { return ready_; }
    // The rewrite succeeded: the old file goes.
    void discard();
    // The rewrite failed: whatever was written goes and the old file is back.
    void restore();

private:
    std::wstring path_;
    std::wstring spare_;  // empty when there was no file to move
    bool ready_ = true;
};

}  // namespace lintel
