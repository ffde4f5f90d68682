/*
 * Tests the host's core through procedures looked up the way a client does: lookup and
 * registration, atoms, errors, containers, memory blocks, shared buffers and the DLL's export
 * table. The tests run on KIVFixture, so each must release what it makes and take the protocol log
 * after provoking a violation, or the check at the end fails it. ContainerTest adds interfaces of
 * tagged procedures, whose returned number shows which row a method lookup reached. Handles that
 * are dead, foreign or null are passed on purpose, to pin down what the host answers and logs.
 */
#include "HostProcs.h"
#include "KIVFixture.h"
#include "support/HostTool.h"

#include <windows.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kivhost_testing::hostBalances;
using kivhost_testing::hostLog;
using kivhost_testing::KIVFixture;
using namespace kivhost_tests;

using HostCoreTest = KIVFixture;

TEST_F(HostCoreTest, AcquireAnswersByInterfaceAndFullNameOnly) {
    KIVAcquireProc acquire = KIVHost_GetAcquireProc();
    // A wrong short name does not matter, while the next two lookups fail on a wrong full name and
    // a wrong interface despite a correct short name.
    EXPECT_NE(acquire("KIVStringInterface", "NoSuchShortName", "KIVNewStringAtomProc"), nullptr);
    EXPECT_EQ(acquire("KIVStringInterface", "NewStringAtom", "KIVNoSuchProc"), nullptr);
    EXPECT_EQ(acquire("KIVMemoryInterface", "NewStringAtom", "KIVNewStringAtomProc"), nullptr);
    EXPECT_EQ(acquire(nullptr, "x", "KIVNewStringAtomProc"), nullptr);
    EXPECT_EQ(hostProc<KIVIsMultiThreaded>("KIV", "KIVIsMultiThreaded")(), 1);
}

TEST_F(HostCoreTest, RegistrationAnswersNonzeroAndReplaces) {
    auto registerProc = hostProc<KIVRegisterProcAddress>("KIV", "KIVRegisterProcAddress");
    EXPECT_NE(
        registerProc("TestInterface", "Answer", "TestAnswerProc", reinterpret_cast<void*>(&taggedProc<1>)),
        0);
    // Differs from the first registration in its short name only, so it replaces that row: the
    // lookup below reaches tag 2, not 1.
    EXPECT_NE(
        registerProc("TestInterface", "Other", "TestAnswerProc", reinterpret_cast<void*>(&taggedProc<2>)), 0);
    EXPECT_EQ(hostProc<TaggedProc>("TestInterface", "TestAnswerProc")(), 2);
    EXPECT_EQ(registerProc("TestInterface", "Answer", "TestAnswerProc", nullptr), 0);
}

TEST_F(HostCoreTest, WithdrawalMovesTheCounterWhichNeverReadsZero) {
    // The address is fetched once and read after each withdrawal. The host changes the value
    // behind it, hence volatile.
    volatile KIVInt32* counter = hostProc<KIVGetUnregisterCountAddr>("KIV", "KIVGetUnregisterCountAddr")();
    const KIVInt32 first = *counter;
    EXPECT_NE(first, 0);
    auto unregister = hostProc<KIVUnregisterInterface>("KIV", "KIVUnregisterInterface");
    unregister("KIVSharedBuffInterface");
    EXPECT_EQ(*counter, first + 1);
    EXPECT_EQ(hostProc<void*>("KIVSharedBuffInterface", "KIVSharedBuffNewBufferV2Proc"), nullptr);
    // Withdrawing a name that was never registered still moves the counter and leaves a line in
    // the report log, not in the protocol log that would fail the test.
    unregister("NeverRegistered");
    EXPECT_EQ(*counter, first + 2);
    EXPECT_NE(hostLog(KIVHostReportLog).find("\"NeverRegistered\" was not registered"), std::string::npos);
    // From -1 the next step would be 0, which the host skips, so the counter reads 1.
    KIVHost_Test_SetUnregisterCount(-1);
    unregister("NeverRegistered");
    EXPECT_EQ(*counter, 1);
}

