/*
 * Delivers host signals to the responder classes that provide a service, and keeps a log of the
 * signals that reached a responder. A raise creates one signal object, gives it the service ID,
 * fills in its command, document and links, and then calls the responders one at a time until one
 * fails or none is left. The service ID has to come first, because setting it builds the responder
 * list and resets the position. Responders report failure through the global error code, so the
 * raise saves that code beforehand and puts it back at the end. The log is shared by all signal
 * objects and starts empty when the classes are registered.
 */
#include "Signals.h"

#include "Host.h"
#include "HostImplementations.h"
#include "HostLog.h"
#include "HostServiceProvider.h"
#include "Services.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/HostSignals.h"
#include "lintel/ISignalMgr.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/SignalControl.h"
#include "resources/ByteReader.h"

#include <algorithm>
#include <vector>

namespace lintel {
namespace {

// One entry per signal that got as far as a live responder; signals without one leave no trace.
struct SignalRecord {
    ServiceID service;
    std::int32_t respondersCalled = 0;
};

// A function static, so it outlives a single host; registerSignalClasses empties it for the next
// one.
std::vector<SignalRecord>& signalLog() {
    static std::vector<SignalRecord> log;
    return log;
}

// The classes that answer the service and carry a responder, in the
// registry's order of the service's providers.
std::vector<ClassID> respondersOf(ServiceID service) {
    std::vector<ClassID> found;
    Host* host = Host::current();
    if (!host) return found;
    for (const ClassID provider : host->services().providers(service)) {
        // Goes by the resolved pairs, so a class that inherits its responder from a parent counts
        // as well. A class that provides the service but has no responder pair is left out.
        const auto pairs = host->classes().resolve(provider);
        if (pairs && std::any_of(pairs->begin(), pairs->end(),
                                 [](const auto& pair) { return pair.first == kResponderIID; }))
            found.push_back(provider);
    }
    return found;
}

// Walks the list of responder classes with next_ as the cursor. The object is handed to each
// responder as the signal, so a responder can query it for the data interfaces of the same object.
class SignalMgr final : public CTSUnknown<ISignalMgr> {
public:
    using CTSUnknown::CTSUnknown;
    ~SignalMgr() override {
        if (command_) command_->Release();
    }

    // Takes a snapshot of the responders and starts over: the cursor goes back to 0, an earlier
    // SignalingDone is forgotten, and the next responder called opens a new log entry.
    void SetServiceID(ServiceID service) override {
        service_ = service;
        responders_ = respondersOf(service);
        next_ = 0;
        done_ = false;
        logged_ = -1;
    }
    ServiceID GetServiceID() const override { return service_; }
    bool16 IsResponderRegistered() const override { return responders_.empty() ? kFalse : kTrue; }
    bool16 HasMoreResponders() const override { return !done_ && next_ < responders_.size() ? kTrue : kFalse; }

    // Calls one responder and returns the global error code it leaves. Past the end, or after
    // SignalingDone, it calls nothing and returns kSuccess, so a caller needs HasMoreResponders to
    // tell the two apart.
    ErrorCode SignalNextResponder() override {
        if (!HasMoreResponders()) return kSuccess;
        // The cursor moves before the object is made, so a class whose responder can't be created
        // is passed over instead of being tried again forever.
        const ClassID responderClass = responders_[next_++];
        Host* host = Host::current();
        InterfacePtr<IResponder> responder(
            host ? static_cast<IResponder*>(host->createObject(responderClass, kResponderIID)) : nullptr);
        if (!responder) return kSuccess;
        // Counted before the call, so a responder that fails or throws still shows in the log.
        record();
        // A call that guardedCall reports as failed becomes kFailure in the global code, so the
        // caller sees a broken responder the same way as one that set an error itself.
        if (!guardedCall("the responder of class " + hexID(responderClass.Get()),
                         [&] { responder->Respond(this); }))
            TSSetGlobalErrorCode(kFailure);
        return TSGetGlobalErrorCode();
    }

    void SignalingDone() override { done_ = true; }

    void SetCommand(ICommand* command) override {
        // The new command is referenced before the old one is released, so setting the same
        // command again can't drop its last reference in between.
        if (command) command->AddRef();
        if (command_) command_->Release();
        command_ = command;
    }
    // The caller receives a reference of its own and has to release it.
    ICommand* QueryCommand() const override {
        if (command_) command_->AddRef();
        return command_;
    }

private:
    // Opens the log entry at the first responder and counts up from there. With two responders
    // called, the signal has one entry whose count is 2.
    void record() {
        auto& log = signalLog();
        if (logged_ < 0) {
            // An index is kept rather than a pointer, because a responder may raise another
            // signal, and the push_back for that one can move the vector's storage.
            logged_ = static_cast<std::int32_t>(log.size());
            log.push_back({service_, 0});
        }
        ++log[static_cast<std::size_t>(logged_)].respondersCalled;
    }

