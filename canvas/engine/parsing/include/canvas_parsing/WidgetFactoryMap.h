#pragma once

#include "canvas_values/EngineErrors.h"
#include "canvas_values/NameT.h"

#include <map>
#include <stdexcept>
#include <string>

namespace tolvo {
inline namespace version_1 {

// The widget factory's lookup: widget kinds, in name order, to their entries
// (create function, is-container flag, default layout attributes). The eve
// binding fills it and fixes Entry once the layout records exist.
template <typename Entry>
class widget_factory_map {
public:
    void enroll(name_t kind, Entry entry) { entries_m.insert_or_assign(kind, std::move(entry)); }

    const Entry& find(name_t kind) const {
        auto found = entries_m.find(kind);
        if (found == entries_m.end()) {
            throw std::runtime_error(std::string(error_text::widget_factory_prefix) + kind.c_str() +
                                     error_text::widget_factory_suffix);
        }
        return found->second;
    }
    bool is_container(name_t kind) const { return find(kind).is_container; }
    const auto& layout_attributes(name_t kind) const { return find(kind).layout_attributes; }

private:
    std::map<name_t, Entry> entries_m;
};

}  // namespace version_1
}  // namespace tolvo