TEST_F(HostCoreTest, EqualTextsGiveOneAtom) {
    HeldAtom first("Signature");
    HeldAtom second("Signature");
    auto text = hostProc<KIVGetCStringProc>("KIVStringInterface", "KIVGetCStringProc");
    EXPECT_EQ(static_cast<KIVAtom>(first), static_cast<KIVAtom>(second));
    // Compares the addresses: both atoms share one stored text, not two equal copies.
    EXPECT_EQ(text(first), text(second));
    EXPECT_STREQ(text(first), "Signature");
    EXPECT_EQ(atom(nullptr), nullptr);
    // Two holders of one atom count as two references; the null text above added none.
    EXPECT_EQ(hostBalances().atomReferences, 2);
}

TEST_F(HostCoreTest, CoreErrorsAreImmortalAndCounted) {
    auto coreError = hostProc<KIVGetCoreErrorProc>("KIVErrorInterface", "KIVGetCoreErrorProc");
    const struct {
        KIVInt32 number;
        const char* text;
    } cases[] = {{0, "KSM/0: error"}, {1, "KSM/1: out of memory"}, {2, "KSM/2: cancelled"}};
    for (const auto& [number, text] : cases) {
        KIVErr error = coreError(number);
        EXPECT_EQ(coreError(number), error);
        // Both calls for the same error counted a reference, the one inside the expectation
        // included. The two lines below give them back, so the next round starts from zero and
        // expects 2 again.
        EXPECT_EQ(hostBalances().errorReferences, 2);
        KIVHost_ErrorRelease(error);
        EXPECT_EQ(takeErrorText(error), text);
        EXPECT_EQ(errorText(error), text) << "core errors outlive their references";
    }
    // Only 0 to 2 are core errors; numbers on either side give null and no reference to release.
    EXPECT_EQ(coreError(3), nullptr);
    EXPECT_EQ(coreError(-1), nullptr);
}

// Supplies two interfaces whose procedures return distinct tags, and helpers that build containers
// on them. A test owes a release for each container newContainer gives it.
class ContainerTest : public KIVFixture {
protected:
    void SetUp() override {
        // The base resets the host, so the rows have to be registered after it.
        KIVFixture::SetUp();
        auto registerProc = hostProc<KIVRegisterProcAddress>("KIV", "KIVRegisterProcAddress");
        // Both interfaces have a TestFillProc, to show which one wins. The StrokePath rows share a
        // short name but not a full one, and the shading row carries a version suffix to test
        // lookups with another or none.
        const struct {
            const char* interfaceName;
            const char* shortName;
            const char* fullName;
            TaggedProc procedure;
        } rows[] = {
            {"TestPortInterface", "Fill", "TestFillProc", &taggedProc<1>},
            {"TestPortInterface", "StrokePath", "ROVPortStrokePathProc", &taggedProc<2>},
            {"TestPortInterface", "ShadingFill", "ROVPortShadingFillProcV2", &taggedProc<3>},
            {"TestGStateInterface", "StrokePath", "ROVGStatePortStrokePathProc", &taggedProc<4>},
            {"TestGStateInterface", "Fill", "TestFillProc", &taggedProc<5>},
        };
        for (const auto& row : rows)
            ASSERT_NE(registerProc(row.interfaceName, row.shortName, row.fullName,
                                   reinterpret_cast<void*>(row.procedure)),
                      0);
    }

    KIVContainer newContainer(const char* signature, const char* primaryInterface, void* instance = nullptr,
                              KIVDestroyProc destroy = nullptr) {
        // The two atoms are held only for the duration of the call.
        HeldAtom signatureAtom(signature);
        HeldAtom interfaceAtom(primaryInterface);
        KIVContainer container = nullptr;
        EXPECT_EQ(newFull(&container, instance, signatureAtom, destroy, interfaceAtom, 0, 0, 0), nullptr);
        return container;
    }

    // Puts the interface on top of the container's stack, where method lookup starts.
    void registerInterface(KIVContainer container, const char* interfaceName) {
        HeldAtom name(interfaceName);
        EXPECT_EQ(registerInterfaceProc(container, name), nullptr);
    }