    ServiceID service_;
    std::vector<ClassID> responders_;
    std::size_t next_ = 0;
    bool done_ = false;
    std::int32_t logged_ = -1;  // this signal's entry in the log
    ICommand* command_ = nullptr;
};

class DocumentSignalData final : public CTSUnknown<IDocumentSignalData> {
public:
    using CTSUnknown::CTSUnknown;
    IDataBase* GetDocument() const override { return document_; }
    // Keeps the bare pointer without a reference, so the document has to outlive the signal's use
    // of it.
    void SetDocument(IDataBase* document) override { document_ = document; }

private:
    IDataBase* document_ = nullptr;
};

}  // namespace

void registerSignalClasses(ImplementationTable& implementations, ClassTable& classes) {
    // Starts the count from 0 for this host, so that log indices don't carry on from an earlier
    // one.
    signalLog().clear();
    // The host's providers of its signals, one per signal, that a plug-in's
    // responder classes name under 0x124 (HostSignals.h lists the pairs).
    implementations.add(hostImplementation<HostServiceProvider<kLinksAddedSignal.Get()>>(kLinksAddedProviderImpl));
    implementations.add(
        hostImplementation<HostServiceProvider<kLinksUpdatedSignal.Get()>>(kLinksUpdatedProviderImpl));
    implementations.add(
        hostImplementation<HostServiceProvider<kLinksRelinkedSignal.Get()>>(kLinksRelinkedProviderImpl));
    implementations.add(
        hostImplementation<HostServiceProvider<kLinksRestoredSignal.Get()>>(kLinksRestoredProviderImpl));
    implementations.add(
        hostImplementation<HostServiceProvider<kLinksEmbeddedSignal.Get()>>(kLinksEmbeddedProviderImpl));
    implementations.add(
        hostImplementation<HostServiceProvider<kLinksUnembeddedSignal.Get()>>(kLinksUnembeddedProviderImpl));
    implementations.add(
        hostImplementation<HostServiceProvider<kLinksDeletedSignal.Get()>>(kLinksDeletedProviderImpl));
    implementations.add(
        hostImplementation<HostServiceProvider<kWorkflowCommandSignal.Get()>>(kWorkflowCommandProviderImpl));
    implementations.add(
        hostImplementation<HostServiceProvider<kWorkflowResetSignal.Get()>>(kWorkflowResetProviderImpl));
    implementations.add(
        hostImplementation<HostServiceProvider<kWorkflowDocumentSignal.Get()>>(kWorkflowDocumentProviderImpl));
    implementations.add(hostImplementation<HostServiceProvider<kBridgeSignal.Get()>>(kBridgeSignalProviderImpl));
    implementations.add(hostImplementation<SignalMgr>(kSignalMgrImpl));
    implementations.add(hostImplementation<DocumentSignalData>(kDocumentSignalDataImpl));
    // The manager and its data sit on one class, which lets the raiser and the responders get from
    // the signal to its document and link list by asking for another interface.
    classes.define(kHostSignalClass, kInvalidClass,
                   {{kSignalMgrIID, kSignalMgrImpl},
                    {kSignalClassIDDataIID, kSignalClassIDDataImpl},
                    {kSignalUIDListIID, kSignalUIDListImpl},
                    {kLinkListDataIID, kLinkListDataImpl},
                    {kDocumentSignalDataIID, kDocumentSignalDataImpl}},
                   kHostPlugin);
}

}  // namespace lintel

using namespace lintel;

// Returns the error code of the responder that stopped the signal, or 0. That 0 also covers no
// host, no signal object and no responder, so it doesn't prove that anything was called.
std::uint32_t LintelRaiseHostSignal(std::uint32_t service, ICommand* command, IDataBase* document,
                                    const std::uint32_t* uids, std::int32_t count) {
    Host* host = Host::current();
    if (!host) return 0;
    InterfacePtr<ISignalMgr> signal(static_cast<ISignalMgr*>(host->createObject(kHostSignalClass, kSignalMgrIID)));
    if (!signal) return 0;
    signal->SetServiceID(ServiceID(service));
    if (!signal->IsResponderRegistered()) return 0;
    signal->SetCommand(command);
    if (InterfacePtr<IDocumentSignalData> data(signal, kDocumentSignalDataIID); data) data->SetDocument(document);
    // Null uids or a count of 0 or less leave the list as it was created.
    if (InterfacePtr<IUIDListData> links(signal, kLinkListDataIID); links && uids && count > 0) {
        std::vector<UID> list;
        for (std::int32_t i = 0; i < count; ++i) list.push_back(UID(uids[i]));
        links->Set(document, list.data(), count);
    }
    // The responders run inside the raising command: what they fail at is
    // theirs, and must not fail (and roll back) that command.
    const ErrorCode before = TSGetGlobalErrorCode();
    // SignalNextResponder returns the global code, so a code left over from before the raise would
    // look like a failure of the first responder. If it were 3 on entry, a responder that sets
    // nothing would stop the signal with 3.
    TSSetGlobalErrorCode(kSuccess);
    ErrorCode failed = kSuccess;
    while (signal->HasMoreResponders()) {
        const ErrorCode code = signal->SignalNextResponder();
        if (code != kSuccess) {
            failed = code;
            break;
        }
    }
    // Closes the signal even after an early stop, so a responder that kept a hold of it can't
    // carry on with the remaining ones.
    signal->SignalingDone();
    // Puts the raiser's own code back; a responder's failure travels only in the return value.
    TSSetGlobalErrorCode(before);
    return failed.Get();
}

std::int32_t LintelSignalCount() { return static_cast<std::int32_t>(signalLog().size()); }

// An index outside the log returns 0 and leaves respondersCalled untouched. Indices run in the
// order in which signals reached their first responder.
std::uint32_t LintelSignalAt(std::int32_t index, std::int32_t* respondersCalled) {
    const auto& log = signalLog();
    if (index < 0 || static_cast<std::size_t>(index) >= log.size()) return 0;
    if (respondersCalled) *respondersCalled = log[static_cast<std::size_t>(index)].respondersCalled;
    return log[static_cast<std::size_t>(index)].service.Get();
}
