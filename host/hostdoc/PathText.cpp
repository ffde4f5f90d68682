#include "hostdoc/PathText.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace hostdoc {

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
        for (int i = 0; i < numbers; ++i) {
            std::string number;
            char* end = nullptr;
            if (!(words >> number) || (segment.points[i] = std::strtod(number.c_str(), &end), *end != '\0') ||
                !std::isfinite(segment.points[i])) {
                message = "path operator " + word + " needs " + std::to_string(numbers) + " numbers";
                return false;
            }
        }
        outline.push_back(segment);
    }
    if (outline.empty()) {
        message = "a path starts with M";
        return false;
    }
    return true;
}

}  // namespace hostdoc