    // The record lies inside the container at a byte offset the host tells, and is read in place.
    // The reference therefore shows later changes, such as a new method table key or the nulls
    // after a release.
    static const KIVPrimaryInstanceRecord& record(KIVContainer container) {
        const KIVInt32 offset = hostProc<KIVGetOffsetToPrimaryInstProc>("KIVContainerInterface",
                                                                        "KIVGetOffsetToPrimaryInstProc")();
        return *reinterpret_cast<const KIVPrimaryInstanceRecord*>(reinterpret_cast<const char*>(container) +
                                                                  offset);
    }

    // These initialisers run when the test object is constructed, before SetUp, so they can only
    // look up the host's own procedures and not the test rows.
    KIVNewFullContainerV5Proc newFull =
        hostProc<KIVNewFullContainerV5Proc>("KIVContainerInterface", "KIVNewFullContainerV5Proc");
    KIVRegisterInterfaceV2Proc registerInterfaceProc =
        hostProc<KIVRegisterInterfaceV2Proc>("KIVContainerInterface", "KIVRegisterInterfaceV2Proc");
    KIVAddRefContainerV2Proc addRef =
        hostProc<KIVAddRefContainerV2Proc>("KIVContainerInterface", "KIVAddRefContainerV2Proc");
    KIVReleaseContainerProc release =
        hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc");
    KIVGetMethodV3Proc getMethod =
        hostProc<KIVGetMethodV3Proc>("KIVContainerInterface", "KIVGetMethodV3Proc");
    KIVGetParentMethodV2Proc getParentMethod =
        hostProc<KIVGetParentMethodV2Proc>("KIVContainerInterface", "KIVGetParentMethodV2Proc");
    KIVRegisterInstanceV2Proc registerInstance =
        hostProc<KIVRegisterInstanceV2Proc>("KIVContainerInterface", "KIVRegisterInstanceV2Proc");
    KIVGetRefCountAddrProc refCount =
        hostProc<KIVGetRefCountAddrProc>("KIVContainerInterface", "KIVGetRefCountAddrProc");
};

// The answer's tag, 0 for a null procedure; a host error fails the test.
template <typename Lookup>
int resolved(Lookup lookup) {
    // Starts non-null, so a lookup that forgets to write its answer is not mistaken for one that
    // found nothing.
    void* procedure = reinterpret_cast<void*>(1);
    KIVErr error = lookup(&procedure);
    EXPECT_EQ(error, nullptr) << takeErrorText(error);
    return procedure ? reinterpret_cast<TaggedProc>(procedure)() : 0;
}

// The stack is TestPortInterface with TestGStateInterface above it. Fill is in both and gives the
// upper one's 5. StrokePath is told apart by full name, giving 2 or 4. The shading procedure is
// registered with V2 yet found with V7 or no suffix, so the version is ignored.
TEST_F(ContainerTest, MethodsResolveByFullNameNewestInterfaceFirst) {
    KIVContainer port = newContainer("TestPort", "TestPortInterface");
    registerInterface(port, "TestGStateInterface");
    const struct {
        const char* shortName;
        const char* fullName;
        int tag;
    } cases[] = {
        {"Fill", "TestFillProc", 5},
        {"StrokePath", "ROVPortStrokePathProc", 2},
        {"StrokePath", "ROVGStatePortStrokePathProc", 4},
        {"ShadingFillV2", "ROVPortShadingFillProc", 3},
        {"ShadingFill", "ROVPortShadingFillProcV7", 3},
        {"Missing", "TestMissingProc", 0},
    };
    for (const auto& [shortName, fullName, tag] : cases) {
        HeldAtom shortAtom(shortName);
        HeldAtom fullAtom(fullName);
        // The flag makes no difference here: even a missing method that is not optional gives a
        // null procedure without an error.
        for (KIVInt32 optional : {0, 1})
            EXPECT_EQ(
                resolved([&](void** out) { return getMethod(out, port, shortAtom, fullAtom, optional); }),
                tag)
                << fullName;
    }
    release(port);
}

