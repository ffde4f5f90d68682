// Signals: responders found through their service providers, the data a
// signal carries, and a failing responder stopping the signal.
#include "harness/HostSession.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/HostSignals.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/ISignalMgr.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ModelControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "lintel/inspect/SignalControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using harness::HostSession;

// What the responders saw, in call order.
struct Heard {
    // The letter given to RecordingResponder, which tells which implementation ran, not which
    // class it was made for.
    std::string responder;
    std::uint32_t service;
    std::vector<std::uint32_t> links;
    IDataBase* document;
    bool hadCommand;
};
// Shared by all responder objects, since the tests have no handle on the objects the signal
// creates; SetUp empties it.
std::vector<Heard> heard;
ErrorCode failWith = kSuccess;  // what the failing responder leaves

// The service is a template parameter because registration takes a type: each service needs a type
// of its own to be registered under its own ID.
template <std::uint32_t service>
class OneServiceProvider final : public CServiceProvider {
public:
    using CServiceProvider::CServiceProvider;
    void GetName(TSString* name) const override {
        if (name) *name = TSString(L"OneServiceProvider");
    }
    ServiceID GetServiceID() const override { return ServiceID(service); }
};

// Answers the document signal and the links-updated signal.
class TwoServiceProvider final : public CServiceProvider {
public:
    using CServiceProvider::CServiceProvider;
    ServiceID GetServiceID() const override { return kWorkflowDocumentSignal; }
    bool16 HasMultipleIDs() const override { return kTrue; }
    // Writes no more than capacity IDs but returns the full number, 2. With a capacity of 1 it
    // writes the document signal and still returns 2, so a caller can learn the size it needs.
    std::int32_t GetServiceIDs(ServiceID* ids, std::int32_t capacity) const override {
        const ServiceID mine[] = {kWorkflowDocumentSignal, kLinksUpdatedSignal};
        for (std::int32_t i = 0; i < capacity && i < 2; ++i) ids[i] = mine[i];
        return 2;
    }
};

// Notes what it can read from the signal and then misbehaves if its letter says so. The entry is
// stored first, so failing and throwing calls also count in heard.
template <char name>
class RecordingResponder final : public CTSUnknown<IResponder> {
public:
    using CTSUnknown::CTSUnknown;
    void Respond(ISignalMgr* signal) override {
        Heard entry{std::string(1, name), signal->GetServiceID().Get(), {}, nullptr, false};
        // A signal class without this interface leaves the links empty, so one responder serves
        // the host's signal class and a plug-in's own.
        if (InterfacePtr<IUIDListData> links(signal, kLinkListDataIID); links)
            for (std::int32_t i = 0; i < links->Length(); ++i) entry.links.push_back(links->At(i).Get());
        if (InterfacePtr<IDocumentSignalData> document(signal, kDocumentSignalDataIID); document)
            entry.document = document->GetDocument();
        // QueryCommand hands out an added reference, which is why the result goes into a temporary
        // InterfacePtr instead of being tested as a bare pointer.
        entry.hadCommand = static_cast<bool>(InterfacePtr<ICommand>(signal->QueryCommand()));
        heard.push_back(entry);
        // With failWith left at kSuccess, F behaves like a responder that succeeds.
        if (name == 'F') TSSetGlobalErrorCode(failWith);
        if (name == 'T') throw std::runtime_error("responder broke");
    }
};

// Does no work; it exists so that a signal has a real command object to carry.
class NothingCommand final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {}
};

// Registers a template's construct, destroy and size callbacks under an ID. ASSERT_EQ needs a
// function returning void, and a failure here leaves only this helper, not the test that called
// it.
template <class T>
void registerPart(std::uint32_t id) {
    using Callbacks = ImplementationCallbacks<T>;
    ASSERT_EQ(LintelRegisterModelImplementation(id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size,
                                                nullptr),
              1);
}

// The list is flat, alternating interface ID and implementation ID, and the host is told the
// number of pairs. Four numbers, such as provider IID, kProvider, responder IID, kResponderA, are
// passed as 2. An odd list would lose its last number.
void defineClass(std::uint32_t id, std::uint32_t parent, std::initializer_list<std::uint32_t> pairs) {
    ASSERT_EQ(LintelDefineModelClass(id, parent, std::data(pairs), static_cast<std::int32_t>(pairs.size() / 2)), 1);
}

