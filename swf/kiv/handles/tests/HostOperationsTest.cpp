/*
 * Checks what the host operations send to the host and what they make of its answers. In most
 * tests answerRow first puts a recording function over a host row; the operation is then called
 * with distinct numbers, many disguised as pointers, and the list left in received is compared in
 * order. The recorders store null in the out pointer and report success, so the operations return
 * null. The remaining tests use the test host's own rows to provoke errors and to count the atoms
 * held between start and stop.
 */
#include "kivhandles/HostOperations.h"

#include "HandleTesting.h"
#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"
#include "kivhandles/ColorConversionKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace KIV_T_MT;

using HostOperationsTest = handle_testing::StartedClientTest;

// What a replaced row last received.
struct Received {
    std::vector<KIVInt32> values;
    float flatness = 0;
};
// Shared by the recorders and overwritten by each recorded call, so a test has to compare it
// before calling the next operation.
Received received;

KIVErr KIV_CALL recordNewBaseColorSpace(KIVContainer* out, KIVInt32 family, KIVInt32 flags) {
    *out = nullptr;
    received.values = {family, flags};
    return nullptr;
}

// The two arrays are not recorded; only the numbers around them are, as count, zero, flags and
// last, with the flatness kept apart because it is a float.
KIVErr KIV_CALL recordNewPath(KIVContainer* out, KIVInt32 count, const float*, const KIVInt32*, KIVInt32 zero,
                              KIVInt32 flags, float flatness, KIVInt32 last) {
    *out = nullptr;
    received.values = {count, zero, flags, last};
    received.flatness = flatness;
    return nullptr;
}

KIVErr KIV_CALL recordNewText(KIVContainer font, const KIVMatrix* matrix, KIVSharedBuff glyphs,
                              KIVContainer encoding, KIVUInt8 vertical, const float* design,
                              KIVInt32 direction, KIVInt32 designCount, KIVInt32 ninth, KIVInt32 tenth,
                              KIVInt32 byteOrder, KIVSharedBuff utf16, KIVSharedBuff boundaries,
                              KIVInt32 last, KIVContainer* out) {
    *out = nullptr;
    // Turns a pointer back into the small number it was made from by fake. The cast keeps only the
    // low 32 bits, which is enough for those numbers.
    const auto word = [](const void* pointer) {
        return static_cast<KIVInt32>(reinterpret_cast<intptr_t>(pointer));
    };
    received.values = {word(font),       word(matrix), word(glyphs), word(encoding), vertical,  word(design),
                       direction,        designCount,  ninth,        tenth,          byteOrder, word(utf16),
                       word(boundaries), last};
    return nullptr;
}

KIVErr KIV_CALL recordPredefinedEncoding(KIVContainer* out, KIVInt32 encoding) {
    *out = nullptr;
    received.values = {encoding};
    return nullptr;
}

KIVErr KIV_CALL recordProducer(KIVContainer* out, KIVContainer colorSpace, KIVContainer source,
                               const KIVInt32* bounds, KIVInt32 bits, KIVInt32 byteWidth, const float* decode,
                               const KIVInt32* key, KIVInt32 encoding, KIVContainer third, KIVInt32 last) {
    *out = nullptr;
    const auto word = [](const void* pointer) {
        return static_cast<KIVInt32>(reinterpret_cast<intptr_t>(pointer));
    };
    received.values = {word(colorSpace), word(source), word(bounds), bits,        byteWidth,
                       word(decode),     word(key),    encoding,     word(third), last};
    return nullptr;
}

KIVContainer patternContent = nullptr;
KIVErr KIV_CALL patternParameters(KIVContainer, KIVContainer* content, KIVContainer* tiling, float step[2],
                                  double matrix[6]) {
    *content = patternContent;
    *tiling = nullptr;
    step[0] = 10;
    step[1] = 0;
    for (int i = 0; i < 6; ++i) matrix[i] = i;
    return nullptr;
}

template <typename T>
T* fake(intptr_t value) {
    // The result points at no object and may only be passed along and compared, never
    // dereferenced; the recorders keep to that.
    return reinterpret_cast<T*>(value);
}