// The search begins one below the named interface. Under TestGStateInterface, Fill is the lower
// row's 1, and the upper interface's own StrokePath is not found. Below the bottom interface there
// is nothing, and an interface that is not on the stack gives nothing either.
TEST_F(ContainerTest, ParentMethodsResolveBelowTheNamedInterface) {
    KIVContainer port = newContainer("TestPort", "TestPortInterface");
    registerInterface(port, "TestGStateInterface");
    const struct {
        const char* interfaceName;
        const char* fullName;
        int tag;
    } cases[] = {
        {"TestGStateInterface", "TestFillProc", 1},
        {"TestGStateInterface", "ROVPortShadingFillProc", 3},
        {"TestGStateInterface", "ROVGStatePortStrokePathProc", 0},
        {"TestPortInterface", "TestFillProc", 0},
        {"TestUnstackedInterface", "TestFillProc", 0},
    };
    for (const auto& [interfaceName, fullName, tag] : cases) {
        HeldAtom interfaceAtom(interfaceName);
        // Matches no row's short name, which shows that it plays no part in the search.
        HeldAtom shortAtom("Short");
        HeldAtom fullAtom(fullName);
        EXPECT_EQ(resolved([&](void** out) {
                      return getParentMethod(out, port, interfaceAtom, shortAtom, fullAtom);
                  }),
                  tag)
            << interfaceName << " " << fullName;
    }
    release(port);
}

// The key is the signature followed by the interfaces from the bottom up, joined with bars.
// Containers with the same signature and stack share one key string, so comparing the pointers is
// enough to tell whether their method tables agree.
TEST_F(ContainerTest, MethodTableKeyFollowsTheInterfaceStack) {
    KIVContainer first = newContainer("TestPort", "TestPortInterface");
    KIVContainer second = newContainer("TestPort", "TestPortInterface");
    KIVContainer other = newContainer("OtherPort", "TestPortInterface");
    EXPECT_EQ(record(first).methodTableKey, record(second).methodTableKey);
    EXPECT_NE(record(first).methodTableKey, record(other).methodTableKey);
    EXPECT_STREQ(record(first).methodTableKey, "TestPort|TestPortInterface");
    EXPECT_STREQ(record(first).signature, "TestPort");
    registerInterface(first, "TestGStateInterface");
    const char* stacked = record(first).methodTableKey;
    EXPECT_STREQ(stacked, "TestPort|TestPortInterface|TestGStateInterface");
    // Registering an interface that is already on the stack changes nothing, and the key stays the
    // very same pointer.
    registerInterface(first, "TestGStateInterface");
    EXPECT_EQ(record(first).methodTableKey, stacked);
    for (KIVContainer container : {first, second, other}) release(container);
}

// Global because the destroy callback receives only the instance; a test clears it before use.
std::vector<std::string> destroyed;
// The instances in these tests are text literals, so the pointer itself says who was destroyed.
void KIV_CALL recordDestroy(void* instance) { destroyed.push_back(static_cast<const char*>(instance)); }

TEST_F(ContainerTest, ReleaseDestroysNamedInstancesInReverseThenThePrimary) {
    destroyed.clear();
    KIVContainer port =
        newContainer("TestPort", "TestPortInterface", const_cast<char*>("primary"), &recordDestroy);
    for (const char* name : {"first", "second", "third"}) {
        HeldAtom nameAtom(name);
        EXPECT_EQ(registerInstance(port, const_cast<char*>(name), nameAtom, &recordDestroy), nullptr);
    }
    HeldAtom repeated("second");
    HeldAtom signature("TestPort");
    // The primary instance is stored under the signature, so that name counts as taken just like a
    // repeated one. Neither refusal disturbs the instance already there, as the reads below
    // confirm.
    for (KIVAtom taken : {static_cast<KIVAtom>(repeated), static_cast<KIVAtom>(signature)})
        EXPECT_EQ(takeErrorText(registerInstance(port, nullptr, taken, nullptr)), kInvalidArgument);
    auto getInstance = hostProc<KIVGetInstanceProc>("KIVContainerInterface", "KIVGetInstanceProc");
    EXPECT_STREQ(static_cast<const char*>(getInstance(port, repeated)), "second");
    EXPECT_STREQ(static_cast<const char*>(getInstance(port, signature)), "primary");
    // Must be overwritten with null: an unknown name is no error, so the out value is the only
    // sign of absence.
    void* absent = reinterpret_cast<void*>(1);
    HeldAtom unknown("unknown");
    EXPECT_EQ(
        hostProc<KIVNGetInstanceProc>("KIVContainerInterface", "KIVNGetInstanceProc")(&absent, port, unknown),
        nullptr);
    EXPECT_EQ(absent, nullptr);

    // Raises the count to 2, so the first release destroys nothing and the second runs the
    // callbacks.
    addRef(port);
    release(port);
    EXPECT_TRUE(destroyed.empty());
    release(port);
    // Instances go in reverse order of registration and the primary last, so a later one may still
    // rely on those before it.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"third", "second", "first", "primary"}));
}

