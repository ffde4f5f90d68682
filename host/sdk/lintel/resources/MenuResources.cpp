// Menus (507) and actions (509): what a plug-in adds to the host's menus and
// the actions those entries perform.
#include "ReadResource.h"
#include "lintel/HostResourceTypes.h"

namespace lintel {

ResourceRead<std::vector<MenuEntry>> readMenus(Bytes bytes, std::uint32_t id) {
    return readResource<std::vector<MenuEntry>>(bytes, host_resource::kMenus, id, [](ByteReader& in) {
        std::vector<MenuEntry> menus;
        // The smallest entry takes 20 bytes: action 4, empty path 6 (leading word and length),
        // position 8, flags 2. A count too large for the bytes left is refused before the loop.
        const std::uint32_t count = in.count32("menu entry count", 20);
        for (std::uint32_t i = 0; i < count; ++i) {
            MenuEntry entry;
            entry.action = in.u32("action ID");
            entry.path = in.string("menu path");
            entry.position = in.f64("menu position");
            // The flags are not kept, but must be read or the next entry would start two bytes
            // early.
            in.u16("menu entry flags");
            menus.push_back(std::move(entry));
        }
        return menus;
    });
}

ResourceRead<std::vector<ActionEntry>> readActions(Bytes bytes, std::uint32_t id) {
    return readResource<std::vector<ActionEntry>>(bytes, host_resource::kActions, id, [](ByteReader& in) {
        std::vector<ActionEntry> actions;
        // 32 is an entry with both strings empty: 4 + 4 + 6 + 6 + 2 + 4 + 4 + 2.
        const std::uint32_t count = in.count32("action count", 32);
        for (std::uint32_t i = 0; i < count; ++i) {
            ActionEntry entry;
            entry.component = ClassID(in.u32("action component class ID"));
            // Taken before the read, so that the fault names the ID's first byte: 8 for the first
            // entry, after the count and the class ID.
            const std::size_t at = in.offset();
            entry.action = in.u32("action ID");
            if (entry.action == 0) in.fail(at, "action ID is 0");
            entry.key = in.string("action name key");
            entry.area = in.string("shortcut area");
            in.u16("action flags");
            entry.enabling = in.u32("enabling word");
            entry.selectionInterface = TSIID(in.u32("selection interface ID"));
            in.u16("action user-editable flag");
            actions.push_back(std::move(entry));
        }
        return actions;
    });
}

}  // namespace lintel
