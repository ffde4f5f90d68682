/*
 * Saves input actions to property lists, reads them back and replays them as synthetic input.
 * Execute plays at once when an action has no node path; otherwise it resolves the path and hands
 * the node to PlayOnNode. Write and Read of a kind use the same keys and leave the timestamp and
 * node path to writeCommon and readCommon. Node paths and menu paths are stored under numbered
 * keys, and Read returns false when a required value is absent.
 */
#include "canvas_automation/Action.h"

#include "canvas_automation/KeyTable.h"
#include "canvas_automation/ScriptFile.h"
#include "canvas_automation/SyntheticInput.h"
#include "canvas_core/proplist/PropList.h"
#include "canvas_nodes/RectT.h"
#include "canvas_nodes/UI_Node.h"

#include <cstdio>

namespace zelui::automateui {

namespace {

const PropList* kindList(const PropList& list, const char* key) { return list.GetPropList(key); }

}  // namespace

// Numbers start at 1 and are padded to at least two digits: 1 gives Node-01, 12 gives Node-12 and
// 100 gives Node-100.
std::string PathElementKey(std::size_t number) {
    char text[32];
    std::snprintf(text, sizeof text, "Node-%02u", static_cast<unsigned>(number));
    return text;
}

std::string MenuItemKey(std::size_t number) { return "MenuItemID" + std::to_string(number); }




bool Action::Execute() { return path.empty() ? Play() : PlayOnPathNode(); }

bool Action::PlayOnPathNode() { return PlayOnNode(ResolveNodePath(path)); }

void Action::writeCommon(PropList& list) const {
    list.SetValue("Timestamp", timestamp);
    // Created even for an empty path, because readCommon rejects a list without NodeID.
    PropList* nodes = list.GetOrAddPropList("NodeID");
    for (std::size_t i = 0; i < path.size(); ++i) {
        PropList* element = nodes->GetOrAddPropList(PathElementKey(i + 1));
        element->SetValue("Relationship", static_cast<long>(path[i].relationship));
        element->SetValue("ID", path[i].id);
        element->SetValue("IdIndex", static_cast<long>(path[i].index));
    }
}

bool Action::readCommon(const PropList& list) {
    const PropList* nodes = list.GetPropList("NodeID");
    if (!list.GetValue("Timestamp", timestamp) || !nodes) return false;
    path.clear();
    // The first number without an entry ends the path: with Node-01, Node-02 and Node-04 present,
    // two elements are read.
    for (std::size_t number = 1;; ++number) {
        const PropList* element = nodes->GetPropList(PathElementKey(number));
        if (!element) break;
        // IdIndex may be absent and then stays -1; Relationship and ID are required.
        long relationship = 0, index = -1;
        NodePathElement read;
        if (!element->GetValue("Relationship", relationship) || !element->GetValue("ID", read.id)) return false;
        element->GetValue("IdIndex", index);
        read.relationship = static_cast<std::int32_t>(relationship);
        read.index = static_cast<std::int32_t>(index);
        path.push_back(std::move(read));
    }
    return true;
}

bool KeyboardAction::Play() {
    switch (type) {
    case kKeyActionDown: return SendKey(virtualKey, false);
    case kKeyActionUp: return SendKey(virtualKey, true);
    case kKeyActionPress: return SendKey(virtualKey, false) && SendKey(virtualKey, true);
    case kKeyActionType: return TypeCharacter(static_cast<char16_t>(character));
    default: return false;
    }
}

// The node only has to exist; the key is sent without naming it, so it goes wherever keyboard
// input goes at that moment.
bool KeyboardAction::PlayOnNode(zelui::ui::UI_Node* node) { return node && Play(); }

void KeyboardAction::Write(PropList& list) const {
    writeCommon(list);
    PropList* kind = list.GetOrAddPropList("KeyboardAction");
    kind->SetValue("KeyboardActionType", static_cast<long>(type));
    // The script holds the key's place in the key table, not the virtual key; Read turns it back
    // with VirtualKeyAtTablePosition.
    kind->SetValue("OsKeyboardCode", static_cast<long>(KeyTablePositionOf(virtualKey)));
    kind->SetValue("KeyboardCharacter", static_cast<unsigned short>(character));
}

bool KeyboardAction::Read(const PropList& list) {
    const PropList* kind = kindList(list, "KeyboardAction");
    long readType = 0, position = 0;
    if (!readCommon(list) || !kind || !kind->GetValue("KeyboardActionType", readType) ||
        !kind->GetValue("OsKeyboardCode", position))
        return false;
    type = static_cast<std::int32_t>(readType);
    virtualKey = VirtualKeyAtTablePosition(static_cast<std::int32_t>(position));
    unsigned short readCharacter = 0;
    // Optional: without the entry, character keeps the value it had.
    if (kind->GetValue("KeyboardCharacter", readCharacter)) character = readCharacter;
    return true;
}

bool MouseAction::Play() {
    // The cursor goes first, so that buttons and wheel act at the location; if it cannot be moved,
    // nothing is sent.
    if (!MoveCursorTo(zelcore::geom::RoundToLong(location.x), zelcore::geom::RoundToLong(location.y))) return false;
    switch (type) {
    case kMouseActionDown: return SendMouseButton(button, false);
    case kMouseActionUp: return SendMouseButton(button, true);
    case kMouseActionMove: return true;
    case kMouseActionWheel: return SendWheel(wheelSteps);
    case kMouseActionClick:
        // A clickCount of 2 sends down, up, down, up; a count of 0 sends nothing and still
        // succeeds.
        for (std::uint32_t i = 0; i < clickCount; ++i)
            if (!SendMouseButton(button, false) || !SendMouseButton(button, true)) return false;
        return true;
    default: return false;
    }
}

bool MouseAction::PlayOnNode(zelui::ui::UI_Node* node) {
    if (!node) return false;
    // location is relative to the node, but Play reads the member, so it holds the root point for
    // that one call and is then put back, which lets the action be played or written again.
    const auto local = location;
    location = node->LocalToRootPoint(local);
    const bool played = Play();
    location = local;
    return played;
}

void MouseAction::Write(PropList& list) const {
    writeCommon(list);
    PropList* kind = list.GetOrAddPropList("MouseAction");
    kind->SetValue("MouseActionType", static_cast<long>(type));
    kind->SetValue("MouseButton", static_cast<long>(button));
    kind->SetValue("NumClicks", static_cast<unsigned long>(clickCount));
    kind->SetValue("LocationX", location.x);
    kind->SetValue("LocationY", location.y);
    kind->SetValue("MouseWheelDelta", static_cast<long>(wheelSteps));
}

bool MouseAction::Read(const PropList& list) {
    const PropList* kind = kindList(list, "MouseAction");
    long readType = 0, readButton = 0, steps = 0;
    unsigned long clicks = 0;
    float x = 0, y = 0;
    // Values land in locals first, so a list lacking one of them leaves the mouse members as they
    // were, though readCommon may have set the timestamp and path.
    if (!readCommon(list) || !kind || !kind->GetValue("MouseActionType", readType) ||
        !kind->GetValue("MouseButton", readButton) || !kind->GetValue("NumClicks", clicks) ||
        !kind->GetValue("LocationX", x) || !kind->GetValue("LocationY", y) ||
        !kind->GetValue("MouseWheelDelta", steps))
        return false;
    type = static_cast<std::int32_t>(readType);
    button = static_cast<std::int32_t>(readButton);
    clickCount = static_cast<std::uint32_t>(clicks);
    location = {x, y};
    wheelSteps = static_cast<std::int32_t>(steps);
    return true;
}

void MenuAction::Write(PropList& list) const {
    writeCommon(list);
    // kindKey picks the list's name, so one Write and one Read serve the menu kinds.
    PropList* kind = list.GetOrAddPropList(kindKey());
    kind->SetValue("MenuItemID", static_cast<unsigned long>(commandId));
    PropList* location = kind->GetOrAddPropList("MenuLocation");
    for (std::size_t i = 0; i < itemPath.size(); ++i)
        location->SetValue(MenuItemKey(i + 1), std::wstring(itemPath[i].begin(), itemPath[i].end()));
}

bool MenuAction::Read(const PropList& list) {
    const PropList* kind = kindList(list, kindKey());
    unsigned long command = 0;
    if (!readCommon(list) || !kind || !kind->GetValue("MenuItemID", command)) return false;
    commandId = static_cast<std::uint32_t>(command);
    itemPath.clear();
    // Without MenuLocation the action still loads, with an empty item path; otherwise items are
    // read from number 1 up to the first gap.
    if (const PropList* location = kind->GetPropList("MenuLocation")) {
        std::wstring text;
        for (std::size_t number = 1; location->GetValue(MenuItemKey(number), text); ++number) {
            itemPath.emplace_back(text.begin(), text.end());
            text.clear();
        }
    }
    return true;
}

}  // namespace zelui::automateui