TEST_F(ContainerTest, AReleasedContainerReadsAsNulls) {
    KIVContainer port = newContainer("TestPort", "TestPortInterface");
    release(port);
    // Reading the record after the release is intended: the host keeps the memory readable and
    // nulls the fields.
    EXPECT_EQ(record(port).signature, nullptr);
    EXPECT_EQ(record(port).methodTableKey, nullptr);
    EXPECT_EQ(record(port).instance, nullptr);
    EXPECT_EQ(addRef(port), nullptr);
    // Besides checking the violation, this clears it, or the fixture would fail the test for it.
    EXPECT_NE(kivhost_testing::takeProtocolLog().find("use of a released container"), std::string::npos);
}

// The switch that plays a heap handing freed memory out again: a released
// container's address goes to the next container of its signature, live and
// of its own; other signatures, and releases before the switch, keep theirs.
TEST_F(ContainerTest, WithReuseOnANewContainerTakesTheAddressOfTheLatestReleasedOfItsSignature) {
    // Released before the switch is turned on, so its address is not handed out again.
    KIVContainer before = newContainer("TestPort", "TestPortInterface");
    release(before);
    KIVHost_Test_ReuseReleasedContainers(1);
    KIVContainer first = newContainer("TestPort", "TestPortInterface");
    KIVContainer second = newContainer("TestPort", "TestPortInterface");
    EXPECT_NE(first, before);
    release(first);
    release(second);
    // Two addresses are waiting, but both belong to "TestPort"; another signature gets neither.
    KIVContainer other = newContainer("TestOther", "TestPortInterface");
    EXPECT_NE(other, second);
    EXPECT_NE(other, first);
    // The latest released comes back first: second was released after first, so it is taken now
    // and first by the container after it. The new instance pointer shows that nothing of the old
    // container remains.
    KIVContainer reused = newContainer("TestPort", "TestPortInterface", const_cast<char*>("mine"));
    EXPECT_EQ(reused, second);
    EXPECT_STREQ(static_cast<const char*>(record(reused).instance), "mine");
    EXPECT_EQ(addRef(reused), reused);
    release(reused);
    EXPECT_EQ(newContainer("TestPort", "TestPortInterface"), first);
    EXPECT_EQ(kivhost_testing::takeProtocolLog(), "");

    // With the switch off, the release that follows does not offer its address to the next
    // container.
    KIVHost_Test_ReuseReleasedContainers(0);
    release(reused);
    KIVContainer fresh = newContainer("TestPort", "TestPortInterface");
    EXPECT_NE(fresh, reused);
    // The handle first is live again here, since a container made above took over its address;
    // this releases that one.
    for (KIVContainer live : {first, other, fresh}) release(live);
}

// A floating object has a count of 0 and is listed separately in the balances. The first addRef
// takes it off that list and makes the count 1, so a single release then destroys it.
TEST_F(ContainerTest, FloatingObjectsAreOwnedByTheirFirstAddRef) {
    destroyed.clear();
    KIVContainer floating = KIVHost_NewFloatingContainer("TestDictionary", "TestPortInterface",
                                                         const_cast<char*>("dict"), &recordDestroy);
    EXPECT_EQ(*refCount(floating), 0);
    EXPECT_EQ(hostBalances().floatingObjects, 1);
    EXPECT_EQ(addRef(floating), floating);
    EXPECT_EQ(*refCount(floating), 1);
    EXPECT_EQ(hostBalances().floatingObjects, 0);
    release(floating);
    EXPECT_EQ(destroyed, std::vector<std::string>{"dict"});
}