// Implementation IDs, registered by registerPart in SetUp.
constexpr std::uint32_t kProvider = 0xFE4401, kTwoProvider = 0xFE4402, kResponderA = 0xFE4403,
                        kResponderB = 0xFE4404, kResponderF = 0xFE4405, kResponderT = 0xFE4406,
                        kCommandImpl = 0xFE4407, kOwnProvider = 0xFE4408;
// Class IDs. Their order matters: responders are called by ascending class ID, so kClassA comes
// before kFailingClass, and kFailingClass before kOwnResponderClass.
constexpr std::uint32_t kClassA = 0xFE4410, kClassB = 0xFE4411, kNoResponderClass = 0xFE4412,
                        kFailingClass = 0xFE4413, kThrowingClass = 0xFE4414, kCommandClass = 0xFE4415,
                        kOwnSignalClass = 0xFE4416, kOwnResponderClass = 0xFE4417;
constexpr std::uint32_t kOwnSignal = 0xFE4420;
constexpr std::uint32_t kOwnResponderParent = 0xFE4421;

// Gives each test a fresh session with the same parts and base classes. Tests add classes of their
// own and then call LintelCollectServices, which has to come after the definitions for the new
// providers to be found.
class Signals : public ::testing::Test {
protected:
    void SetUp() override {
        // Both are globals that outlive a test, so they are reset here.
        heard.clear();
        failWith = kSuccess;
        registerPart<OneServiceProvider<kLinksAddedSignal.Get()>>(kProvider);
        registerPart<TwoServiceProvider>(kTwoProvider);
        registerPart<OneServiceProvider<kOwnSignal>>(kOwnProvider);
        registerPart<RecordingResponder<'A'>>(kResponderA);
        registerPart<RecordingResponder<'B'>>(kResponderB);
        registerPart<RecordingResponder<'F'>>(kResponderF);
        registerPart<RecordingResponder<'T'>>(kResponderT);
        registerPart<NothingCommand>(kCommandImpl);
        defineClass(kClassA, 0, {kServiceProviderIID.Get(), kProvider, kResponderIID.Get(), kResponderA});
        // Derived from A, replacing only its provider: responds with A's responder.
        defineClass(kClassB, kClassA, {kServiceProviderIID.Get(), kTwoProvider});
        // Provides the links-added service but cannot respond.
        defineClass(kNoResponderClass, 0, {kServiceProviderIID.Get(), kProvider});
        defineClass(kCommandClass, 0, {kCommandIID.Get(), kCommandImpl});
        // A responder without a provider, as a plug-in's base responder class.
        defineClass(kOwnResponderParent, 0, {kResponderIID.Get(), kResponderB});
    }

    // As a member it is constructed before SetUp runs, so a host is there when the parts are
    // registered.
    HostSession session_ = HostSession::WithoutPlugins();
};

// With no class for the service, a raise returns 0 and leaves no log entry, and a manager used by
// hand reports nothing to call.
TEST_F(Signals, NoResponderMeansNoSignal) {
    LintelCollectServices();
    EXPECT_EQ(LintelRaiseHostSignal(kLinksDeletedSignal.Get(), nullptr, nullptr, nullptr, 0), 0u);
    InterfacePtr<ISignalMgr> signal(static_cast<ISignalMgr*>(CreateObject(kHostSignalClass, kSignalMgrIID)));
    ASSERT_TRUE(signal);
    signal->SetServiceID(kLinksDeletedSignal);
    EXPECT_FALSE(signal->IsResponderRegistered());
    EXPECT_FALSE(signal->HasMoreResponders());
    // Asking for the next responder with none left is allowed and counts as success.
    EXPECT_EQ(signal->SignalNextResponder(), kSuccess);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(LintelSignalCount(), 0);
    // The signal is let go before Stop, which is expected to report nothing.
    signal.reset();
    EXPECT_EQ(session_.Stop(), "");
}

