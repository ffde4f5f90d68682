/*
 * Parses a path written as words separated by whitespace into segments, each an operator followed
 * by its coordinates. Operators must stand alone as words, so "M 0 0 L 10 5 Z" gives three
 * segments while "M0 0" is refused. The first problem ends the parse with a message.
 */
#include "hostdoc/PathText.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace hostdoc {
namespace {

// The whole word as a finite number, read without the C locale.
bool readNumber(const std::string& word, double& value) {
    const char* first = word.data();
    // from_chars accepts a minus sign but no leading plus.
    if (*first == '+') ++first;
    const auto read = std::from_chars(first, word.data() + word.size(), value);
    // The end check refuses "12x", and isfinite refuses "inf" and "nan", which from_chars reads as
    // values.
    return read.ec == std::errc() && read.ptr == word.data() + word.size() && std::isfinite(value);
}

}  // namespace

bool parsePathText(const std::string& text, std::vector<PathSegment>& outline, std::string& message) {
    outline.clear();
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        PathSegment segment;
        int numbers = 0;
        if (word == "M")
            segment.op = PathOp::MoveTo, numbers = 2;
        else if (word == "L")
            segment.op = PathOp::LineTo, numbers = 2;
        else if (word == "C")
            segment.op = PathOp::CurveTo, numbers = 6;
        else if (word == "Z")
            segment.op = PathOp::Close;
        else {
            message = "unknown path operator \"" + word + "\"";
            return false;
        }
        if (outline.empty() && segment.op != PathOp::MoveTo) {
            message = "a path starts with M";
            return false;
        }
        // Z leaves the count at zero and takes no numbers.
        for (int i = 0; i < numbers; ++i) {
            std::string number;
            if (!(words >> number) || !readNumber(number, segment.points[i])) {
                message = "path operator " + word + " needs " + std::to_string(numbers) + " numbers";
                return false;
            }
        }
        outline.push_back(segment);
    }
    // Only text without any words gets here with no segments.
    if (outline.empty()) {
        message = "a path starts with M";
        return false;
    }
    return true;
}

}  // namespace hostdoc