TEST_F(ContainerTest, UnownedContainersAreDeletedOnRequest) {
    KIVContainer port = newContainer("TestPort", "TestPortInterface");
    auto decrement =
        hostProc<KIVDecrementWithoutDeleteProc>("KIVContainerInterface", "KIVDecrementWithoutDeleteProc");
    auto deleteUnowned =
        hostProc<KIVDeleteUnownedContainerProc>("KIVContainerInterface", "KIVDeleteUnownedContainerProc");
    // Brings the count to 2, so the deletion is refused and two decrements are needed to reach 0.
    addRef(port);
    EXPECT_EQ(takeErrorText(deleteUnowned(port)), kInvalidArgument);
    EXPECT_EQ(decrement(port), nullptr);
    EXPECT_EQ(decrement(port), nullptr);
    EXPECT_EQ(*refCount(port), 0);
    // Unlike a release, the decrements leave the container in existence at count 0 until it is
    // deleted explicitly.
    EXPECT_EQ(hostBalances().containers, 1);
    EXPECT_EQ(deleteUnowned(port), nullptr);
    EXPECT_EQ(hostBalances().containers, 0);
}

TEST_F(ContainerTest, DeadForeignAndNullHandlesAreRefusedAndLogged) {
    KIVContainer dead = newContainer("TestPort", "TestPortInterface");
    release(dead);
    // Starts the loop with an empty log, so that each round sees only its own violations.
    kivhost_testing::takeProtocolLog();
    // Readable memory that the host never made, so the refusal comes from the host's own check and
    // not from a crash.
    int foreignBlock[16] = {};
    auto* foreign = reinterpret_cast<KIVContainer>(foreignBlock);
    HeldAtom name("Name");
    const struct {
        const char* what;
        KIVContainer container;
        const char* violation;
    } handles[] = {
        {"dead", dead, "use of a released container"},
        {"foreign", foreign, "not a container of this host"},
        {"null", nullptr, nullptr},
    };
    for (const auto& [what, container, violation] : handles) {
        SCOPED_TRACE(what);
        void* out = nullptr;
        // The list is built in full before the loop body runs, so all four calls are made first
        // and their errors are then taken one by one.
        for (KIVErr error :
             {registerInterfaceProc(container, name), registerInstance(container, nullptr, name, nullptr),
              getMethod(&out, container, name, name, 1), getParentMethod(&out, container, name, name, name)})
            EXPECT_NE(takeErrorText(error).find("KIVHost/"), std::string::npos);
        EXPECT_EQ(refCount(container), nullptr);
        EXPECT_EQ(hostProc<KIVGetSignatureProc>("KIVContainerInterface", "KIVGetSignatureProc")(container),
                  nullptr);
        const std::string violations = kivhost_testing::takeProtocolLog();
        if (violation) {
            EXPECT_NE(violations.find(violation), std::string::npos) << violations;
        } else {
            // A null handle goes to the report log instead, so passing null does not fail a test
            // by itself.
            EXPECT_EQ(violations, "");
            EXPECT_NE(hostLog(KIVHostReportLog).find("null container refused"), std::string::npos);
        }
    }
    // Releasing null does nothing; a logged violation would fail the test in TearDown.
    release(nullptr);
    EXPECT_EQ(addRef(nullptr), nullptr);
}

TEST_F(ContainerTest, NullAtomsAreInvalidArguments) {
    // A non-null start shows that a failed call clears the out value.
    KIVContainer container = reinterpret_cast<KIVContainer>(1);
    HeldAtom name("Name");
    EXPECT_EQ(takeErrorText(newFull(&container, nullptr, nullptr, nullptr, name, 0, 0, 0)), kInvalidArgument);
    EXPECT_EQ(container, nullptr);
    EXPECT_EQ(takeErrorText(newFull(&container, nullptr, name, nullptr, nullptr, 0, 0, 0)), kInvalidArgument);
    KIVContainer port = newContainer("TestPort", "TestPortInterface");
    void* out = nullptr;
    EXPECT_EQ(takeErrorText(getMethod(&out, port, nullptr, name, 1)), kInvalidArgument);
    EXPECT_EQ(takeErrorText(registerInterfaceProc(port, nullptr)), kInvalidArgument);
    release(port);
}