TEST_F(HostOperationsTest, ColourSpaceAndPathFlagsReachTheHostAsGiven) {
    answerRow("ROVNewColorSpaceInterface", "ROVNewColorSpaceBaseProcV5", &recordNewBaseColorSpace);
    answerRow("ROVNewPathInterface", "ROVNewPathNewPathV4", &recordNewPath);
    const struct {
        KIVInt32 family;
        bool alpha;
        // The family followed by the flags: 2 without alpha, 3 with it.
        std::vector<KIVInt32> sent;
    } colourSpaces[] = {
        {kROVFamilyRGB, false, {1, 2}}, {kROVFamilyCMYK, true, {2, 3}}, {kROVFamilyGray, true, {0, 3}}};
    for (const auto& [family, alpha, sent] : colourSpaces) {
        EXPECT_EQ(NewROVBaseColorSpace(family, alpha), nullptr);
        EXPECT_EQ(received.values, sent) << family;
    }
    const float points[] = {0, 0, 1, 1};
    const KIVInt32 ops[] = {kROVPathMove, kROVPathLine};
    const struct {
        bool evenOdd;
        KIVInt32 last;
        std::vector<KIVInt32> sent;
    } paths[] = {{false, 0, {2, 0, 0, 0}}, {true, 0, {2, 0, 1, 0}}, {true, 7, {2, 0, 1, 7}}};
    for (const auto& [evenOdd, last, sent] : paths) {
        EXPECT_EQ(NewROVPathFromPoints(2, points, ops, evenOdd, last), nullptr);
        EXPECT_EQ(received.values, sent) << evenOdd;
        KIVUInt32 bits = 0;
        // Comparing the bits makes the check exact: 2.0f has the sign bit clear, an exponent field
        // of 128 and a zero fraction, which is 0x40000000.
        std::memcpy(&bits, &received.flatness, sizeof bits);
        EXPECT_EQ(bits, 0x40000000u) << "the flatness is the float 2.0";
    }
    // This form takes no fill rule: the flags go out as 0 and the fourth argument, 5, arrives in
    // the last place.
    EXPECT_EQ(NewROVPath(2, points, ops, 5), nullptr);
    EXPECT_EQ(received.values, (std::vector<KIVInt32>{2, 0, 0, 5}));
}

TEST_F(HostOperationsTest, NewTextPassesFifteenArgumentsWithTheOutPointerLast) {
    answerRow("FZNewTextInterface", "FZNewTextProcV3", &recordNewText);
    // The values run from 11 to 23, so a swapped pair would show. The fifth is 0x1FF instead of 15
    // because its row parameter is one byte wide, and only 0xFF can arrive.
    const FZTextValues values{fake<KIVContainerRecord>(11),
                              fake<const KIVMatrix>(12),
                              fake<KIVSharedBuffRecord>(13),
                              fake<KIVContainerRecord>(14),
                              0x1FF,
                              fake<const float>(16),
                              17,
                              18,
                              19,
                              20};
    const FZTextUnicode unicode{fake<KIVSharedBuffRecord>(21), fake<KIVSharedBuffRecord>(22), 23};
    EXPECT_EQ(NewFZText(values, unicode), nullptr);
    EXPECT_EQ(received.values,
              (std::vector<KIVInt32>{11, 12, 13, 14, 0xFF, 16, 17, 18, 19, 20, 2, 21, 22, 23}))
        << "the fifth value reduced to a byte, then the constant 2";

    answerRow("FZEncodingInterface", "FZEncodingNewFromPreDefEncodingProc", &recordPredefinedEncoding);
    // The operation takes no argument; the 13 the row receives is supplied by the operation
    // itself.
    EXPECT_EQ(NewFZPredefinedEncoding(), nullptr);
    EXPECT_EQ(received.values, std::vector<KIVInt32>{13});
}

TEST_F(HostOperationsTest, AnImageFromAVirtualMaskPassesItsValuesInOrder) {
    answerRow("ROVNewImageInterface", "ROVNewImageProducerProcV2", &recordProducer);
    // The colour space and the mask are real objects because the operation takes them as handles;
    // the other pointers are fakes. Their addresses go through the same narrowing on both sides of
    // the comparison below.
    const CROVColorSpace gray(CROVColorSpace::adopt(NewROVBaseColorSpace(kROVFamilyGray, false)));
    const KIVInt32 bounds[4] = {0, 0, 8, 8};
    const CROVImage mask(CROVImage::adopt(NewROVImage(gray, bounds, 1, 0)));
    const ROVProducerLayout layout{fake<const KIVInt32>(31), 1, 4, fake<const float>(34),
                                   fake<const KIVInt32>(35), 36};
    EXPECT_EQ(NewROVImageFromVirtualMask(gray, mask, layout, fake<KIVContainerRecord>(37), 38), nullptr);
    const auto word = [](const void* pointer) {
        return static_cast<KIVInt32>(reinterpret_cast<intptr_t>(pointer));
    };
    EXPECT_EQ(received.values,
              (std::vector<KIVInt32>{word(gray.get()), word(mask.get()), 31, 1, 4, 34, 35, 36, 37, 38}));
}

