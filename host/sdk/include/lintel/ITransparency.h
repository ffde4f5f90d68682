#pragma once

// The host's transparency services, played by the model: which items need
// flattening, the flattener styles of the workspace, and the flattener settings
// of a document in the graphics manager's terms.
#include "kiv/kiv_types.h"
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"

#include <cstdint>

inline constexpr TSIID kFlattenerStyleIID{0x10812};
inline constexpr TSIID kFlattenerStyleListIID{0x10814};
inline constexpr TSIID kTransparencyUtilsIID{0x10817};
// The stand-in's choices: the item tester and the settings object the utility
// hands out, and the class of a flattener style in the workspace.
inline constexpr TSIID kItemTesterIID{0xFF0130};
inline constexpr TSIID kFlattenerSettingsIID{0xFF0131};
inline constexpr ClassID kFlattenerStyleBoss{0xFF0130};

// What an item tester can be asked of an item itself, its children left out.
inline constexpr std::int32_t kItemTestNeedsFlattening = 644;

// What a flattening check takes into account.
inline constexpr std::uint32_t kFlattenCheckTransparency = 0x004;
inline constexpr std::uint32_t kFlattenCheckPageItems = 0x200;
inline constexpr std::uint32_t kFlattenCheckInteractive = 0x800;

class IItemTester : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kItemTesterIID;
    // Whether the item has the tested property; an unknown test answers no.
    virtual bool16 TestItem(const UIDRef& item, std::int32_t test) const = 0;

protected:
    ~IItemTester() = default;
};

// A document's flattener settings (on the document).
class IFlattenerSettings : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFlattenerSettingsIID;
    // The settings as a graphics-manager dictionary [new]; null for another
    // kind than 0 or without a binding host.
    virtual KIVContainer NewROVSettings(std::int32_t kind) const = 0;

protected:
    ~IFlattenerSettings() = default;
};

// The transparency utility (0x10817) on the utilities boss.
class ITransparencyUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTransparencyUtilsIID;
    // Counted, or null.
    virtual IItemTester* QueryItemTester() const = 0;
    // Non-zero when the object (a page item, with its bounds in its parent's
    // coordinates; or a page or spread, through the items on it) or anything
    // inside it needs flattening under the checks;
    // 0 for an object that is not in the document or has empty bounds.
    virtual std::uint32_t CheckItemForFlattening(IDataBase* document, UID object, const TSRect& bounds,
                                                 std::uint32_t checks) const = 0;
    // The document's flattener settings, counted; null for a database that
    // holds no document.
    virtual IFlattenerSettings* QueryFlattenerSettings(IDataBase* document) const = 0;
    // A flattening port [new] for a page or spread of the document: the
    // arguments after the object are the host's flattening settings (the
    // style, the port kind 4 or 5, the bounds moved to the origin, a trace
    // port). Null for anything else or empty bounds.
    virtual KIVContainer NewFlatteningPort(IDataBase* document, UID object, UID style, std::int32_t kind,
                                           std::int32_t, const TSRect& bounds, std::int32_t, std::int32_t,
                                           KIVContainer tracePort) const = 0;
    // Sets a view up to draw the item into a flattening port with the
    // workspace's flattener style (kInvalidUID for the default) and the
    // flattener option; attributes are the view's (0x1603). Headless, it only
    // notes the call in the drawing options log.
    virtual void ConfigureForFlattening(IDataBase* workspace, UID style, bool16 option, const UIDRef& item,
                                        ITSUnknown* attributes) const = 0;

protected:
    ~ITransparencyUtils() = default;
};

// A flattener style of the workspace (0x10812). Its name is a key, translated
// when compared.
class IFlattenerStyle : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFlattenerStyleIID;
    virtual TSString GetName() const = 0;
    // From 0 (all rasterised) to 100 (all kept as vectors).
    virtual std::int32_t GetRasterVectorBalance() const = 0;
    virtual double GetLineArtResolution() const = 0;

protected:
    ~IFlattenerStyle() = default;
};

// The workspace's flattener styles (0x10814): the host's three defaults, from
// "kFlSt_LowDefaultName" to "kFlSt_HighDefaultName", until styles are edited.
class IFlattenerStyleList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFlattenerStyleListIID;
    virtual std::int32_t GetStyleCount() const = 0;
    // A style in the workspace database; an empty reference out of range.
    virtual UIDRef GetNthStyle(std::int32_t index) const = 0;
    // The style whose translated name equals the name; an empty reference for none.
    virtual UIDRef FindStyleByName(const TSString& name) const = 0;

protected:
    ~IFlattenerStyleList() = default;
};
