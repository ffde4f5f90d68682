#pragma once

// Links: the files placed items show.
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

// On the document (0x8C41): the links of an item.
class ILinkManager : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLinkManagerIID;
    // Writes up to `capacity` link UIDs of the item and answers how many it has.
    virtual std::int32_t QueryLinksByObject(UID item, UID* links, std::int32_t capacity) const = 0;
    // Has the manager look at a resource's file again (a story link's file
    // that another user checked in, moved or changed); answers whether the
    // resource is one of this document's.
    virtual bool16 CheckResource(UID resource) = 0;

protected:
    ~ILinkManager() = default;
};

// A link (0x8C3C): the item it places and the file.
class ILink : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLinkIID;
    virtual UID GetObjectUID() const = 0;
    virtual TSString GetFile() const = 0;
    // The file's link resource, which every link to the same file shares;
    // kInvalidUID for a link of no item.
    virtual UID GetResourceUID() const = 0;
    // False once the file changed after the link last read it.
    virtual bool16 IsUpToDate() const = 0;

protected:
    ~ILink() = default;
};

// Utility 0x8C4D: the file an item is linked to; empty for none.
class ILinkUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLinkUtilsIID;
    virtual TSString GetLinkedFile(const UIDRef& item) const = 0;
    // The file of a link resource; empty for anything else.
    virtual TSString GetResourceFile(const UIDRef& resource) const = 0;
    // The link whose object is this (a managed story's link); kInvalidUID for none.
    virtual UID FindLink(const UIDRef& object) const = 0;
    // About a managed story's link: its file changed since the story was
    // last updated from it, and its file cannot be found.
    virtual bool16 StoryNeedsUpdate(const UIDRef& story) const = 0;
    virtual bool16 StoryNeedsRelink(const UIDRef& story) const = 0;

protected:
    ~ILinkUtils() = default;
};
