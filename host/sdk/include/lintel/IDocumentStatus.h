#pragma once

// A document's three status texts (shown with its window: title, status line,
// info line) and the host's utilities that decide when the workflow marks
// them: 0x17413 tells whether a document is under the editorial workflow,
// 0x16422 hands out its status texts.
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

inline constexpr TSIID kWorkflowDocumentUtilsIID{0x17413};
inline constexpr TSIID kDocumentStatusUtilsIID{0x16422};
// The stand-in's choice: the status texts on a document's root.
inline constexpr TSIID kDocumentStatusIID{0xFF0C10};
inline constexpr std::int32_t kDocumentStatusTextCount = 3;

class IWorkflowDocumentUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWorkflowDocumentUtilsIID;
    // A document of the database root holding at least one managed story.
    virtual bool16 AcceptsDocument(const UIDRef& document) const = 0;

protected:
    ~IWorkflowDocumentUtils() = default;
};

// The texts belong to the document's content: a change through SetTexts is
// undone with the command or sequence it was made in, and rolled back with it.
class IDocumentStatus : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentStatusIID;
    // Index 0 to 2; an empty text out of range.
    virtual TSString GetText(std::int32_t index) const = 0;
    // Writes all three (`texts` holds kDocumentStatusTextCount); false for a
    // document no longer open. Texts equal to the current ones change nothing.
    virtual bool16 SetTexts(const TSString* texts) = 0;

protected:
    ~IDocumentStatus() = default;
};

class IDocumentStatusUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentStatusUtilsIID;
    // The document's status texts (counted); null for no document.
    virtual IDocumentStatus* QueryDocumentStatus(const UIDRef& document) const = 0;

protected:
    ~IDocumentStatusUtils() = default;
};
