/*
 * Holds one recent-file list for the whole process: TrellisSetRecentFiles replaces it, and every
 * RecentFileList object reads the same static vector by index.
 */
#include "RecentFileList.h"

#include "trellis/inspect/RecentFiles.h"

#include <optional>
#include <string>
#include <vector>

namespace trellis {
namespace {

struct RecentEntry {
    // Empty for an entry set with a null path. Such an entry still counts and has an open type,
    // but GetFile returns kFalse for it and leaves the caller's path alone.
    std::optional<std::wstring> path;
    std::int32_t openType = 0;
};

std::vector<RecentEntry>& entries() {
    static std::vector<RecentEntry> list;
    return list;
}

const RecentEntry* entryAt(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries().size()) return nullptr;
    return &entries()[static_cast<std::size_t>(index)];
}

}  // namespace

std::int32_t RecentFileList::GetCount() const { return static_cast<std::int32_t>(entries().size()); }

bool16 RecentFileList::GetFile(std::int32_t index, TSString& path) const {
    const RecentEntry* entry = entryAt(index);
    if (!entry || !entry->path) return kFalse;
    path = TSString(entry->path->c_str());
    path.SetTranslatable(kFalse);
    return kTrue;
}

std::int32_t RecentFileList::GetOpenType(std::int32_t index) const {
    const RecentEntry* entry = entryAt(index);
    return entry ? entry->openType : 0;
}

}  // namespace trellis

void TrellisSetRecentFiles(const wchar_t* const* paths, const std::int32_t* types, std::int32_t count) {
    auto& list = trellis::entries();
    list.clear();
    // The old list is already cleared, so a null array or a count of 0 or less leaves it empty.
    for (std::int32_t i = 0; i < count && paths && types; ++i)
        list.push_back({paths[i] ? std::optional<std::wstring>(paths[i]) : std::nullopt, types[i]});
}
