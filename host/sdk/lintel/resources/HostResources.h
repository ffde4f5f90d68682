#pragma once

// The host resources of a plug-in file as the host reads them. Each reader takes
// the bytes of one resource and answers its content or a message naming the
// type, the ID and the byte offset of the first fault.
#include "lintel/ids.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace lintel {

template <class T>
struct [[nodiscard]] ResourceRead {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

using Bytes = std::span<const std::uint8_t>;

struct VersionResource {  // 119
    PluginID plugin;
    std::uint32_t hostMajor = 0, hostMinor = 0, sdkMajor = 0, sdkMinor = 0;
    std::uint32_t formatMajor = 0, formatMinor = 0;  // the persistent-format version
    std::vector<std::uint32_t> products;
    std::string versionText;
};

struct Dependency {  // one entry of 521
    PluginID plugin;
    std::string name;
    std::uint32_t major = 0, minor = 0;
};

struct ClassRecord {  // one entry of 529
    enum class Kind : std::uint16_t { NewClass = 1, AddIn = 2 };
    Kind kind = Kind::NewClass;
    ClassID classID;
    ClassID parent;
    std::vector<std::pair<TSIID, ImplementationID>> pairs;
};

struct ErrorString {  // one entry of 107
    ErrorCode code;
    std::string key;
};

struct LocaleEntry {  // one entry of 503
    std::uint16_t featureSet = 0;
    std::uint16_t language = 0;
    std::uint32_t resource = 0;
};
struct LocaleIndex {
    std::uint32_t indexedType = 0;
    std::vector<LocaleEntry> entries;
};

struct StringTable {  // 504
    std::uint32_t language = 0;
    std::uint32_t secondCode = 0;
    std::vector<std::pair<std::string, std::string>> entries;
};

struct SelectionExtensions {  // 530
    ClassID hostClass;
    std::vector<std::pair<ImplementationID, ImplementationID>> pairs;
};

// One block of a view (501): the data its interface's ReadWrite reads. `offset`
// is where the data starts in the resource, for messages about it.
struct ViewBlock {
    TSIID interface;
    std::vector<std::uint8_t> data;
    std::size_t offset = 0;
};
// A child widget of a view: its class, how deep it sits (1 for a child of the
// root), its blocks, and where its mark starts.
struct ViewWidget {
    ClassID widgetClass;
    std::uint16_t depth = 1;
    std::vector<ViewBlock> blocks;
    std::size_t offset = 0;
};
struct ViewResource {  // 501
    ClassID root;
    std::vector<ViewBlock> blocks;
    std::vector<ViewWidget> widgets;  // depth first: each widget's children follow it
};

// One panel of a panel list (502): the ID the panel manager knows it by, the
// view that fills it, and where its menu entry, title and icon come from.
struct PanelEntry {
    std::uint32_t panel = 0;
    PluginID viewPlugin;
    std::uint32_t view = 0;
    std::string menuPath;
    std::string titleKey;
    std::uint32_t icon = 0;
};

// One tip of a tips resource (510): a widget and the string key of its tip.
struct TipEntry {
    std::uint32_t widget = 0;
    std::string key;
};

// One entry of a menus resource (507): the action it performs (0 for a submenu's
// own entry), its menu path ("Name:Sub:" for a submenu, a path ending in "-" for
// a separator) and its position among its siblings.
struct MenuEntry {
    std::uint32_t action = 0;
    std::string path;
    double position = 0;
};

// One action of an actions resource (509): the component class that performs it,
// its name key, where its shortcut is listed, when it is enabled and the
// selection interface it needs.
struct ActionEntry {
    ClassID component;
    std::uint32_t action = 0;
    std::string key;
    std::string area;
    std::uint32_t enabling = 0;
    TSIID selectionInterface;
};

using ImplementationAlias = std::pair<ImplementationID, ImplementationID>;  // own, host

ResourceRead<VersionResource> readVersion(Bytes bytes, std::uint32_t id);
ResourceRead<std::vector<Dependency>> readDependencies(Bytes bytes, std::uint32_t id);
ResourceRead<std::vector<ImplementationID>> readImplementationList(Bytes bytes, std::uint32_t id);
ResourceRead<std::vector<ClassRecord>> readClassTable(Bytes bytes, std::uint32_t id);
ResourceRead<std::vector<ImplementationAlias>> readAliases(Bytes bytes, std::uint32_t id);
ResourceRead<SelectionExtensions> readSelectionExtensions(Bytes bytes, std::uint32_t id);
ResourceRead<std::vector<ErrorString>> readErrorStrings(Bytes bytes, std::uint32_t id);
ResourceRead<LocaleIndex> readLocaleIndex(Bytes bytes, std::uint32_t id);
ResourceRead<StringTable> readStringTable(Bytes bytes, std::uint32_t id);
ResourceRead<ViewResource> readView(Bytes bytes, std::uint32_t id);
ResourceRead<std::vector<PanelEntry>> readPanelList(Bytes bytes, std::uint32_t id);
ResourceRead<std::vector<TipEntry>> readTips(Bytes bytes, std::uint32_t id);
ResourceRead<std::vector<MenuEntry>> readMenus(Bytes bytes, std::uint32_t id);
ResourceRead<std::vector<ActionEntry>> readActions(Bytes bytes, std::uint32_t id);

// Any of the types above by number; other types are not examined.
std::optional<std::string> checkHostResource(std::uint16_t type, Bytes bytes, std::uint32_t id);

}  // namespace lintel
