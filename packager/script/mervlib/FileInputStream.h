#pragma once

#include "InputStream.h"

#include <cstdio>

namespace mervlib {

// An input stream over an open C stdio file, which it closes when it goes.
class FileInputStream : public InputStream {
public:
    // Opens a file for binary reading; null when it cannot be opened.
    static FileInputStream* Open(const wchar_t* path);

    explicit FileInputStream(std::FILE* file) : file_(file) {}
    ~FileInputStream() override;

    bool Seek(std::int64_t offset, int origin) override;
    std::int64_t Tell() override;
    void Rewind() override;
    std::size_t Read(void* buffer, std::size_t length) override;

    // Tells a read error apart from the end of the file after Read returned 0.
    bool HasReadError() const;

private:
    std::FILE* file_;
};

}  // namespace mervlib