TEST_F(HostCoreTest, MemoryBlocksAreCountedAndCheckedOnFree) {
    auto alloc = hostProc<KIVMemAllocProc>("KIVMemoryInterface", "KIVMemAllocProc");
    auto realloc = hostProc<KIVMemReallocProc>("KIVMemoryInterface", "KIVMemReallocProc");
    auto free = hostProc<KIVMemFreeProc>("KIVMemoryInterface", "KIVMemFreeProc");
    auto size = hostProc<KIVMemGetBlockSizeProc>("KIVMemoryInterface", "KIVMemGetBlockSizeProc");
    void* block = alloc(24);
    EXPECT_EQ(size(block), 24u);
    // The block may move, so the old pointer is given up; it still counts as one block.
    block = realloc(block, 4000);
    EXPECT_EQ(size(block), 4000u);
    EXPECT_EQ(hostBalances().memoryBlocks, 1);
    free(block);
    free(nullptr);
    EXPECT_EQ(hostBalances().memoryBlocks, 0);
    // The second free of the same block is provoked: it must be logged and must not change the
    // heap.
    free(block);
    EXPECT_NE(kivhost_testing::takeProtocolLog().find("use of a released memory block"), std::string::npos);
    // The second allocation from here on fails: the first gets a block, the next gets null. That
    // first block is freed to leave the balance at zero.
    KIVHost_Test_FailNth(KIVHostFailAlloc, 2);
    void* first = alloc(8);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(alloc(8), nullptr);
    free(first);
}

TEST_F(HostCoreTest, SharedBuffersWithoutDataAreZeroFilled) {
    auto newBuffer =
        hostProc<KIVSharedBuffNewBufferV2Proc>("KIVSharedBuffInterface", "KIVSharedBuffNewBufferV2Proc");
    auto release = hostProc<KIVSharedBuffReleaseProc>("KIVSharedBuffInterface", "KIVSharedBuffReleaseProc");
    KIVSharedBuff buffer = newBuffer(64, nullptr, nullptr, 0);
    const auto* bytes = static_cast<const unsigned char*>(
        hostProc<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc")(buffer));
    // The explicit length makes the comparison cover all 64 bytes; a plain C string would stop at
    // the first zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 64), std::string(64, '\0'));
    EXPECT_EQ(
        hostProc<KIVSharedBuffGetSizeProc>("KIVSharedBuffInterface", "KIVSharedBuffGetSizeProc")(buffer),
        64u);
    release(buffer);
    EXPECT_EQ(hostBalances().buffers, 0);
}

// Checks the fixture's own check. The macro catches the expected failure and demands exactly one,
// so the leaked reference has to be the only thing left over.
TEST_F(HostCoreTest, TheFixtureFailsATestThatLeaksAnErrorReference) {
    auto newError = hostProc<KIVNewErrorProc>("KIVErrorInterface", "KIVNewErrorProc");
    KIVErr leaked = newError("leaked", "Test", 7, 0, 0);
    EXPECT_NONFATAL_FAILURE(kivhost_testing::expectCleanHost(), "1 error references");
    KIVHost_ErrorRelease(leaked);
    // One release too many, on purpose. The balance is already zero, so what expectCleanHost
    // reports next is the violation alone.
    KIVHost_ErrorRelease(leaked);
    EXPECT_NONFATAL_FAILURE(kivhost_testing::expectCleanHost(), "use of a released error");
    // expectCleanHost reads the log without clearing it, so it is emptied here before TearDown
    // checks again.
    kivhost_testing::takeProtocolLog();
}

// Finds a file in the test executable's directory, whatever the working directory is.
std::filesystem::path besideThisProgram(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path() / name;
}

TEST_F(HostCoreTest, TheDllExportsOnlyKIVHostFunctionsByName) {
    const auto result = testing_support::runHostTool(
        "i686-w64-mingw32-objdump -p " + testing_support::hostPath(besideThisProgram(L"KIVHost.dll")));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const size_t table = result.output.find("[Ordinal/Name Pointer] Table");
    ASSERT_NE(table, std::string::npos) << result.output;
    std::istringstream lines(result.output.substr(table));
    std::string line;
    // Skips the table's heading; the names follow up to the first blank line.
    std::getline(lines, line);
    int exports = 0;
    while (std::getline(lines, line) && !line.empty()) {
        // The name begins two characters after the first closing bracket: in "[   0] KIVHost_X"
        // that skips the bracket and the space.
        const std::string name = line.substr(line.find(']') + 2);
        EXPECT_EQ(name.rfind("KIVHost_", 0), 0u) << name;
        ++exports;
    }
    // Without a minimum, a table with no names read from it would pass the loop unnoticed.
    EXPECT_GT(exports, 10);
}

}  // namespace

