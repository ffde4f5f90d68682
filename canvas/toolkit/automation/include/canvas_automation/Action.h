#pragma once

#include "canvas_automation/NodePath.h"
#include "canvas_core/RefCountedObject.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/PointT.h"

#include <cstdint>
#include <deque>
#include <string>

namespace zelcore::proplist {
class PropList;
}

namespace zelui::automateui {

using zelcore::proplist::PropList;

// One recorded step of user input, aimed at the node its path names (the whole
// screen when the path is empty), at a time offset from the start of its script.
class Action : public zelcore::utility::RefCountedObject {
public:
    ~Action() override = default;

    virtual bool Execute();
    virtual bool Play() { return false; }
    virtual bool PlayOnNode(zelui::ui::UI_Node* node) = 0;
    virtual bool PlayOnPathNode();
    virtual void Write(PropList& list) const = 0;
    // False when a required entry is missing or of another kind.
    virtual bool Read(const PropList& list) = 0;

    double timestamp = 0;
    NodePath path;

protected:
    void writeCommon(PropList& list) const;
    bool readCommon(const PropList& list);
};

using ActionRef = zelui::ui::CountedRef<Action>;
using ActionList = std::deque<ActionRef>;

enum KeyboardActionType : std::int32_t {
    kKeyActionDown = 1,
    kKeyActionUp = 2,
    kKeyActionType = 3,
    kKeyActionPress = 4,
};

class KeyboardAction : public Action {
public:
    bool Play() override;
    bool PlayOnNode(zelui::ui::UI_Node* node) override;
    void Write(PropList& list) const override;
    bool Read(const PropList& list) override;

    std::int32_t type = 0;
    // Negative for extended keys.
    std::int16_t virtualKey = 0;
    std::uint16_t character = 0;
};

enum MouseActionType : std::int32_t {
    kMouseActionDown = 1,
    kMouseActionUp = 2,
    kMouseActionMove = 3,
    kMouseActionWheel = 4,
    kMouseActionClick = 5,
};

class MouseAction : public Action {
public:
    bool Play() override;
    bool PlayOnNode(zelui::ui::UI_Node* node) override;
    void Write(PropList& list) const override;
    bool Read(const PropList& list) override;

    std::int32_t type = 0;
    std::int32_t button = 0;
    std::uint32_t clickCount = 0;
    // In the target node's coordinates; screen coordinates without a path.
    zelcore::geom::PointT<float> location;
    std::int32_t wheelSteps = 0;
};

// A menu command, replayed as keyboard navigation of the menus.
class MenuAction : public Action {
public:
    void Write(PropList& list) const override;
    bool Read(const PropList& list) override;

    // From the outermost menu down to the item.
    std::deque<std::u16string> itemPath;
    std::uint32_t commandId = 0;

protected:
    virtual const char* kindKey() const = 0;
};

// A command of a window's menu bar.
class MenuItemAction : public MenuAction {
public:
    bool PlayOnNode(zelui::ui::UI_Node* node) override;

protected:
    const char* kindKey() const override { return "MenuItemAction"; }
};

// A command of a context menu, or an item of a pop-up menu control.
class ContextMenuItemAction : public MenuAction {
public:
    bool PlayOnNode(zelui::ui::UI_Node* node) override;

protected:
    const char* kindKey() const override { return "ContextMenuItemAction"; }
};

}  // namespace zelui::automateui