// Three signals, each reaching one responder, check who is called and which data arrives with the
// call.
TEST_F(Signals, RespondersAreTheProvidersOfTheServiceThatCarryAResponder) {
    LintelCollectServices();
    {
        InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
        // A and the class without a responder provide it; B provides two other services.
        EXPECT_EQ(registry->GetServiceProviderCount(kLinksAddedSignal), 2);
        EXPECT_EQ(registry->GetServiceProviderCount(kWorkflowDocumentSignal), 1);
        EXPECT_EQ(registry->GetServiceProviderCount(kLinksUpdatedSignal), 1);
    }
    IDataBase* document = GetSessionDataBase();
    const std::uint32_t links[] = {7, 9};
    InterfacePtr<ICommand> command(static_cast<ICommand*>(CreateObject(ClassID(kCommandClass), kCommandIID)));
    ASSERT_TRUE(command);
    // Two classes provide this service, but one has no responder, so only A is called.
    EXPECT_EQ(LintelRaiseHostSignal(kLinksAddedSignal.Get(), command.get(), document, links, 2), 0u);
    EXPECT_EQ(LintelRaiseHostSignal(kWorkflowDocumentSignal.Get(), nullptr, document, nullptr, 0), 0u);
    // Passes a count of 1 with an array of two, so only the 7 may arrive, and a null document.
    EXPECT_EQ(LintelRaiseHostSignal(kLinksUpdatedSignal.Get(), nullptr, nullptr, links, 1), 0u);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].responder, "A");
    EXPECT_EQ(heard[0].service, kLinksAddedSignal.Get());
    EXPECT_EQ(heard[0].links, (std::vector<std::uint32_t>{7, 9}));
    EXPECT_EQ(heard[0].document, document);
    EXPECT_TRUE(heard[0].hadCommand);
    // The letter is A because class B replaces only the provider and keeps its parent's responder
    // implementation.
    EXPECT_EQ(heard[1].responder, "A");  // class B's, inherited
    EXPECT_EQ(heard[1].service, kWorkflowDocumentSignal.Get());
    EXPECT_EQ(heard[1].document, document);
    EXPECT_FALSE(heard[1].hadCommand);
    EXPECT_TRUE(heard[1].links.empty());
    EXPECT_EQ(heard[2].links, (std::vector<std::uint32_t>{7}));
    ASSERT_EQ(LintelSignalCount(), 3);
    std::int32_t called = 0;
    EXPECT_EQ(LintelSignalAt(0, &called), kLinksAddedSignal.Get());
    // The count is of responders called, not of providers: the service has two providers, yet this
    // is 1.
    EXPECT_EQ(called, 1);
    command.reset();
    EXPECT_EQ(session_.Stop(), "");
}

// A responder that fails stops the signal; the code is the raiser's answer,
// and the raising command's own error code is what it was.
TEST_F(Signals, AFailingResponderStopsTheSignal) {
    // Uses the same provider as class A, so both answer the links-added signal.
    defineClass(kFailingClass, 0, {kServiceProviderIID.Get(), kProvider, kResponderIID.Get(), kResponderF});
    LintelCollectServices();
    failWith = ErrorCode(0x8C99);
    // Providers go by class ID: A, then the failing class.
    EXPECT_EQ(LintelRaiseHostSignal(kLinksAddedSignal.Get(), nullptr, nullptr, nullptr, 0), 0x8C99u);
    EXPECT_EQ(TSGetGlobalErrorCode(), kSuccess);
    // The raiser already has an error of its own. The raise must neither take this 3 for a
    // responder's failure nor lose it.
    TSSetGlobalErrorCode(ErrorCode(3));
    EXPECT_EQ(LintelRaiseHostSignal(kLinksAddedSignal.Get(), nullptr, nullptr, nullptr, 0), 0x8C99u);
    EXPECT_EQ(TSGetGlobalErrorCode(), ErrorCode(3));
    TSSetGlobalErrorCode(kSuccess);
    // Two raises with two calls each: A succeeds, then F fails.
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(session_.Stop(), "");
}

// The exception is caught on the way out of the responder and becomes kFailure, which the raise
// returns as 1. The session also keeps the message and reports it at Stop, so here a non-empty
// answer is the expected one.
TEST_F(Signals, AThrowingResponderFailsItsSignalAndIsAProtocolViolation) {
    defineClass(kThrowingClass, 0, {kServiceProviderIID.Get(), kProvider, kResponderIID.Get(), kResponderT});
    LintelCollectServices();
    EXPECT_EQ(LintelRaiseHostSignal(kLinksAddedSignal.Get(), nullptr, nullptr, nullptr, 0), 1u);
    EXPECT_NE(session_.Stop().find("responder broke"), std::string::npos);
}

