/*
 * Tests the OLE data object and the drop source through their COM methods: data put in with
 * AddGlobal or SetData must come out of GetData and show in the format list, and a refusal must
 * give its fixed code. The helpers carry text into and out of global blocks and streams, and the
 * DataObjects fixture gives each test a fresh object inside an OLE session. The last test makes
 * random calls in rounds, checks the answers and watches the process's memory and GDI objects for
 * growth.
 */
#include "canvas_windows/OS_DataObject.h"
#include "canvas_windows/OS_DropSource.h"
#include "support/TestDepth.h"
#include "testing/DropTargetWindow.h"
#include "testing/ProcessUsage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using zelui::datatransfer::OS_DataObject;
using zelui::datatransfer::OS_DropSource;

HGLOBAL blockOf(const std::string& bytes, UINT flags = GMEM_FIXED) {
    HGLOBAL block = GlobalAlloc(flags, bytes.size());
    // An empty text skips the lock: a movable block of size zero is made discarded, and GlobalLock
    // gives null for it.
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

std::string bytesOf(HGLOBAL block) {
    // The length comes from the block and not from a terminating zero, so the tests compare the
    // whole contents.
    const SIZE_T size = GlobalSize(block);
    const auto* data = static_cast<const char*>(GlobalLock(block));
    std::string bytes(data, data + size);
    GlobalUnlock(block);
    return bytes;
}

std::string bytesOf(IStream* stream) {
    std::string bytes;
    char buffer[256];
    ULONG read = 0;
    LARGE_INTEGER start{};
    // A stream's position is wherever its last user left it, so reading starts with a seek to the
    // beginning.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0) bytes.append(buffer, read);
    return bytes;
}

// An lindex of -1 asks for the whole of the data, and a null ptd means no particular target
// device.
FORMATETC formatOf(CLIPFORMAT format, DWORD tymed = TYMED_HGLOBAL, DWORD aspect = DVASPECT_CONTENT) {
    return {format, nullptr, aspect, -1, tymed};
}

// An owner a medium hands its release to, so a test sees when the medium goes.
class CountingOwner : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++count; }
    // Reaching zero destroys nothing, so an owner can live on the stack and its count can be read
    // after the medium has gone. The count starts at 1 for the test's own reference.
    STDMETHODIMP_(ULONG) Release() override { return --count; }
    ULONG count = 1;
};

class DataObjects : public ::testing::Test {
protected:
    ~DataObjects() override { data->Release(); }

    // The bytes GetData gives for the format as a block; empty when it refuses.
    std::string Read(CLIPFORMAT format, DWORD aspect = DVASPECT_CONTENT) {
        FORMATETC request = formatOf(format, TYMED_HGLOBAL, aspect);
        STGMEDIUM medium{};
        // A refusal and an empty block both read as an empty string; a test that must tell them
        // apart has to look at the result code itself.
        if (data->GetData(&request, &medium) != S_OK) return {};
        EXPECT_EQ(medium.tymed, DWORD(TYMED_HGLOBAL));
        std::string bytes = bytesOf(medium.hGlobal);
        ReleaseStgMedium(&medium);
        return bytes;
    }

    // Declared before the data object, so the session is open when the object is made. The
    // destructor's body releases the object before the members, and with them the session, are
    // destroyed.
    windows_testing::OleSession ole;
    OS_DataObject* data = new OS_DataObject;
};

