/*
 * Holds one process-wide list of image formats and picks from it by tag or, for an empty tag, by
 * letting each row look at the data.
 */
#include "canvas_image/ImageFormatRegistry.h"

#include "canvas_image/TargaT.h"
#include "canvas_values/EngineErrors.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace tolvo {
inline namespace version_1 {

namespace {

using format_row_t = std::pair<name_t, poly<image_format_t>>;

std::vector<format_row_t>& formats() {
    static std::vector<format_row_t> registry{{name_t("targa"), poly<image_format_t>(targa_t())}};
    return registry;
}

}  // namespace

void register_image_format(name_t tag, poly<image_format_t> format) {
    // An empty tag asks image_format to detect, so it cannot name a row.
    if (tag.empty()) throw std::runtime_error(error_text::image_illegal_tag);
    formats().emplace_back(tag, std::move(format));
}

poly<image_format_t>& image_format(name_t tag, std::streambuf& source) {
    // Rows are tried in order of registration and the first match wins, so a later row with a tag
    // already present is not reached by that tag.
    for (format_row_t& row : formats()) {
        if (tag.empty() ? row.second.detect(source) : row.first == tag) return row.second;
    }
    throw std::runtime_error(tag.empty() ? error_text::image_format_not_detected
                                         : error_text::image_format_not_found);
}

}  // namespace version_1
}  // namespace tolvo
