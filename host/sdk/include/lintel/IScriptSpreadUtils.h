#pragma once

#include "lintel/IDataBase.h"
#include "lintel/ScriptIDs.h"

class IItemRelation;

// Whether scripts may change a spread (0x832 on the utilities boss). A
// document closes a spread to scripts while something else owns its content;
// providers refuse such a spread before they read it.
class IScriptSpreadUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kScriptSpreadUtilsIID;
    // True for a spread its document has closed to scripts.
    virtual bool16 IsSpreadClosedToScripts(IDataBase* database, UID spread) const = 0;
    // Closes or opens the spread; false when the UID is no spread of the database.
    virtual bool16 SetSpreadClosedToScripts(IDataBase* database, UID spread, bool16 closed) = 0;
    // The same utility answers for text frames: the content relation (0x16CD,
    // counted, lintel/IItemRelation.h) of the page item that holds the text
    // frame (FindFramePageItem), when the story the frame shows carries
    // `storyIID`; null otherwise.
    virtual IItemRelation* QueryTextFrameRelation(const UIDRef& textFrame, TSIID storyIID) const = 0;

protected:
    ~IScriptSpreadUtils() = default;
};
