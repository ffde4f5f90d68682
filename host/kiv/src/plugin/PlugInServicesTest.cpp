// The services only the export plug-in binds, as a client reaches them through
// the acquire callback and the containers' rows: progress answers and who
// deletes the client's object, EPS clients refused without their callbacks,
// segments that hold their next segment but never themselves, and flattening
// ports that show what was drawn into them again in another port unless
// progress says stop,
// colour profiles read from ICC headers, and a colour engine that manages no
// colour and knows sRGB.
#include "KIVFixture.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_plugin.h"
#include "kiv/kiv_rov.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using PlugInServices = kivhost_testing::KIVFixture;

// Drives the export plug-in's services as a client would. hostProc finds an interface's row
// through the acquire callback, and rowOf finds a row on a container by its atom. Small callbacks
// stand in for the client: they answer fixed values, and countDeletion counts how often the host
// gives an object back. The helpers that read logs, error texts and recordings turn the host's
// buffers into strings the tests can search. A test releases the containers it makes and the
// errors it provokes, and several compare the count of error references before and after.
template <typename Procedure>
Procedure hostProc(const char* interfaceName, const char* fullName) {
    // An unchecked cast, so the type asked for must match the row's real signature. Some tests
    // rely on this and spell out the function type themselves.
    return reinterpret_cast<Procedure>(KIVHost_GetAcquireProc()(interfaceName, "", fullName));
}

// A row of a container, found as any client finds it.
template <typename Procedure>
Procedure rowOf(KIVContainer container, const char* fullName) {
    const auto atom = hostProc<KIVNewStringAtomProc>("KIVStringInterface", "KIVNewStringAtomProc");
    const auto drop = hostProc<KIVDeleteStringAtomProc>("KIVStringInterface", "KIVDeleteStringAtomProc");
    const auto getMethod = hostProc<KIVGetMethodV3Proc>("KIVContainerInterface", "KIVGetMethodV3Proc");
    // The atom is a reference of its own and is dropped after the lookup, so a call to rowOf
    // leaves none behind. If the lookup fails, method stays null and the expectation reports it.
    const KIVAtom name = atom(fullName);
    void* method = nullptr;
    EXPECT_EQ(getMethod(&method, container, name, name, 0), nullptr);
    drop(name);
    return reinterpret_cast<Procedure>(method);
}

void release(KIVContainer container) {
    hostProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(container);
}

// Shared by all tests of the process, so a test that checks the count sets it to 0 first.
int deletions = 0;
void KIV_CALL countDeletion(void*) { ++deletions; }
// The comparison becomes the answer, 1 to go on and 0 to stop: 0.25 goes on, 0.5 and 0.75 stop.
KIVInt32 KIV_CALL goesOnBelowHalf(void*, float fraction, KIVInt32, KIVInt32) { return fraction < 0.5f; }

TEST_F(PlugInServices, ProgressAnswersTheClientsUpdateAndTheLastReleaseDeletesIt) {
    const auto update = hostProc<KIVProgressUpdateProc>("KIVProgressInterface", "KIVProgressUpdateProc");
    const auto addRef = hostProc<KIVProgressAddRefProc>("KIVProgressInterface", "KIVProgressAddRefProc");
    const auto drop = hostProc<KIVProgressReleaseProc>("KIVProgressInterface", "KIVProgressReleaseProc");
    KIVContainer none =
        hostProc<KIVProgressNewNullProgressProc>("KIVProgressInterface", "KIVProgressNewNullProgressProc")();
    EXPECT_EQ(update(none, 0.9f, 0, 0), 1) << "a null progress always goes on";
    drop(none);

    // Reset before the client progress is made, so the counts below belong to this object alone.
    deletions = 0;
    int object = 0;
    const auto make = hostProc<KIVProgressNewClientProgressProc>("KIVProgressInterface",
                                                                 "KIVProgressNewClientProgressProc");
    KIVContainer progress = make(&object, &goesOnBelowHalf, &countDeletion);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(update(progress, 0.25f, 0, 0), 1);
    EXPECT_EQ(update(progress, 0.75f, 0, 0), 0);
    // The same handle comes back with one more reference. With the one from its making that is
    // two, so the first drop must leave the object alone and the second must delete it.
    EXPECT_EQ(addRef(progress), progress);
    drop(progress);
    EXPECT_EQ(deletions, 0);
    drop(progress);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(make(&object, nullptr, &countDeletion), nullptr) << "no update callback";
    EXPECT_EQ(update(nullptr, 0.5f, 0, 0), 0) << "no progress: stop";
}

