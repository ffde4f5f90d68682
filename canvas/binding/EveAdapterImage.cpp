/*
 * Chooses a picture name for a control's theme and hover state and turns it into an image. The
 * name is looked up in one of three places: the resource provider if there is one, else the node
 * manager for names without a dot, else a file in the resource directory. The first and last go
 * through the image cache, which is asked without bytes first, so data is fetched only on a miss.
 * Where no picture is found the answer is a null pointer, not an error.
 */
#include "canvas_binding/eve/EveAdapterBase.h"

#include "canvas_binding/eve/ResourceNames.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/ControlMessages.h"
#include "canvas_theme/Theme.h"
#include "canvas_drawbot/DrawbotImageResourceCache.h"
#include "canvas_nodes/UI_NodeManager.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace zeladameve {

namespace {

using zelui::drawbot::ImageFileFormat;
using zelui::drawbot::ImageInterface;

// Only the text after the last dot counts: "a.b.png" is PNG and "a.jpg" is JPEG. A name without a
// dot is taken as PNG.
ImageFileFormat format_of(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return ImageFileFormat::PNG;
    const std::string extension = name.substr(dot + 1);
    return extension == "png" || extension == "PNG" ? ImageFileFormat::PNG : ImageFileFormat::JPEG;
}

bool read_whole_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file also returns true, with no bytes, so the caller tests for that itself.
    return !in.bad();
}

// With null bytes this is only a lookup in the cache. The adapter's cache and supplier are
// dereferenced unchecked, so callers test both first.
ImageInterface* cached(UI_EveNodeAdapterBase& adapter, const std::string& name, ImageFileFormat format,
                       const std::vector<std::uint8_t>* bytes) {
    return adapter.image_cache
        ->GetImage(*adapter.supplier, bytes ? bytes->data() : nullptr,
                   bytes ? static_cast<std::uint32_t>(bytes->size()) : 0, name.c_str(), format)
        .Get();
}

}  // namespace

ImageInterface* load_adapter_image(UI_EveNodeAdapterBase& adapter, const std::string& name) {
    if (name.empty() || !adapter.supplier) return nullptr;
    const ImageFileFormat format = format_of(name);
    // A provider has the last word: if it returns no bytes, neither the node manager nor the
    // directory is tried.
    if (adapter.resource_provider) {
        if (!adapter.image_cache) return nullptr;
        if (ImageInterface* image = cached(adapter, name, format, nullptr)) return image;
        const std::vector<std::uint8_t> bytes = adapter.resource_provider(tolvo::name_t(name.c_str()));
        return bytes.empty() ? nullptr : cached(adapter, name, format, &bytes);
    }
    if (name.find('.') == std::string::npos) {
        zelui::ui::UI_NodeManager* manager = zelui::ui::UI_NodeManager::Get();
        if (!manager) return nullptr;
        try {
            return manager->GetImage(*adapter.supplier, name.c_str(), format);
        } catch (int) {
            // The decoder's answer to a missing or unreadable module picture:
            // like a missing file, it is no picture.
            return nullptr;
        }
    }
    if (!adapter.image_cache || !adapter.resource_directory) return nullptr;
    if (ImageInterface* image = cached(adapter, name, format, nullptr)) return image;
    // A name that leads out of the directory, such as "../pic.png", resolves to nothing and so
    // gives no picture.
    const std::optional<std::filesystem::path> path = resolve_resource_name(*adapter.resource_directory, name);
    std::vector<std::uint8_t> bytes;
    if (!path || !read_whole_file(*path, bytes) || bytes.empty()) return nullptr;
    return cached(adapter, name, format, &bytes);
}

void UI_EveNodeAdapterBase::supply_picture(zelui::ui::UI_PictureSupplyMessage& message) {
    constexpr int kHovered = 2;
    tolvo::dictionary_t image_set;
    // A dictionary is already a set of pictures by state; any other value is a single picture and
    // becomes the "normal" one.
    if (image.is_type<tolvo::dictionary_t>()) image_set = image.cast<tolvo::dictionary_t>();
    else if (has_image) image_set[tolvo::name_t("normal")] = image;
    complete_image_set(image_set);
    // Tests one bit, so a drawState of 3 counts as hovered and 1 does not.
    const bool hovered = (message.drawState & kHovered) != 0;
    const char* key = zelui::ui::ThemeIsLight() ? (hovered ? "dark_rollover" : "dark_normal")
                                                : (hovered ? "rollover" : "normal");
    std::string name;
    // A key missing from the set leaves the name empty, and load_adapter_image answers that with
    // null.
    dictionary_get_std_string(image_set, tolvo::name_t(key), name);
    message.picture = load_adapter_image(*this, name);
}

}  // namespace zeladameve
