#pragma once

// Signals: a signal class's boss carries the signal manager (interface 0x16A,
// the host's implementation 0x11C) and the data its responders read. The
// raiser creates the boss, sets the service ID and the data, then calls the
// responders one by one. A responder is any class whose service provider
// (0x124) names that service and which carries the responder interface 0x169
// (a plug-in class may inherit 0x169 from a parent and replace only 0x124).
#include "lintel/ICommand.h"
#include "lintel/ITSUnknown.h"

#include <cstdint>

inline constexpr TSIID kSignalMgrIID{0x16A};
inline constexpr TSIID kResponderIID{0x169};
inline constexpr ImplementationID kSignalMgrImpl{0x11C};

// The data a signal class may carry, with the host's implementations of them.
// Class-ID data: IClassIDData; UID lists and link lists: IUIDListData; the
// yes/no data: IBoolData (all in CommandData.h); a document: IDocumentSignalData.
inline constexpr TSIID kSignalClassIDDataIID{0x16C};
inline constexpr ImplementationID kSignalClassIDDataImpl{0x1CE};
inline constexpr TSIID kSignalUIDListIID{0x1006};
inline constexpr ImplementationID kSignalUIDListImpl{0x1019};
inline constexpr TSIID kYesNoFlagIID{0x1003};
inline constexpr ImplementationID kYesNoFlagImpl{0x1004};
inline constexpr TSIID kDocumentSignalDataIID{0xE1E};
inline constexpr ImplementationID kDocumentSignalDataImpl{0xFF0441};
inline constexpr TSIID kLinkListDataIID{0x8C26};
inline constexpr ImplementationID kLinkListDataImpl{0xFF0442};

// The host's own signal class, which the model's commands raise their signals
// with: the signal manager, class-ID data, UID list, link list and document data.
inline constexpr ClassID kHostSignalClass{0xFF0440};

class IResponder;

class ISignalMgr : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSignalMgrIID;

    virtual void SetServiceID(ServiceID service) = 0;
    virtual ServiceID GetServiceID() const = 0;
    // Whether any class answers the service with a responder; found afresh
    // when the service ID is set.
    virtual bool16 IsResponderRegistered() const = 0;
    virtual bool16 HasMoreResponders() const = 0;
    // Calls the next responder (in the order the registry lists its
    // providers) and answers the global error code it left: 0 for success,
    // 1 when the responder threw. Past the last responder: nothing, 0.
    virtual ErrorCode SignalNextResponder() = 0;
    // Ends the signalling: no responder is called afterwards.
    virtual void SignalingDone() = 0;

    // The command whose change is signalled, when there is one (counted by
    // the manager while it holds it; QueryCommand answers a counted reference).
    virtual void SetCommand(ICommand* command) = 0;
    virtual ICommand* QueryCommand() const = 0;

protected:
    ~ISignalMgr() = default;
};

class IResponder : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kResponderIID;
    // A failure sets the global error code; the signal then stops.
    virtual void Respond(ISignalMgr* signal) = 0;

protected:
    ~IResponder() = default;
};

// A document a signal is about (0xE1E).
class IDocumentSignalData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentSignalDataIID;
    virtual IDataBase* GetDocument() const = 0;
    virtual void SetDocument(IDataBase* document) = 0;

protected:
    ~IDocumentSignalData() = default;
};