// Answers a value the caller's variable does not start with, so the test can tell that the
// callback really ran and wrote it.
KIVErr KIV_CALL typeFour(void*, KIVInt32* type) {
    *type = 4;
    return nullptr;
}
// This and the next stubs answer null, which means no error. They fill the slots a complete client
// needs.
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
    // The same call with one callback, playArtwork, left out; the delete callback is still there,
    // so the refused object can be given back.
    EXPECT_EQ(make(&object, &typeFour, nullptr, &typeFour, &noObject, &noObject, &noFontStream, &noInjection,
                   &noPort, &countDeletion),
              nullptr);
    // One deletion from the release above and one from the refusal, which needs no release since
    // no container was made.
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
    // The test gives up its own reference, leaving the one the first segment took. The lookup that
    // follows therefore shows that the link keeps the second segment alive.
    release(second);
    KIVContainer next = nullptr;
    EXPECT_EQ(rowOf<GPLineSegmentGetNextSegmentForMethod>(first, "GPLineSegmentGetNextSegmentForMethod")(
                  first, 0, &next),
              nullptr);
    // The handle is borrowed from the first segment, so the test does not release it.
    EXPECT_EQ(next, second) << "held by the first segment";
    KIVErr refused = setNext(first, first);
    EXPECT_NE(refused, nullptr) << "a segment cannot follow itself";
    KIVHost_ErrorRelease(refused);
    // Frees both segments: the last reference to the second one is dropped along with the first.
    release(first);
}

// Tries a fixed buffer and asks again if the log is longer, relying on the answered length being
// the full one. A terminator needs a byte too, so a log of exactly 4096 characters already counts
// as too long and gets a buffer of 4097.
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

// Cuts long texts instead of asking again: the length is capped at 255, one less than the buffer,
// so an answer of 300 gives 255 characters.
std::string errorText(KIVErr error) {
    std::string text(256, '\0');
    text.resize(std::min(KIVHost_ErrorText(error, text.data(), text.size()), text.size() - 1));
    return text;
}

// A snapshot of the host's count of error references. Equal values before and after a group of
// calls show that none of them left an error behind.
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
    // Taken before the calls, so an error made and handed back as a value would show as a
    // difference.
    const KIVInt32 errorsBefore = errorReferences();
    for (const auto& [interfaceName, fullName] :
         {std::pair{"ROVDisplayListPortInterface", "ROVDisplayListPortIsDisplayListPortProc"}}) {
        const auto isKind = hostProc<IsKind>(interfaceName, fullName);
        ASSERT_NE(isKind, nullptr) << fullName;
        EXPECT_EQ(isKind(none), 0) << fullName;
    }
    EXPECT_EQ(errorReferences(), errorsBefore);
    // The log names the row as interface and short method name, without the prefix and the Proc
    // ending of the full name.
    EXPECT_NE(reportLog().find("not implemented: ROVDisplayListPortInterface.IsDisplayListPort"),
              std::string::npos);

    using Answer = KIVErr(KIV_CALL*)();
    // Called without arguments, as the test looks at nothing but the error it answers.
    KIVErr error = hostProc<Answer>("ROVFlatteningPortInterface", "ROVFlatteningPortGetSettingsProc")();
    ASSERT_NE(error, nullptr);
    EXPECT_NE(errorText(error).find("not implemented"), std::string::npos);
    KIVHost_ErrorRelease(error);
    hostProc<KIVProgressReleaseProc>("KIVProgressInterface", "KIVProgressReleaseProc")(none);
}

// A page the host's painter draws into a flattening port: two filled rectangles.
constexpr const char* kFlatPage = R"({
  "hostdoc": 1,
  "name": "Flattened page",
  "paints": {"Red": {"rgb": [1, 0, 0]}},
  "pages": [{"uid": 1, "bounds": [0, 0, 100, 50], "items": [
    {"uid": 2, "rect": [10, 10, 40, 30], "fill": "Red"},
    {"uid": 3, "rect": [50, 10, 90, 30], "fill": "Red"}]}]
})";

// Stops at the very first question, before anything has been drawn.
KIVInt32 KIV_CALL alwaysStops(void*, float, KIVInt32, KIVInt32) { return 0; }

