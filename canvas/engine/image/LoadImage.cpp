/*
 * Loads an image by name: the resource folders give the path, the registry detects the format, and
 * that format reads the pixels. The two image_function overloads take the name from a dictionary
 * or an array and wrap the result as a value.
 */
#include "canvas_image/LoadImage.h"

#include "canvas_image/ImageFormatRegistry.h"
#include "canvas_image/ResourcePath.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tolvo {
inline namespace version_1 {

namespace {

// A missing name, one that is not a string and an empty string all give a value holding an image
// without pixels; errors from load_image pass through.
any_regular_t named_image(const any_regular_t* name) {
    image_t image;
    if (name && name->is_type<string_t>()) {
        std::string text = name->cast<string_t>().str();
        if (!text.empty()) {
            std::replace(text.begin(), text.end(), '\\', '/');
            load_image(image, text);
        }
    }
    return image_value(std::move(image));
}

}  // namespace

void load_image(image_t& image, const std::string& name) {
    const std::string path = find_resource(name);
    // A file that cannot be opened reads as no format at all.
    std::filebuf file;
    // Going through u8string makes the path read as UTF-8 rather than in the platform's narrow
    // encoding.
    file.open(std::filesystem::path(std::u8string(path.begin(), path.end())),
              std::ios_base::in | std::ios_base::binary);
    poly<image_format_t>& format = image_format(name_t(), file);
    format.read(image, file, dictionary_t());
}

any_regular_t image_function(const dictionary_t& arguments) {
    // No arguments at all give an empty value, unlike arguments without a name.
    if (arguments.empty()) return any_regular_t();
    const auto found = arguments.find(name_t("name"));
    return named_image(found == arguments.end() ? nullptr : &found->second);
}

any_regular_t image_function(const array_t& arguments) {
    if (arguments.empty()) return any_regular_t();
    return named_image(&arguments.front());
}

}  // namespace version_1
}  // namespace tolvo