// A plug-in's own signal class names the host's implementations; the raiser
// may end the signalling before every responder was called.
TEST_F(Signals, AnOwnSignalClassCarriesTheHostsData) {
    // Names the host's implementations for the manager, the class ID and the UID list, but no link
    // list and no document data, so the recorded entry keeps its defaults for those.
    defineClass(kOwnSignalClass, 0,
                {kSignalMgrIID.Get(), kSignalMgrImpl.Get(), kSignalClassIDDataIID.Get(), kSignalClassIDDataImpl.Get(),
                 kSignalUIDListIID.Get(), kSignalUIDListImpl.Get()});
    // Inherits responder A from class A and replaces the provider, so it answers the new signal
    // and no longer links-added.
    defineClass(kOwnResponderClass, kClassA, {kServiceProviderIID.Get(), kOwnProvider});
    // Despite its name this class doesn't fail here: it carries responder B. Its ID, 0xFE4413, is
    // below 0xFE4417, so it's called first.
    defineClass(kFailingClass, 0, {kServiceProviderIID.Get(), kOwnProvider, kResponderIID.Get(), kResponderB});
    LintelCollectServices();
    InterfacePtr<ISignalMgr> signal(static_cast<ISignalMgr*>(CreateObject(ClassID(kOwnSignalClass), kSignalMgrIID)));
    ASSERT_TRUE(signal);
    signal->SetServiceID(ServiceID(kOwnSignal));
    ASSERT_TRUE(signal->IsResponderRegistered());
    {
        InterfacePtr<IClassIDData> classData(signal, kSignalClassIDDataIID);
        InterfacePtr<IUIDListData> uids(signal, kSignalUIDListIID);
        ASSERT_TRUE(classData && uids);
        // The data is set on the signal object itself, through interfaces obtained from the
        // manager.
        classData->Set(ClassID(0x213));
        const UID list[] = {UID(5)};
        uids->Set(nullptr, list, 1);
    }
    ASSERT_TRUE(signal->HasMoreResponders());
    EXPECT_EQ(signal->SignalNextResponder(), kSuccess);
    // Responder A is still waiting, so the false answer further down comes from SignalingDone and
    // not from an exhausted list.
    EXPECT_TRUE(signal->HasMoreResponders());
    signal->SignalingDone();
    EXPECT_FALSE(signal->HasMoreResponders());
    // After SignalingDone this is a success that calls nobody, which the single entry in heard
    // confirms.
    EXPECT_EQ(signal->SignalNextResponder(), kSuccess);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].responder, "B");  // the lower class ID's responder first
    EXPECT_EQ(heard[0].service, kOwnSignal);
    signal.reset();
    EXPECT_EQ(session_.Stop(), "");
}

// A responder class's switch starts on and stays with the class that carries
// it: responders are made anew for each call, and a class that inherits the
// switch shares its parent's.
TEST_F(Signals, AResponderSwitchStartsOnAndIsSharedByTheClassesThatInheritIt) {
    // The test registers nothing under kResponderSwitch; the session already knows that
    // implementation.
    constexpr std::uint32_t kSwitched = 0xFE4460, kHeir = 0xFE4461, kOwnSwitch = 0xFE4462,
                             kResponderSwitch = 0xFF0446;
    // Carries the switch itself, while the heir below adds only a provider and gets the switch by
    // inheritance.
    defineClass(kSwitched, 0, {kResponderIID.Get(), kResponderA, kYesNoFlagIID.Get(), kResponderSwitch});
    defineClass(kHeir, kSwitched, {kServiceProviderIID.Get(), kProvider});
    defineClass(kOwnSwitch, 0, {kYesNoFlagIID.Get(), kResponderSwitch});
    // Makes a new object on every call, so a value that survives from one call to the next must be
    // held outside the object.
    const auto switchOf = [](std::uint32_t id) {
        return InterfacePtr<IBoolData>(static_cast<IBoolData*>(CreateObject(ClassID(id), kYesNoFlagIID)));
    };
    const auto isOn = [&](std::uint32_t id) { return switchOf(id)->Get() != kFalse; };
    // isOn uses the pointer without a check, so all three objects have to exist before it's
    // called.
    ASSERT_TRUE(switchOf(kSwitched) && switchOf(kHeir) && switchOf(kOwnSwitch));
    EXPECT_TRUE(isOn(kSwitched) && isOn(kHeir) && isOn(kOwnSwitch));
    // Set through the heir and then read through the parent, which shows that the two share one
    // switch.
    switchOf(kHeir)->Set(kFalse);
    EXPECT_FALSE(isOn(kSwitched));
    EXPECT_FALSE(isOn(kHeir));
    // The same implementation named directly by another class has a switch of its own, which stays
    // on.
    EXPECT_TRUE(isOn(kOwnSwitch));
    switchOf(kSwitched)->Set(kTrue);
    EXPECT_TRUE(isOn(kHeir));
    EXPECT_EQ(session_.Stop(), "");
}