// The first call gets no buffer and answers the length; one more byte makes room for the
// terminator, which the final resize cuts off again.
std::string recorded(KIVContainer port) {
    std::string text(KIVHost_RecordingPortText(port, nullptr, 0) + 1, '\0');
    text.resize(KIVHost_RecordingPortText(port, text.data(), text.size()));
    return text;
}

// Steps on by one character after a hit, so overlapping hits count too. The callers end their
// search text with a newline where a bare word could also match the start of a longer line.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// What reaches a flattening port is kept, with the objects it was handed (the
// painter gives its paints back as soon as it is done), and shown again into
// another port; the replay stops at an error the target holds.
TEST_F(PlugInServices, AFlatteningPortShowsWhatWasDrawnIntoItUnlessProgressSaysStop) {
    using IsFlatteningPort = KIVInt32(KIV_CALL*)(KIVContainer);
    const auto make =
        hostProc<ROVFlatteningPortNewPortProc>("ROVFlatteningPortInterface", "ROVFlatteningPortNewPortProc");
    const auto isFlat =
        hostProc<IsFlatteningPort>("ROVFlatteningPortInterface", "ROVFlatteningPortIsFlatteningPortProc");
    const auto show = hostProc<ROVFlatteningPortShowPageBProcV2>("ROVFlatteningPortInterface",
                                                                 "ROVFlatteningPortShowPageBProcV2");
    const auto newProgress = hostProc<KIVProgressNewClientProgressProc>("KIVProgressInterface",
                                                                        "KIVProgressNewClientProgressProc");
    const auto dropProgress =
        hostProc<KIVProgressReleaseProc>("KIVProgressInterface", "KIVProgressReleaseProc");

    hostdoc::Document page;
    hostdoc::DocumentError documentError;
    ASSERT_TRUE(hostdoc::readDocument(kFlatPage, "flat.json", page, documentError)) << documentError.text();
    KIVContainer flat = nullptr;
    ASSERT_EQ(make(&flat), nullptr);
    EXPECT_EQ(isFlat(flat), 1);
    EXPECT_EQ(rowOf<KIVInt32(KIV_CALL*)(KIVContainer)>(flat, "ROVGStatePortIsGStatePortProc")(flat), 1)
        << "a flattening port is a graphics-state port";
    hostdoc::PainterOptions options;
    // Turns the page upside down within its height of 50: y becomes 50 - y, so an edge at 10 lands
    // at 40. The recording must show this matrix as a Concat.
    options.initial = {1, 0, 0, -1, 0, 50};
    ASSERT_EQ(hostdoc::DrawPage(KIVHost_GetAcquireProc(), flat, page, 0, options), nullptr);

    // Without progress, and with one that goes on, the page is drawn into the target.
    KIVContainer target = KIVHost_NewRecordingPort();
    EXPECT_EQ(isFlat(target), 0) << "a port of another kind";
    EXPECT_EQ(show(flat, target, nullptr), nullptr);
    const std::string once = recorded(target);
    EXPECT_NE(once.find("Concat [1 0 0 -1 0 50]"), std::string::npos) << once;
    EXPECT_NE(once.find("SetColorServer paint#1{rgba 1 0 0 1}"), std::string::npos) << once;
    EXPECT_NE(once.find("Rect 10 10 40 30"), std::string::npos) << once;
    EXPECT_NE(once.find("Rect 50 10 90 30"), std::string::npos) << once;
    // One fill for each of the page's two rectangles.
    EXPECT_EQ(countOf(once, "Fill\n"), 2u) << once;
    // Saves and restores must pair up, or the replay would leave the target with a changed
    // graphics state.
    EXPECT_EQ(countOf(once, "GSave\n"), countOf(once, "GRestore\n")) << once;
    EXPECT_EQ(recorded(flat), "") << "the flattening port draws nothing itself";
    EXPECT_EQ(show(flat, target, nullptr), nullptr);
    // The second showing adds exactly the same text, so showing a page neither uses up what was
    // kept nor changes it.
    EXPECT_EQ(recorded(target), once + once) << "shown again, the same calls";
    release(target);

    int object = 0;
    const struct {
        KIVProgressUpdateCallbackProc update;
        std::size_t fills;  // what reached the target
    } cases[] = {
        {&goesOnBelowHalf, 2},  // asked at 0 it goes on, at 1 it stops: drawn, then cancelled
        {&alwaysStops, 0},      // stops before the page: nothing drawn
    };
    for (const auto& c : cases) {
        // A fresh target for each case, so the fills counted are those of this showing alone.
        target = KIVHost_NewRecordingPort();
        KIVContainer progress = newProgress(&object, c.update, &countDeletion);
        KIVErr error = show(flat, target, progress);
        EXPECT_EQ(countOf(recorded(target), "Fill\n"), c.fills);
        // Both cases answer the same error: stopping after the page was drawn is a cancellation
        // just as stopping before it is.
        EXPECT_EQ(errorText(error), "KSM/2: cancelled");
        KIVHost_ErrorRelease(error);
        dropProgress(progress);
        release(target);
    }

    // A target that holds an error takes the calls up to the first row that
    // answers, and that error is the answer.
    target = KIVHost_NewRecordingPort();
    const auto setError = rowOf<void(KIV_CALL*)(KIVContainer, KIVErr)>(target, "ROVPortSetKIVErrorProc");
    // The error gets a text, a domain and a code of its own, so the answer below can be recognised
    // as this one and not one the replay made.
    setError(target, hostProc<KIVNewErrorProc>("KIVErrorInterface", "KIVNewErrorProc")("held", "Test", 7, 0, 0));
    KIVErr stopped = show(flat, target, nullptr);
    EXPECT_EQ(errorText(stopped), "Test/7: held");
    KIVHost_ErrorRelease(stopped);
    const std::string cut = recorded(target);
    // The first rectangle and its fill got through before the replay stopped; the second rectangle
    // was never sent.
    EXPECT_EQ(countOf(cut, "Fill\n"), 1u) << cut;
    EXPECT_EQ(cut.find("Rect 50 10 90 30"), std::string::npos) << cut;

    // The recording port is live but of the wrong kind. It is tried first as the progress and then
    // as the port to show, and both must be refused.
    KIVErr refused = show(flat, target, target);
    EXPECT_NE(refused, nullptr) << "a port is no progress";
    KIVHost_ErrorRelease(refused);
    refused = show(target, target, nullptr);
    EXPECT_NE(refused, nullptr) << "only a flattening port shows its page";
    KIVHost_ErrorRelease(refused);
    release(flat);
    release(target);
    refused = make(nullptr);
    EXPECT_NE(refused, nullptr) << "nowhere to put the port";
    KIVHost_ErrorRelease(refused);
}