TEST_F(DataObjects, AddingAFormatAgainReplacesItAndEntriesGrowWithoutLosingAny) {
    for (int i = 0; i < 25; ++i)
        data->AddGlobal(CLIPFORMAT(0xC100 + i), blockOf("entry " + std::to_string(i)));
    // 0xC107 is already taken, so the count must stay at 25 and only entry 7 may read differently
    // afterwards.
    data->AddGlobal(CLIPFORMAT(0xC100 + 7), blockOf("again"));
    EXPECT_EQ(data->EntryCount(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(Read(CLIPFORMAT(0xC100 + i)), i == 7 ? "again" : "entry " + std::to_string(i)) << i;
}

TEST_F(DataObjects, AFormatIsFoundByNumberAspectAndASharedMediumType) {
    data->AddGlobal(CF_UNICODETEXT, blockOf("text"));
    struct Case {
        CLIPFORMAT format;
        DWORD aspect, tymed;
        HRESULT expected;
    };
    // The stored entry is a block. The tymed of a request is a mask, so HGLOBAL with ISTREAM and
    // GDI still shares one bit with the entry and is met, while ISTREAM alone shares none.
    // TYMED_NULL is zero and can share a bit with nothing. A different aspect or format number
    // refuses the request even when the medium fits.
    const Case cases[] = {
        {CF_UNICODETEXT, DVASPECT_CONTENT, TYMED_HGLOBAL, S_OK},
        {CF_UNICODETEXT, DVASPECT_CONTENT, TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_GDI, S_OK},
        {CF_UNICODETEXT, DVASPECT_CONTENT, TYMED_ISTREAM, DV_E_FORMATETC},
        {CF_UNICODETEXT, DVASPECT_CONTENT, TYMED_NULL, DV_E_FORMATETC},
        {CF_UNICODETEXT, DVASPECT_ICON, TYMED_HGLOBAL, DV_E_FORMATETC},
        {CF_TEXT, DVASPECT_CONTENT, TYMED_HGLOBAL, DV_E_FORMATETC},
    };
    for (const Case& c : cases) {
        FORMATETC request = formatOf(c.format, c.tymed, c.aspect);
        EXPECT_EQ(data->QueryGetData(&request), c.expected) << c.format << " " << c.aspect << " " << c.tymed;
        STGMEDIUM medium{};
        // GetData must give the same answer as QueryGetData, since callers ask the one to learn
        // what the other will do.
        const HRESULT got = data->GetData(&request, &medium);
        EXPECT_EQ(got, c.expected) << c.format << " " << c.aspect << " " << c.tymed;
        if (got == S_OK) ReleaseStgMedium(&medium);
    }
}

TEST_F(DataObjects, GetDataHandsOutCopiesAsABlockOrAStream) {
    // The format offers a stream as well, although the medium handed in is a block; that is what
    // lets the stream request below succeed.
    FORMATETC both = formatOf(0xC200, TYMED_HGLOBAL | TYMED_ISTREAM);
    STGMEDIUM given{};
    given.tymed = TYMED_HGLOBAL;
    given.hGlobal = blockOf("streamable");
    // TRUE passes the block to the object, so the test does not free it.
    ASSERT_EQ(data->SetData(&both, &given, TRUE), S_OK);

    FORMATETC asStream = formatOf(0xC200, TYMED_ISTREAM);
    STGMEDIUM stream{};
    ASSERT_EQ(data->GetData(&asStream, &stream), S_OK);
    EXPECT_EQ(stream.tymed, DWORD(TYMED_ISTREAM));
    // A null pUnkForRelease means that ReleaseStgMedium releases the stream itself and no other
    // owner has to be told.
    EXPECT_EQ(stream.pUnkForRelease, nullptr);
    EXPECT_EQ(bytesOf(stream.pstm), "streamable");
    ReleaseStgMedium(&stream);

    FORMATETC asBlock = formatOf(0xC200, TYMED_HGLOBAL);
    STGMEDIUM block{};
    ASSERT_EQ(data->GetData(&asBlock, &block), S_OK);
    // The copy is the caller's: writing it leaves the object's data alone.
    std::memset(GlobalLock(block.hGlobal), 'x', 4);
    GlobalUnlock(block.hGlobal);
    ReleaseStgMedium(&block);
    EXPECT_EQ(Read(0xC200), "streamable");
}

TEST_F(DataObjects, SetDataStoresOnlyWhatItMayKeepAndReleasesIt) {
    CountingOwner owner;
    HGLOBAL callersBlock = blockOf("kept");
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = callersBlock;
    // With an owner set, ReleaseStgMedium does not free a global block but calls the owner's
    // Release. The block therefore stays the test's, which frees it at the end.
    medium.pUnkForRelease = &owner;
    FORMATETC format = formatOf(0xC300);

    // Without release the medium stays the caller's, and nothing is kept.
    EXPECT_EQ(data->SetData(&format, &medium, FALSE), E_NOTIMPL);
    EXPECT_EQ(data->EntryCount(), 0);
    EXPECT_EQ(owner.count, 1u);

    // This is the reference SetData takes over: the count goes from 1 to 2 here and must be back
    // at 1 after the call, which shows that the medium is released within SetData and not when the
    // object goes.
    owner.AddRef();
    EXPECT_EQ(data->SetData(&format, &medium, TRUE), S_OK);
    EXPECT_EQ(owner.count, 1u);
    EXPECT_EQ(Read(0xC300), "kept");

    // A stream is no block to copy.
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    STGMEDIUM streamMedium{};
    streamMedium.tymed = TYMED_ISTREAM;
    streamMedium.pstm = stream;
    FORMATETC streamFormat = formatOf(0xC301, TYMED_ISTREAM);
    EXPECT_EQ(data->SetData(&streamFormat, &streamMedium, TRUE), DV_E_TYMED);
    STGMEDIUM noBlock{};
    noBlock.tymed = TYMED_HGLOBAL;
    // The format is that of the stored entry, so this also shows that a refused call leaves the
    // old data in place.
    EXPECT_EQ(data->SetData(&format, &noBlock, TRUE), E_INVALIDARG);
    EXPECT_EQ(data->EntryCount(), 1);
    EXPECT_EQ(Read(0xC300), "kept");
    // A refused medium stays the caller's even though release was asked for, so the stream is
    // still the test's to release.
    stream->Release();
    GlobalFree(callersBlock);
}

TEST_F(DataObjects, ATargetDeviceIsCopiedSoTheCallerKeepsItsOwn) {
    // The device is eight bytes longer than its struct. Its length is given by tdSize, so a copy
    // by sizeof alone would be short.
    auto* device = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(sizeof(DVTARGETDEVICE) + 8));
    std::memset(device, 0, sizeof(DVTARGETDEVICE) + 8);
    device->tdSize = sizeof(DVTARGETDEVICE) + 8;
    FORMATETC format = formatOf(0xC400);
    format.ptd = device;
    for (const char* bytes : {"first", "second"}) {
        STGMEDIUM medium{};
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = blockOf(bytes);
        ASSERT_EQ(data->SetData(&format, &medium, TRUE), S_OK);
    }
    // Freed before the object is read again: an object that had kept the caller's pointer would
    // now look at freed memory, and one that had freed it would make this a second free.
    CoTaskMemFree(device);
    // Two calls with the same format and device make one entry, and the second text replaces the
    // first.
    EXPECT_EQ(data->EntryCount(), 1);
    EXPECT_EQ(Read(0xC400), "second");
    // The list hands out no device of ours for a caller to free.
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    FORMATETC listed{};
    ASSERT_EQ(formats->Next(1, &listed, nullptr), S_OK);
    EXPECT_EQ(listed.ptd, nullptr);
    formats->Release();
}

TEST_F(DataObjects, TheFormatListIsForGettingOnly) {
    const CLIPFORMAT offered[] = {CF_UNICODETEXT, CF_HDROP, 0xC500};
    for (CLIPFORMAT format : offered) data->AddGlobal(format, blockOf("x"));
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    std::vector<CLIPFORMAT> listed;
    FORMATETC format{};
    // The count of fetched items may be null because only one item is asked for at a time.
    while (formats->Next(1, &format, nullptr) == S_OK) {
        listed.push_back(format.cfFormat);
        EXPECT_EQ(format.tymed, DWORD(TYMED_HGLOBAL));
        EXPECT_EQ(format.lindex, -1);
    }
    // The caller's one release ends the list: a reference left over keeps it for good.
    EXPECT_EQ(formats->Release(), 0u);
    // The list keeps the order in which the formats were added.
    EXPECT_EQ(listed, std::vector<CLIPFORMAT>(std::begin(offered), std::end(offered)));
    // A junk value, so the null check below proves that the refusing call clears the pointer.
    formats = reinterpret_cast<IEnumFORMATETC*>(1);
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(formats, nullptr);
}

TEST_F(DataObjects, WhatTheObjectDoesNotOfferAnswersItsFixedCodes) {
    FORMATETC format = formatOf(CF_UNICODETEXT);
    STGMEDIUM medium{};
    EXPECT_EQ(data->GetDataHere(&format, &medium), DV_E_FORMATETC);
    FORMATETC canonical{};
    // Set to junk for the same reason: the method must clear the device even though it answers
    // E_NOTIMPL.
    canonical.ptd = reinterpret_cast<DVTARGETDEVICE*>(1);
    EXPECT_EQ(data->GetCanonicalFormatEtc(&format, &canonical), E_NOTIMPL);
    EXPECT_EQ(canonical.ptd, nullptr);
    DWORD connection = 0;
    EXPECT_EQ(data->DAdvise(&format, 0, nullptr, &connection), HRESULT(0x80040003));
    EXPECT_EQ(data->DUnadvise(1), OLE_E_ADVISENOTSUPPORTED);
    IEnumSTATDATA* advises = nullptr;
    EXPECT_EQ(data->EnumDAdvise(&advises), OLE_E_ADVISENOTSUPPORTED);

    void* object = nullptr;
    EXPECT_EQ(data->QueryInterface(IID_IDropSource, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // Both interfaces must lead to the same pointer, as COM tells objects apart by it. Each
    // successful query adds a reference, and giving it back leaves the fixture's 1.
    for (REFIID iid : {IID_IDataObject, IID_IUnknown}) {
        ASSERT_EQ(data->QueryInterface(iid, &object), S_OK);
        EXPECT_EQ(object, static_cast<IDataObject*>(data));
        EXPECT_EQ(data->Release(), 1u);
    }
}

TEST(DropSources, TheButtonKeepsTheDragGoingAndEscapeCancelsIt) {
    OS_DropSource source;
    struct Case {
        BOOL escape;
        DWORD keys;
        HRESULT expected;
    };
    // Escape outranks the buttons: it cancels whether or not the left button is held. Without
    // Escape only MK_LBUTTON keeps the drag going, so Shift and Ctrl change nothing, and the right
    // button alone counts as a drop.
    const Case cases[] = {
        {FALSE, MK_LBUTTON, S_OK},
        {FALSE, MK_LBUTTON | MK_SHIFT | MK_CONTROL, S_OK},
        {FALSE, 0, DRAGDROP_S_DROP},
        {FALSE, MK_RBUTTON, DRAGDROP_S_DROP},
        {TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {TRUE, 0, DRAGDROP_S_CANCEL},
    };
    for (const Case& c : cases) EXPECT_EQ(source.QueryContinueDrag(c.escape, c.keys), c.expected) << c.keys;
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), S_OK);
    void* object = nullptr;
    EXPECT_EQ(source.QueryInterface(IID_IDataObject, &object), E_NOINTERFACE);
    ASSERT_EQ(source.QueryInterface(IID_IDropSource, &object), S_OK);
    // Back at the starting count of 1. The source lives on the stack, so the test goes no further
    // down.
    EXPECT_EQ(source.Release(), 1u);
}

// One round of random formats and media through every method of a fresh object.
void randomRound(std::mt19937& random) {
    OS_DataObject* data = new OS_DataObject;
    const CLIPFORMAT formats[] = {CF_TEXT, CF_BITMAP, CF_METAFILEPICT, CF_UNICODETEXT, CF_HDROP, 0xC600, 0};
    const DWORD tymeds[] = {TYMED_NULL,     TYMED_HGLOBAL, TYMED_FILE,   TYMED_ISTREAM,
                            TYMED_ISTORAGE, TYMED_GDI,     TYMED_MFPICT, TYMED_ENHMF};
    const auto pick = [&](int count) { return int(random() % unsigned(count)); };
    const auto randomFormat = [&](DVTARGETDEVICE* device) {
        // The aspect is one bit, 1, 2, 4 or 8, and lindex runs from -1 to 1, so many requests
        // match nothing on purpose.
        FORMATETC format{formats[pick(7)], nullptr, DWORD(1) << pick(4), pick(3) - 1, 0};
        // Zero to three picks are joined, so the mask may be empty, and a type picked twice counts
        // once.
        for (int bits = pick(4); bits > 0; --bits) format.tymed |= tymeds[pick(8)];
        if (pick(4) == 0) format.ptd = device;
        return format;
    };
    // The round owns this device and lends it to about a quarter of the formats, so the object
    // must copy it and not free it.
    auto* device = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(sizeof(DVTARGETDEVICE)));
    std::memset(device, 0, sizeof(DVTARGETDEVICE));
    device->tdSize = sizeof(DVTARGETDEVICE);
    for (int call = 0; call < 40; ++call) {
        FORMATETC format = randomFormat(device);
        STGMEDIUM medium{};
        switch (pick(7)) {
        case 0: {
            medium.tymed = TYMED_HGLOBAL;
            // The size is 0, 20000 or 40000 bytes; the empty one is a discarded block, which
            // SetData must also accept.
            medium.hGlobal = blockOf(std::string(std::size_t(pick(3)) * 20000, 'b'), GMEM_MOVEABLE);
            const BOOL release = pick(2);
            const HRESULT got = data->SetData(&format, &medium, release);
            EXPECT_TRUE(got == (release ? S_OK : E_NOTIMPL)) << std::hex << got;
            // Without release the object took nothing, so the block is freed here; with release it
            // is the object's.
            if (!release) ReleaseStgMedium(&medium);
            break;
        }
        case 1: {
            // Only a stream, and half of the blocks, get a real handle. The others go in null,
            // which must lead to a refusal and not a crash.
            medium.tymed = tymeds[pick(8)];
            if (medium.tymed == TYMED_ISTREAM) CreateStreamOnHGlobal(nullptr, TRUE, &medium.pstm);
            if (medium.tymed == TYMED_HGLOBAL && pick(2)) medium.hGlobal = GlobalAlloc(GMEM_FIXED, 0);
            const HRESULT got = data->SetData(&format, &medium, TRUE);
            EXPECT_TRUE(got == S_OK || got == DV_E_TYMED || got == E_INVALIDARG) << std::hex << got;
            if (got != S_OK) ReleaseStgMedium(&medium);
            break;
        }
        case 2: {
            const HRESULT got = data->GetData(&format, &medium);
            EXPECT_TRUE(got == S_OK || got == DV_E_FORMATETC) << std::hex << got;
            if (got == S_OK) ReleaseStgMedium(&medium);
            break;
        }
        case 3: {
            const HRESULT got = data->QueryGetData(&format);
            EXPECT_TRUE(got == S_OK || got == DV_E_FORMATETC) << std::hex << got;
            EXPECT_EQ(data->GetDataHere(&format, &medium), DV_E_FORMATETC);
            FORMATETC canonical{};
            EXPECT_EQ(data->GetCanonicalFormatEtc(&format, &canonical), E_NOTIMPL);
            break;
        }
        case 4: {
            IEnumFORMATETC* listed = nullptr;
            // The direction is 0, 1 or 2. DATADIR_GET is 1, so both the other real direction and a
            // meaningless 0 must be refused.
            const DWORD direction = DWORD(pick(3));
            const HRESULT got = data->EnumFormatEtc(direction, &listed);
            EXPECT_EQ(got, direction == DATADIR_GET ? S_OK : E_NOTIMPL);
            FORMATETC item{};
            while (listed && listed->Next(1, &item, nullptr) == S_OK) CoTaskMemFree(item.ptd);
            if (listed) {
                EXPECT_EQ(listed->Release(), 0u);
            }
            break;
        }
        case 5: {
            DWORD connection = 0;
            EXPECT_EQ(data->DAdvise(&format, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
            break;
        }
        default:
            // AddGlobal takes the block over, so nothing is freed here; the size is 0 or 30000
            // bytes.
            data->AddGlobal(format.cfFormat, blockOf(std::string(std::size_t(pick(2)) * 30000, 'g')));
        }
    }
    CoTaskMemFree(device);
    // A result of zero shows that no call in the round left a reference on the object.
    EXPECT_EQ(data->Release(), 0u);
}

TEST(DataObjectsUnderRandomInput, AnswerOnlyTheirCodesAndKeepNoMemory) {
    windows_testing::OleSession ole;
    // A fixed seed repeats the same sequence of calls, so a failure can be reproduced.
    std::mt19937 random(82);
    // Warm-up rounds come before the first measurement, so memory that the heap and OLE take once
    // and keep is not counted as growth.
    for (int round = 0; round < 20; ++round) randomRound(random);
    const std::size_t before = windows_testing::privateBytes();
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const int kRounds = testing_support::testDepth(200, 2000);
    for (int round = 0; round < kRounds; ++round) randomRound(random);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);
    // A block kept per round would be several megabytes by now.
    EXPECT_LT(windows_testing::privateBytes(), before + 4 * 1024 * 1024);
}

}  // namespace
