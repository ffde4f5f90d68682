#pragma once

// The host's duplicate command (0xF05) and its data (interface 0xF01): page
// items copied into a spread layer. The copies become the item list of the
// command the data names; a move of items to a layer (0x30A) that names no
// items in the same sequence moves the copies the last duplicate made.
#include "lintel/IDataBase.h"
#include "lintel/UIDList.h"

#include <cstdint>
#include <vector>

class ICommand;

inline constexpr ClassID kDuplicateCmdBoss{0xF05};

class ICopyCmdData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xF01};

    // The items are copied into the data; parent is the spread layer the
    // copies go into (its document layer is theirs); no options are known yet.
    virtual void Set(ICommand* receiver, const UIDList& items, const UIDRef& parent, std::int32_t options) = 0;
    virtual ICommand* GetReceiver() const = 0;  // not counted
    virtual IDataBase* GetDataBase() const = 0;
    virtual const std::vector<UID>& GetItems() const = 0;
    virtual UIDRef GetParent() const = 0;

protected:
    ~ICopyCmdData() = default;
};
