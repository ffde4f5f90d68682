/*
 * Splits a file into lines through a 64 KiB buffer. next() gathers pieces from the unread span
 * between begin_ and end_ and calls fill() once it is used up, so a line may cross several chunks.
 */
#include "RadixaLineReader.h"

#include <cstring>

namespace vintrel_private {

RadixaLineReader::RadixaLineReader(std::FILE* file, std::size_t lineLimit)
    : file_(file), lineLimit_(lineLimit), buffer_(1 << 16) {}

bool RadixaLineReader::fill() {
    begin_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0 && std::ferror(file_)) failed_ = true;
    return end_ > 0;
}

bool RadixaLineReader::next(std::string& line) {
    line.clear();
    bool started = false;
    bool tooLong = false;
    for (;;) {
        // `started` tells a last line without a line end from a plain end of file.
        if (begin_ == end_ && !fill()) return started && !tooLong && !failed_;
        started = true;
        const char* from = buffer_.data() + begin_;
        const auto* lineEnd = static_cast<const char*>(std::memchr(from, '\n', end_ - begin_));
        const std::size_t size = lineEnd ? static_cast<std::size_t>(lineEnd - from) : end_ - begin_;
        if (!tooLong) line.append(from, size);
        if (line.size() > lineLimit_) {
            tooLong = true;
            // Dropping the pieces keeps memory bounded while the rest of the line is skipped.
            line.clear();
        }
        begin_ += size + (lineEnd ? 1 : 0);
        if (!lineEnd) continue;
        if (!tooLong) return true;
        started = false;
        tooLong = false;
    }
}

}  // namespace vintrel_private