// The host's providers a plug-in's class may name: the start-up service's
// 0x1B4 (beside the stand-in's own 0xFF0040) and the signal's own.
TEST(ServiceProviders, TheHostsStartupProviderNamesTheStartupService) {
    // Uses a session of its own rather than the fixture, so none of the fixture's classes are
    // defined.
    HostSession session({});
    {
        InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
        // The session may already have providers of this service, so the test checks the increase
        // and not a fixed number.
        const std::int32_t before = registry->GetServiceProviderCount(kStartupShutdownService);
        defineClass(0xFE4440, 0, {kServiceProviderIID.Get(), kStartupProviderImpl.Get()});
        LintelCollectServices();
        // The registry pointer was obtained before the collection and still gives the new count.
        EXPECT_EQ(registry->GetServiceProviderCount(kStartupShutdownService), before + 1);
    }
    EXPECT_EQ(session.Stop(), "");
}

// Each host signal has a host provider a responder class names.
TEST_F(Signals, EachHostSignalReachesTheClassNamingItsHostProvider) {
    // Each host provider implementation with the signal it must answer for.
    const std::pair<ImplementationID, ServiceID> pairs[] = {
        {kLinksAddedProviderImpl, kLinksAddedSignal},         {kLinksUpdatedProviderImpl, kLinksUpdatedSignal},
        {kLinksRelinkedProviderImpl, kLinksRelinkedSignal},   {kLinksRestoredProviderImpl, kLinksRestoredSignal},
        {kLinksEmbeddedProviderImpl, kLinksEmbeddedSignal},   {kLinksUnembeddedProviderImpl, kLinksUnembeddedSignal},
        {kLinksDeletedProviderImpl, kLinksDeletedSignal},     {kWorkflowCommandProviderImpl, kWorkflowCommandSignal},
        {kWorkflowResetProviderImpl, kWorkflowResetSignal},   {kWorkflowDocumentProviderImpl, kWorkflowDocumentSignal},
        {kBridgeSignalProviderImpl, kBridgeSignal}};
    // The eleven classes take the IDs 0xFE4450 to 0xFE445A, clear of the other IDs in these tests.
    std::uint32_t classID = 0xFE4450;
    // Each class names only the provider and inherits responder B from the parent. The parent has
    // no provider, so it's never found as a responder itself.
    for (const auto& [provider, signal] : pairs)
        defineClass(classID++, kOwnResponderParent, {kServiceProviderIID.Get(), provider.Get()});
    LintelCollectServices();
    for (const auto& [provider, signal] : pairs) {
        SCOPED_TRACE(signal.Get());
        // Emptied for each signal, so the count below covers a single raise.
        heard.clear();
        EXPECT_EQ(LintelRaiseHostSignal(signal.Get(), nullptr, nullptr, nullptr, 0), 0u);
        // Classes A and B answer some of them too, with responder A.
        const auto ours = std::count_if(heard.begin(), heard.end(), [](const Heard& h) { return h.responder == "B"; });
        // Exactly one B shows that the provider answers for its own signal and that no other
        // provider in the table answers for it too.
        EXPECT_EQ(ours, 1);
        for (const Heard& h : heard) EXPECT_EQ(h.service, signal.Get());
    }
    EXPECT_EQ(session_.Stop(), "");
}

}  // namespace
