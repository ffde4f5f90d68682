#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace vintrel_private {

// Hands out the lines of a text file without their line ends, reading the file
// in large chunks. The last line counts also without a line end. A line longer
// than the limit is skipped whole: cut, it would store the fragment of a reading
// or an entry list as if it were the whole value.
class RadixaLineReader {
public:
    RadixaLineReader(std::FILE* file, std::size_t lineLimit);

    // False at the end of the file or when reading fails.
    bool next(std::string& line);
    bool failed() const { return failed_; }

private:
    bool fill();

    std::FILE* file_;
    std::size_t lineLimit_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool failed_ = false;
};

}  // namespace vintrel_private