// An ICC header: its size big-endian at 0, its data colour space at 16.
std::vector<KIVUInt8> iccHeader(const char* space) {
    std::vector<KIVUInt8> bytes(128, 0);
    // The size is big-endian over bytes 0 to 3, so 128 sits in the last of them. It equals the
    // length of the vector; a declared size above the bytes given would be refused.
    bytes[3] = 128;
    std::copy_n(space, 4, bytes.begin() + 16);
    std::copy_n("acsp", 4, bytes.begin() + 36);
    return bytes;
}

TEST_F(PlugInServices, ProfilesComeFromICCHeadersAndCalibratedSpacesTakeTheirComponents) {
    using NewICC = KIVErr(KIV_CALL*)(KIVContainer*, const void*, KIVUInt32, KIVUInt8, KIVInt32);
    using NewCal = KIVErr(KIV_CALL*)(KIVContainer*, KIVContainer, KIVInt32);
    using GetValue = KIVErr(KIV_CALL*)(KIVContainer, KIVInt32*);
    using GetData = KIVErr(KIV_CALL*)(KIVContainer, const void**, KIVUInt32*);
    using GetProfile = KIVErr(KIV_CALL*)(KIVContainer, KIVContainer*);
    const auto newICC = hostProc<NewICC>("ROVNewColorProfileInterface", "ROVNewColorProfileICCProfileProcV7");
    const auto newCal = hostProc<NewCal>("ROVNewColorSpaceInterface", "ROVNewColorSpaceCalProcV5");
    const auto family = hostProc<GetValue>("ROVColorProfileInterface", "ROVColorProfileGetFamilyProc");
    const auto components =
        hostProc<GetValue>("ROVColorProfileInterface", "ROVColorProfileGetNumComponentsProc");
    const auto data = hostProc<GetData>("ROVColorProfileInterface", "ROVColorProfileGetICCProfileDataProc");

    const struct {
        const char* space;
        KIVInt32 family, components;
    } cases[] = {{"RGB ", kROVFamilyRGB, 3},
                 {"GRAY", kROVFamilyGray, 1},
                 {"CMYK", kROVFamilyCMYK, 4},
                 {"Lab ", kROVFamilyLab, 3}};
    for (const auto& c : cases) {
        const std::vector<KIVUInt8> header = iccHeader(c.space);
        KIVContainer profile = nullptr;
        ASSERT_EQ(newICC(&profile, header.data(), KIVUInt32(header.size()), 0, 0), nullptr) << c.space;
        // Starts at -1, which is none of the expected answers, so a row that writes nothing is
        // noticed.
        KIVInt32 value = -1;
        EXPECT_EQ(family(profile, &value), nullptr);
        EXPECT_EQ(value, c.family) << c.space;
        EXPECT_EQ(components(profile, &value), nullptr);
        EXPECT_EQ(value, c.components) << c.space;
        // The bytes are borrowed from the profile and not freed here; they are compared while the
        // test still holds it.
        const void* bytes = nullptr;
        KIVUInt32 size = 0;
        EXPECT_EQ(data(profile, &bytes, &size), nullptr);
        // Asserted before the comparison, since memcmp reads size bytes from both sides.
        ASSERT_EQ(size, header.size());
        EXPECT_EQ(std::memcmp(bytes, header.data(), size), 0);

        KIVContainer space = nullptr;
        ASSERT_EQ(newCal(&space, profile, kROVColorSpaceWithAlpha), nullptr);
        release(profile);  // the space holds it
        EXPECT_EQ(
            hostProc<GetValue>("ROVColorSpaceInterface", "ROVColorSpaceNumComponentsProc")(space, &value),
            nullptr);
        // The alpha flag adds one to the profile's own count: CMYK gives 4 + 1 = 5, gray 1 + 1 =
        // 2.
        EXPECT_EQ(value, c.components + 1) << "alpha counted";
        KIVContainer held = nullptr;
        EXPECT_EQ(
            hostProc<GetProfile>("ROVColorSpaceInterface", "ROVColorSpaceGetProfileProcV2")(space, &held),
            nullptr);
        // The space answers the very container it was made from, not a copy. The test's own
        // reference is already gone, so the space must be what kept it alive.
        EXPECT_EQ(held, profile);
        release(space);
    }

    // The first has a valid size but a space the host's table lacks; the second names a known
    // space but is passed as 64 bytes, less than the 128 of a header.
    const std::vector<KIVUInt8> unknown = iccHeader("XYZ "), rgb = iccHeader("RGB ");
    // A space the host does not know, and a header cut short.
    for (const auto& [bytes, size] : {std::pair{unknown.data(), 128u}, std::pair{rgb.data(), 64u}}) {
        KIVContainer profile = nullptr;
        KIVErr refused = newICC(&profile, bytes, size, 0, 0);
        EXPECT_NE(refused, nullptr);
        EXPECT_EQ(profile, nullptr);
        KIVHost_ErrorRelease(refused);
    }
    KIVContainer space = nullptr;
    // A calibrated space takes its components from a profile, so there is nothing to make one from
    // here.
    KIVErr refused = newCal(&space, nullptr, 0);
    EXPECT_NE(refused, nullptr) << "no profile";
    KIVHost_ErrorRelease(refused);
}

