/*
 * Turns a stream_error_t into readable text: its message, then for each recorded position an
 * optional file name, the numbered source line and a line with a caret. The source text comes from
 * the position's own line reader, which may be absent.
 */
#include "canvas_values/FormatStreamError.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace tolvo {
inline namespace version_1 {

namespace {

std::string line_text_of(const line_position_t& p) {
    if (!p.getline_proc || !*p.getline_proc) return std::string();
    return (*p.getline_proc)(p.file_name, p.line_start);
}

void write_position_block(std::ostream& out, const line_position_t& p) {
    std::string line = line_text_of(p);
    // Each tab becomes a single space, so characters and columns still correspond one to one.
    std::replace(line.begin(), line.end(), '\t', ' ');
    // For a blank line the search returns npos, and min turns that into the line's length, so
    // everything is removed.
    const std::size_t removed = std::min(line.find_first_not_of(' '), line.size());
    line.erase(0, removed);

    const std::streamoff position = line_position_t::value_of(p.position);
    const std::streamoff column = position == -1 ? static_cast<std::streamoff>(line.size())
                                                 : position - line_position_t::value_of(p.line_start);

    if (!p.file_name.empty()) out << "File: " << p.file_name.c_str() << "\n";
    out << std::setw(5) << std::setfill('0') << std::right << p.line_number << ": " << line << "\n";
    // Seven covers the five digits, the colon and the space. Column 10 with 4 blanks removed gives
    // width 13. A column inside the removed blanks can go negative, hence the clamp to 0.
    const std::streamoff width = column - static_cast<std::streamoff>(removed) + 7;
    out << std::setw(static_cast<int>(std::max<std::streamoff>(width, 0))) << std::setfill(' ') << "^"
        << "\n";
}

}  // namespace

std::string format_stream_error(const stream_error_t& error) {
    std::ostringstream out;
    out << error.what() << "\n";
    for (const line_position_t& p : error.line_position_set()) write_position_block(out, p);
    return out.str();
}

}  // namespace version_1
}  // namespace tolvo
