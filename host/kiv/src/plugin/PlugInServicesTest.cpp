// The services only the export plug-in binds, as a client reaches them through
// the acquire callback and the containers' rows: progress answers and who
// deletes the client's object, EPS clients refused without their callbacks,
// and segments that hold their next segment but never themselves.
#include "KIVFixture.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_plugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

using PlugInServices = kivhost_testing::KIVFixture;

template <typename Procedure>
Procedure hostProc(const char* interfaceName, const char* fullName) {
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

// A row of a container, found as any client finds it.
template <typename Procedure>
Procedure rowOf(KIVContainer container, const char* fullName) {
    const auto atom = hostProc<KIVNewStringAtomProc>("KIVStringInterface", "KIVNewStringAtomProc");
    const auto drop = hostProc<KIVDeleteStringAtomProc>("KIVStringInterface", "KIVDeleteStringAtomProc");
    const auto getMethod = hostProc<KIVGetMethodV3Proc>("KIVContainerInterface", "KIVGetMethodV3Proc");
    const KIVAtom name = atom(fullName);
    void* method = nullptr;
    EXPECT_EQ(getMethod(&method, container, name, name, 0), nullptr);
    drop(name);
    return reinterpret_cast<Procedure>(method);
}

void release(KIVContainer container) {
    hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(container);
}

int deletions = 0;
void KIV_CALL countDeletion(void*) { ++deletions; }
KIVInt32 KIV_CALL goesOnBelowHalf(void*, float fraction, KIVInt32, KIVInt32) { return fraction < 0.5f; }

TEST_F(PlugInServices, ProgressAnswersTheClientsUpdateAndTheLastReleaseDeletesIt) {
    const auto update = hostProc<KIVProgressUpdateProc>("KIVProgressInterface", "KIVProgressUpdateProc");
    const auto addRef = hostProc<KIVProgressAddRefProc>("KIVProgressInterface", "KIVProgressAddRefProc");
    const auto drop = hostProc<KIVProgressReleaseProc>("KIVProgressInterface", "KIVProgressReleaseProc");
    KIVContainer none =
        hostProc<KIVProgressNewNullProgressProc>("KIVProgressInterface", "KIVProgressNewNullProgressProc")();
    EXPECT_EQ(update(none, 0.9f, 0, 0), 1) << "a null progress always goes on";
    drop(none);

    deletions = 0;
    int object = 0;
    const auto make = hostProc<KIVProgressNewClientProgressProc>("KIVProgressInterface",
                                                                 "KIVProgressNewClientProgressProc");
    KIVContainer progress = make(&object, &goesOnBelowHalf, &countDeletion);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(update(progress, 0.25f, 0, 0), 1);
    EXPECT_EQ(update(progress, 0.75f, 0, 0), 0);
    EXPECT_EQ(addRef(progress), progress);
    drop(progress);
    EXPECT_EQ(deletions, 0);
    drop(progress);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(make(&object, nullptr, &countDeletion), nullptr) << "no update callback";
    EXPECT_EQ(update(nullptr, 0.5f, 0, 0), 0) << "no progress: stop";
}

KIVErr KIV_CALL typeFour(void*, KIVInt32* type) {
    *type = 4;
    return nullptr;
}
KIVErr KIV_CALL noPort(void*, KIVContainer) { return nullptr; }
KIVErr KIV_CALL noObject(void*, KIVContainer* out) {
    *out = nullptr;
    return nullptr;
}
KIVErr KIV_CALL noFontStream(void*, KIVContainer, KIVContainer* out) {
    *out = nullptr;
    return nullptr;
}
KIVErr KIV_CALL noInjection(void*, KIVContainer, KIVInt32) { return nullptr; }

TEST_F(PlugInServices, AnEPSClientAnswersThroughItsCallbacksAndOneWithoutThemIsDeleted) {
    const auto make = hostProc<ROVNewEPSClientProcV4>("ROVNewEPSClientInterface", "ROVNewEPSClientProcV4");
    deletions = 0;
    int object = 0;
    KIVContainer client = make(&object, &typeFour, &noPort, &typeFour, &noObject, &noObject, &noFontStream,
                               &noInjection, &noPort, &countDeletion);
    ASSERT_NE(client, nullptr);
    KIVInt32 type = 0;
    EXPECT_EQ(rowOf<ROVEPSContainerGetType>(client, "ROVEPSContainerGetType")(client, &type), nullptr);
    EXPECT_EQ(type, 4);
    release(client);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(make(&object, &typeFour, nullptr, &typeFour, &noObject, &noObject, &noFontStream, &noInjection,
                   &noPort, &countDeletion),
              nullptr);
    EXPECT_EQ(deletions, 2) << "the host owns the object from the call on";
}

TEST_F(PlugInServices, ASegmentHoldsItsNextSegmentButNeverItself) {
    const auto strip = hostProc<GPLineUtilsCreateStripOverprintSegmentProc>(
        "GPLineUtilsInterface", "GPLineUtilsCreateStripOverprintSegmentProc");
    KIVContainer first = nullptr, second = nullptr;
    ASSERT_EQ(strip(&first), nullptr);
    ASSERT_EQ(strip(&second), nullptr);
    const auto setNext = rowOf<GPLineSegmentSetNextSegment>(first, "GPLineSegmentSetNextSegment");
    EXPECT_EQ(setNext(first, second), nullptr);
    release(second);
    KIVContainer next = nullptr;
    EXPECT_EQ(rowOf<GPLineSegmentGetNextSegmentForMethod>(first, "GPLineSegmentGetNextSegmentForMethod")(
                  first, 0, &next),
              nullptr);
    EXPECT_EQ(next, second) << "held by the first segment";
    KIVErr refused = setNext(first, first);
    EXPECT_NE(refused, nullptr) << "a segment cannot follow itself";
    KIVHost_ErrorRelease(refused);
    release(first);
}

std::string reportLog() {
    std::string text(4096, '\0');
    size_t length = KIVHost_Test_Log(KIVHostReportLog, text.data(), text.size());
    if (length >= text.size()) {
        text.assign(length + 1, '\0');
        length = KIVHost_Test_Log(KIVHostReportLog, text.data(), text.size());
    }
    text.resize(length);
    return text;
}

std::string errorText(KIVErr error) {
    std::string text(256, '\0');
    text.resize(std::min(KIVHost_ErrorText(error, text.data(), text.size()), text.size() - 1));
    return text;
}

KIVInt32 errorReferences() {
    KIVHostBalances balances{};
    KIVHost_Test_Balances(&balances);
    return balances.errorReferences;
}

// A row no service implements yet: one that answers a container or a number
// answers 0 (an error handed back there would read as a live container or as
// "yes") and makes no error; one that answers an error still answers one.
TEST_F(PlugInServices, UnimplementedRowsAnswerZeroWhereTheyAnswerAValue) {
    using IsKind = KIVInt32(KIV_CALL*)(KIVContainer);
    KIVContainer none =
        hostProc<KIVProgressNewNullProgressProc>("KIVProgressInterface", "KIVProgressNewNullProgressProc")();
    const KIVInt32 errorsBefore = errorReferences();
    for (const auto& [interfaceName, fullName] :
         {std::pair{"ROVFlatteningPortInterface", "ROVFlatteningPortIsFlatteningPortProc"},
          std::pair{"ROVDisplayListPortInterface", "ROVDisplayListPortIsDisplayListPortProc"}}) {
        const auto isKind = hostProc<IsKind>(interfaceName, fullName);
        ASSERT_NE(isKind, nullptr) << fullName;
        EXPECT_EQ(isKind(none), 0) << fullName;
    }
    EXPECT_EQ(errorReferences(), errorsBefore);
    EXPECT_NE(reportLog().find("not implemented: ROVFlatteningPortInterface.IsFlatteningPort"),
              std::string::npos);

    using Answer = KIVErr(KIV_CALL*)();
    KIVErr error = hostProc<Answer>("ROVFlatteningPortInterface", "ROVFlatteningPortGetSettingsProc")();
    ASSERT_NE(error, nullptr);
    EXPECT_NE(errorText(error).find("not implemented"), std::string::npos);
    KIVHost_ErrorRelease(error);
    hostProc<KIVProgressReleaseProc>("KIVProgressInterface", "KIVProgressReleaseProc")(none);
}

}  // namespace