TEST_F(PlugInServices, TheColourEngineManagesNoColourAndKnowsSRGB) {
    using Count = KIVInt32(KIV_CALL*)();
    using Handle = const void*(KIV_CALL*)();
    using FromDescription = const void*(KIV_CALL*)(const char*);
    using ColorSpaceOf = KIVInt32(KIV_CALL*)(const void*);
    using Description = KIVInt32(KIV_CALL*)(const void*, char*, KIVInt32);
    using Transform = void*(KIV_CALL*)(const void*, const void*, KIVInt32);
    // Compared again after the engine's rows have been called, including those that answer
    // nothing.
    const KIVInt32 errorsBefore = errorReferences();
    EXPECT_EQ(hostProc<Count>("WURInterface2", "WUR_EngineCountProc2")(), 0);
    const void* monitor = hostProc<Handle>("WURInterface2", "WUR_MainMonitorProfileProc2")();
    ASSERT_NE(monitor, nullptr);
    const auto fromDescription =
        hostProc<FromDescription>("WURInterface2", "WUR_ProfileFromDescriptionProc2");
    // Handles are compared as pointers: the engine has one static profile, and every way of asking
    // for it gives its address.
    EXPECT_EQ(fromDescription("sRGB IEC61966-2.1"), monitor);
    EXPECT_EQ(fromDescription("Wide Gamut RGB"), nullptr);
    EXPECT_EQ(fromDescription(nullptr), nullptr);
    // The four letters 'RGB ' as one number, 0x52 being R and 0x20 the closing space.
    EXPECT_EQ(hostProc<ColorSpaceOf>("WURInterface2", "WUR_ProfileColorSpaceProc2")(monitor), 0x52474220);
    char text[64] = {};
    const auto describe = hostProc<Description>("WURInterface2", "WUR_ProfileDescriptionProc2");
    EXPECT_EQ(describe(monitor, text, sizeof text), 17);
    EXPECT_STREQ(text, "sRGB IEC61966-2.1");
    // The answer is the full length, 17, however little fits. A capacity of 5 leaves room for 4
    // characters and the terminator, giving "sRGB".
    EXPECT_EQ(describe(monitor, text, 5), 17);
    EXPECT_STREQ(text, "sRGB") << "cut to the capacity, terminated";
    EXPECT_EQ(describe(nullptr, text, sizeof text), 0);
    // Its bytes, asked by code as a caller asks before making a profile of them.
    using FromCode = KIVInt32(KIV_CALL*)(KIVUInt32, const void**);
    using Size = KIVUInt32(KIV_CALL*)(const void*);
    using Data = KIVInt32(KIV_CALL*)(const void*, void*, KIVUInt32);
    const void* byCode = nullptr;
    EXPECT_EQ(hostProc<FromCode>("WURInterface2", "WUR_ProfileFromCodeProc2")(0x73524742, &byCode), 0);
    EXPECT_EQ(byCode, monitor);
    // The variable still holds the monitor's handle from the call above, so null here shows that
    // an unknown code clears the out.
    EXPECT_EQ(hostProc<FromCode>("WURInterface2", "WUR_ProfileFromCodeProc2")(0x41424344, &byCode), 1);
    EXPECT_EQ(byCode, nullptr);
    std::vector<KIVUInt8> bytes(hostProc<Size>("WURInterface2", "WUR_ProfileSizeProc2")(monitor));
    // 128 bytes of header and 4 for an empty tag table.
    ASSERT_EQ(bytes.size(), 132u);
    const auto data = hostProc<Data>("WURInterface2", "WUR_ProfileDataProc2");
    EXPECT_EQ(data(monitor, bytes.data(), 10), 1) << "too small: nothing copied";
    EXPECT_EQ(data(monitor, bytes.data(), KIVUInt32(bytes.size())), 0);
    KIVContainer fromBytes = nullptr;
    // Closes the circle: the size declared in the engine's bytes is 132, which is what is passed,
    // and their space is 'RGB ', so the profile reader accepts them.
    ASSERT_EQ(hostProc<KIVErr(KIV_CALL*)(KIVContainer*, const void*, KIVUInt32, KIVUInt8, KIVInt32)>(
                  "ROVNewColorProfileInterface", "ROVNewColorProfileICCProfileProcV7")(
                  &fromBytes, bytes.data(), KIVUInt32(bytes.size()), 0, 0),
              nullptr)
        << "the engine's bytes make a profile";
    release(fromBytes);

    // No transform is ever made, and no row answers an error a caller would take for a handle.
    EXPECT_EQ(hostProc<Transform>("WURInterface2", "WUR_MakeColorTransformProc2")(monitor, monitor, 0),
              nullptr);
    EXPECT_EQ(errorReferences(), errorsBefore);

    KIVContainer profile = nullptr;
    // Unlike the engine's handle, this is a container with a copy of the sRGB description inside,
    // so it has to be released.
    ASSERT_EQ(hostProc<KIVErr(KIV_CALL*)(KIVContainer*)>("ROVNewColorProfileInterface",
                                                         "ROVNewColorProfileRGBProcV7")(&profile),
              nullptr);
    KIVInt32 value = -1;
    hostProc<KIVErr(KIV_CALL*)(KIVContainer, KIVInt32*)>("ROVColorProfileInterface",
                                                         "ROVColorProfileGetFamilyProc")(profile, &value);
    EXPECT_EQ(value, kROVFamilyRGB) << "the RGB profile is sRGB";
    release(profile);
}

}  // namespace