namespace {

// Each kind of handle, released or never made by this host: the procedures
// answer nothing, read nothing and log a protocol violation.
TEST_F(HostCoreTest, DeadAndForeignErrorsBuffersAtomsAndBlocksAreRefused) {
    auto newError = hostProc<KIVNewErrorProc>("KIVErrorInterface", "KIVNewErrorProc");
    auto newBuffer =
        hostProc<KIVSharedBuffNewBufferV2Proc>("KIVSharedBuffInterface", "KIVSharedBuffNewBufferV2Proc");
    auto releaseBuffer =
        hostProc<KIVSharedBuffReleaseProc>("KIVSharedBuffInterface", "KIVSharedBuffReleaseProc");

    KIVErr deadError = newError("gone", "Test", 3, 0, 0);
    KIVHost_ErrorRelease(deadError);
    KIVSharedBuff deadBuffer = newBuffer(8, nullptr, nullptr, 0);
    releaseBuffer(deadBuffer);
    // From here on the log holds only what the refusals below write.
    kivhost_testing::takeProtocolLog();
    int foreignBlock[16] = {};

    // Each function returns true when the procedures it calls answer nothing for the handle. They
    // capture nothing, so they fit a plain function pointer. A null dead handle marks a kind that
    // is tried with the foreign block alone.
    const struct {
        const char* what;
        bool (*refused)(void* handle);
        void* dead;
        const char* deadViolation;
    } kinds[] = {
        {"error",
         [](void* handle) {
             auto error = static_cast<KIVErr>(handle);
             return hostProc<KIVErrorGetMessageProc>("KIVErrorInterface", "KIVErrorGetMessageProc")(error) ==
                        nullptr &&
                    hostProc<KIVErrorGetIDProc>("KIVErrorInterface", "KIVErrorGetIDProc")(error) == 0;
         },
         deadError, "use of a released error"},
        {"buffer",
         [](void* handle) {
             auto buffer = static_cast<KIVSharedBuff>(handle);
             return hostProc<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface",
                                                         "KIVSharedBuffGetBufferProc")(buffer) == nullptr &&
                    hostProc<KIVSharedBuffAddRefProc>("KIVSharedBuffInterface",
                                                      "KIVSharedBuffAddRefProc")(buffer) == nullptr;
         },
         deadBuffer, "use of a released buffer"},
        {"atom",
         [](void* handle) {
             return hostProc<KIVGetCStringProc>("KIVStringInterface",
                                                "KIVGetCStringProc")(static_cast<KIVAtom>(handle)) == nullptr;
         },
         nullptr, nullptr},
        {"memory block",
         [](void* handle) {
             hostProc<KIVMemFreeProc>("KIVMemoryInterface", "KIVMemFreeProc")(handle);
             return hostProc<KIVMemGetBlockSizeProc>("KIVMemoryInterface",
                                                     "KIVMemGetBlockSizeProc")(handle) == 0;
         },
         nullptr, nullptr},
    };
    for (const auto& [what, refused, dead, deadViolation] : kinds) {
        SCOPED_TRACE(what);
        // The foreign handle goes first and its log is taken at once, so the dead handle's
        // violation below is not confused with it.
        EXPECT_TRUE(refused(foreignBlock));
        EXPECT_NE(kivhost_testing::takeProtocolLog().find("of this host"), std::string::npos);
        if (dead == nullptr) continue;
        EXPECT_TRUE(refused(dead));
        EXPECT_NE(kivhost_testing::takeProtocolLog().find(deadViolation), std::string::npos);
    }
}

}  // namespace
