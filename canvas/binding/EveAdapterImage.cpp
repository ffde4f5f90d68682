#include "canvas_binding/eve/EveAdapterBase.h"

#include "canvas_binding/eve/ResourceNames.h"
#include "canvas_drawbot/DrawbotImageResourceCache.h"
#include "canvas_nodes/UI_NodeManager.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace zeladameve {

namespace {

using zelui::drawbot::ImageFileFormat;
using zelui::drawbot::ImageInterface;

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
    return !in.bad();
}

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
    if (adapter.resource_provider) {
        if (!adapter.image_cache) return nullptr;
        if (ImageInterface* image = cached(adapter, name, format, nullptr)) return image;
        const std::vector<std::uint8_t> bytes = adapter.resource_provider(tolvo::name_t(name.c_str()));
        return bytes.empty() ? nullptr : cached(adapter, name, format, &bytes);
    }
    if (name.find('.') == std::string::npos) {
        zelui::ui::UI_NodeManager* manager = zelui::ui::UI_NodeManager::Get();
        return manager ? manager->GetImage(*adapter.supplier, name.c_str(), format) : nullptr;
    }
    if (!adapter.image_cache || !adapter.resource_directory) return nullptr;
    if (ImageInterface* image = cached(adapter, name, format, nullptr)) return image;
    const std::optional<std::filesystem::path> path = resolve_resource_name(*adapter.resource_directory, name);
    std::vector<std::uint8_t> bytes;
    if (!path || !read_whole_file(*path, bytes) || bytes.empty()) return nullptr;
    return cached(adapter, name, format, &bytes);
}

}  // namespace zeladameve