TEST_F(HostOperationsTest, PatternParametersHandOutNewReferences) {
    answerRow("ROVPaintInterface", "ROVPaintGetPatternParametersV4Proc", &patternParameters);
    const CROVColorSpace rgb(CROVColorSpace::adopt(NewROVBaseColorSpace(kROVFamilyRGB, false)));
    const float white[3] = {1, 1, 1};
    // An ordinary constant paint is enough, since the replaced row ignores which paint it is asked
    // about.
    const CROVPaint pattern(CROVPaint::adopt(NewROVConstantPaint(rgb, white)));
    patternContent = kiv_testing::newContainer("PatternContent", "ROVPortInterface");
    {
        ROVPatternParameters record;
        ReadROVPatternParameters(pattern, record);
        EXPECT_EQ(record.content.get(), patternContent);
        // One reference is the test's and one belongs to the record, which must add it itself
        // because the row did not. When the block closes the count returns to 1.
        EXPECT_EQ(kiv_testing::referenceCount(patternContent), 2);
        EXPECT_FALSE(record.tiling);
        EXPECT_EQ(record.step[0], 10.0f);
        EXPECT_EQ(record.matrix[5], 5.0);
    }
    EXPECT_EQ(kiv_testing::referenceCount(patternContent), 1);
    kiv_testing::releaseContainer(patternContent);
}

TEST_F(HostOperationsTest, HostErrorsOfTheOperationsAreRaised) {
    try {
        // The indexed family is refused as a base space, and the host's error handle comes back as
        // an exception instead of a null result.
        NewROVBaseColorSpace(kROVFamilyIndexed, false);
        ADD_FAILURE() << "an indexed base space raised nothing";
    } catch (const CKIVError& error) {
        EXPECT_STREQ(error.what(), "invalid argument");
    }
    const CROVColorSpace rgb(CROVColorSpace::adopt(NewROVBaseColorSpace(kROVFamilyRGB, false)));
    const KIVInt32 bounds[4] = {0, 0, 4, 4};
    try {
        NewROVImage(rgb, bounds, 12, 0);
        ADD_FAILURE() << "a depth no image has raised nothing";
    } catch (const CKIVError& error) {
        EXPECT_STREQ(error.what(), "invalid argument");
    }
}

TEST_F(HostOperationsTest, TheOptionKeysAreAtomsFromStartToStop) {
    EXPECT_STREQ(ROV_CCO_keys.text(4), "ROVCCOPromoteDeviceGrayToSeparationBlack");
    EXPECT_STREQ(ROV_CCO_keys.text(17), "ROVCCOInkList");
    EXPECT_STREQ(ROV_CCO_keys.text(0), "ROVCCODefaultGrayProfile");
    for (int slot = 0; slot < ROVColorConversionKeys::kKeyCount; ++slot)
        EXPECT_NE(ROV_CCO_keys.atom(slot), nullptr) << slot;
    // Taken while the client runs, as the reference point: stopping must give back exactly 21 atom
    // references, and a later start must bring the balance to the same figure.
    const KIVInt32 running = kivhost_testing::hostBalances().atomReferences;
    StopKIVClient();
    EXPECT_EQ(kivhost_testing::hostBalances().atomReferences, running - 21);
    // The slot is cleared along with the reference, so a key read after the stop is null and not a
    // released atom.
    EXPECT_EQ(ROV_CCO_keys.atom(4), nullptr);

    // Makes the seventh atom fail, partway through the start. The balance afterwards must equal
    // the stopped one, so atoms made before the failure have to be given back, and the failed
    // start must not prevent the next one from succeeding.
    KIVHost_Test_FailNth(KIVHostFailNewStringAtom, 7);
    EXPECT_EQ(StartKIVClient(acquire()), 0) << "a key the host cannot make fails the start";
    EXPECT_EQ(kivhost_testing::hostBalances().atomReferences, running - 21);
    start();
    EXPECT_EQ(kivhost_testing::hostBalances().atomReferences, running);
}

}  // namespace
