#pragma once

// The session's active context (interface 0x122 on the session boss): the
// front layout view and the document in front. Its subject tells each change
// of either under the protocol 0x122, the message naming what changed: 0x601
// for the front view, 0xE02 for the document; nothing is passed with it.
#include "lintel/IDataBase.h"
#include "lintel/ISubject.h"

inline constexpr TSIID kSessionContextIID{0x122};
inline constexpr MessageID kFrontViewChangedMessage{0x601};
inline constexpr MessageID kFrontDocumentChangedMessage{0xE02};

class ISessionContext : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSessionContextIID;
    // The front layout view, counted; null while none is in front. The layout
    // utilities answer the same.
    virtual ITSUnknown* QueryContextView() = 0;
    // The document in front; null for none.
    virtual IDataBase* GetContextDocument() = 0;
    // The context's subject, counted.
    virtual ISubject* QueryContextSubject() = 0;
    // Brings another view to the front, or none (null), told when it differs.
    // The stand-in has one layout view, which holds the active selection and
    // is in front until this is called.
    virtual void SetContextView(ITSUnknown* view) = 0;

protected:
    ~ISessionContext() = default;
};
