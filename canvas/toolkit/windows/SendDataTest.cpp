/*
 * Checks the data a copy or drag hands to other programs, first in memory and then on the real
 * clipboard. Tests add text, file lists or named bytes to a send data object, then ask its data
 * object for each format and compare raw bytes. The clipboard tests go on to SetClipboard and read
 * back through the Win32 and OLE calls another program would use. They empty the system clipboard
 * before and after, so whatever the user had copied is lost.
 */
#include "canvas_windows/NamedClipboardFormats.h"
#include "canvas_windows/OS_DataObject.h"
#include "canvas_windows/OS_SendData.h"
#include "testing/DropTargetWindow.h"

#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace zelui::datatransfer;

// Copies unit by unit: the two character types are distinct to the compiler but both hold 16-bit
// units on Windows.
std::wstring wide(const std::u16string& text) { return {text.begin(), text.end()}; }

// The bytes the send data's object gives for a format, as a caller gets them.
std::string bytesFor(OS_SendData& send, CLIPFORMAT format) {
    FORMATETC request{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    // A missing format gives a marker text and not an empty string, so it cannot pass for an entry
    // without bytes.
    if (send.GetDataObject()->GetData(&request, &medium) != S_OK) return "<none>";
    const auto* data = static_cast<const char*>(GlobalLock(medium.hGlobal));
    // Takes the whole block as GlobalSize reports it, terminating zeros included, so the tests
    // compare sizes as well as contents.
    std::string bytes(data, data + GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    // The caller of GetData owns the medium and has to release it, which is why the bytes are
    // copied out first.
    ReleaseStgMedium(&medium);
    return bytes;
}

// Reads the paths but does not free the drop handle; that stays with the caller or the clipboard.
std::vector<std::wstring> filesOf(HDROP drop) {
    std::vector<std::wstring> files;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // With no buffer the call returns the length without the terminating zero. The second call
        // must be told one more, and its zero lands on the string's own terminator.
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
        DragQueryFileW(drop, i, path.data(), UINT(path.size() + 1));
        files.push_back(path);
    }
    return files;
}

// The count the data object has, read without changing it.
ULONG referencesOf(OS_DataObject* data) {
    // Release returns the count that is left, which after the extra AddRef is the count before the
    // call: 1 goes to 2 and back to 1.
    data->AddRef();
    return data->Release();
}

class SendData : public ::testing::Test {
protected:
    // Declared before the send data, so it is built first and destroyed last, and the data object
    // lives within the session.
    windows_testing::OleSession ole;
    std::unique_ptr<OS_SendData> send = CreateSendData();
};

TEST_F(SendData, NamedDataNeedsARegisteredName) {
    // The length is given because the bytes contain a zero, where a plain literal would be cut to
    // one byte.
    const std::string bytes("\x01\x00\x02", 3);
    EXPECT_FALSE(send->AddData(u"Dizidu never registered", bytes.data(), bytes.size()));
    EXPECT_FALSE(send->AddString(u"Dizidu never registered", u"text"));
    // A refused add must leave no half-made entry behind.
    EXPECT_EQ(send->GetDataObject()->EntryCount(), 0);
    EXPECT_EQ(RegisterNamedFormat(u""), 0u);

    const UINT data = RegisterNamedFormat(u"Dizidu test bytes");
    const UINT text = RegisterNamedFormat(u"Dizidu test string");
    ASSERT_NE(data, 0u);
    EXPECT_EQ(FindNamedFormat(u"Dizidu test bytes"), data);
    // Registering a name twice gives the same id, so callers need not look it up first.
    EXPECT_EQ(RegisterNamedFormat(u"Dizidu test bytes"), data);
    wchar_t name[64] = {};
    // Asks the system itself for the name, which shows the id is a real clipboard format and not a
    // private number.
    GetClipboardFormatNameW(data, name, 64);
    EXPECT_STREQ(name, L"Dizidu test bytes");

    EXPECT_TRUE(send->AddData(u"Dizidu test bytes", bytes.data(), bytes.size()));
    EXPECT_TRUE(send->AddString(u"Dizidu test string", u"ab"));
    EXPECT_EQ(bytesFor(*send, CLIPFORMAT(data)), bytes);
    // A null pointer with a size of 4 is refused, and the bytes stored earlier must survive the
    // failed call.
    EXPECT_FALSE(send->AddData(u"Dizidu test bytes", nullptr, 4));
    EXPECT_EQ(bytesFor(*send, CLIPFORMAT(data)), bytes);
    // Null with size 0 is accepted and replaces the entry. The check asks only that the old bytes
    // are gone, not how an empty entry reads.
    EXPECT_TRUE(send->AddData(u"Dizidu test bytes", nullptr, 0));
    EXPECT_NE(bytesFor(*send, CLIPFORMAT(data)), bytes);
    // Two characters and the terminating zero make three 16-bit units, so 6 bytes, low byte first.
    EXPECT_EQ(bytesFor(*send, CLIPFORMAT(text)), std::string("a\0b\0\0\0", 6));
}

TEST_F(SendData, FileListsAreOneDropFilesBlock) {
    ASSERT_TRUE(send->AddFileList({u"a"}, {u"bc"}));
    const std::string block = bytesFor(*send, CF_HDROP);
    // The 20-byte header is followed by six 16-bit units: "a" and its zero, "bc" and its zero, and
    // one more zero that ends the list. That is 20 + 12 = 32 bytes, with the first list's names
    // ahead of the second's.
    ASSERT_EQ(block.size(), 32u);
    DROPFILES header{};
    std::memcpy(&header, block.data(), sizeof header);
    EXPECT_EQ(header.pFiles, 20u);
    EXPECT_EQ(header.pt.x, 0);
    EXPECT_EQ(header.pt.y, 0);
    EXPECT_FALSE(header.fNC);
    EXPECT_TRUE(header.fWide);
    EXPECT_EQ(block.substr(20), std::string("a\0\0\0b\0c\0\0\0\0\0", 12));

    struct Case {
        std::vector<std::u16string> first, second;
    };
    // At 32003 characters the path is far beyond MAX_PATH, so a fixed buffer of that size anywhere
    // on the way would cut it.
    const std::u16string longPath = u"C:\\" + std::u16string(32000, u'p');
    const Case cases[] = {
        {{u"C:\\one.txt", u"C:\\two words.txt"}, {}},
        {{}, {u"D:\\only second"}},
        {{longPath}, {longPath + u"2", u"x"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<OS_SendData> files = CreateSendData();
        ASSERT_TRUE(files->AddFileList(c.first, c.second));
        FORMATETC request{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        ASSERT_EQ(files->GetDataObject()->GetData(&request, &medium), S_OK);
        std::vector<std::wstring> expected;
        for (const auto* list : {&c.first, &c.second})
            for (const auto& path : *list) expected.push_back(wide(path));
        // DragQueryFileW does the parsing here, so the block is checked against the system's own
        // reader and not only against the expected layout.
        EXPECT_EQ(filesOf(static_cast<HDROP>(medium.hGlobal)), expected) << expected.size();
        ReleaseStgMedium(&medium);
    }

    // An empty list still ends inside its block for a reader that skips one name.
    std::unique_ptr<OS_SendData> none = CreateSendData();
    ASSERT_TRUE(none->AddFileList({}, {}));
    EXPECT_EQ(bytesFor(*none, CF_HDROP).substr(20), std::string(4, '\0'));
}

TEST_F(SendData, UnicodeTextKeepsItsTerminatingZero) {
    ASSERT_TRUE(send->AddUnicodeText(u"h\u00e9"));
    EXPECT_EQ(bytesFor(*send, CF_UNICODETEXT), std::string("h\0\xe9\0\0\0", 6));
    ASSERT_TRUE(send->AddUnicodeText(u""));
    EXPECT_EQ(bytesFor(*send, CF_UNICODETEXT), std::string("\0\0", 2));
    // Adding the same format again replaces the entry, so two adds leave one.
    EXPECT_EQ(send->GetDataObject()->EntryCount(), 1);
}

TEST(DragEffects, MapBetweenTheToolkitsBitsAndTheSystems) {
    struct Case {
        int toolkit;
        DWORD system;
    };
    // A toolkit value may hold several bits: 13 is 1 + 4 + 8 and gives all three system effects,
    // while 2 and 16 have no counterpart and give none.
    const Case toSystem[] = {{0, DROPEFFECT_NONE},
                             {kDragEffectCopy, DROPEFFECT_COPY},
                             {kDragEffectMove, DROPEFFECT_MOVE},
                             {kDragEffectLink, DROPEFFECT_LINK},
                             {13, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK},
                             {2 | 16, DROPEFFECT_NONE}};
    for (const Case& c : toSystem) EXPECT_EQ(DropEffectsOf(c.toolkit), c.system) << c.toolkit;
    // In this direction one effect is chosen from a set: copy wins over link, and link over move.
    // Scrolling alone is no drop effect and maps to none.
    const Case fromSystem[] = {{kDragEffectNone, DROPEFFECT_NONE},
                               {kDragEffectCopy, DROPEFFECT_COPY | DROPEFFECT_LINK | DROPEFFECT_MOVE},
                               {kDragEffectLink, DROPEFFECT_LINK | DROPEFFECT_MOVE},
                               {kDragEffectMove, DROPEFFECT_MOVE},
                               {kDragEffectNone, DROPEFFECT_SCROLL}};
    for (const Case& c : fromSystem) EXPECT_EQ(DragEffectOf(c.system), c.toolkit) << c.system;
}

// The clipboard holds what was sent, read back the way another program reads it.
class Clipboard : public SendData {
protected:
    // Runs after the base fixture is built, and the destructor before it is torn down. Emptying
    // keeps one test's data from being read by the next; if another program has the clipboard
    // open, the step is skipped.
    Clipboard() {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    ~Clipboard() override {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }

    std::wstring ClipboardText() {
        std::wstring text = L"<none>";
        if (!OpenClipboard(nullptr)) return L"<closed>";
        if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
            // The block belongs to the clipboard: it is copied and unlocked before the clipboard
            // closes, and never freed here.
            text = static_cast<const wchar_t*>(GlobalLock(block));
            GlobalUnlock(block);
        }
        CloseClipboard();
        return text;
    }
    std::vector<std::wstring> ClipboardFiles() {
        std::vector<std::wstring> files;
        // A clipboard that cannot be opened looks the same as one without files, so a test
        // expecting files fails either way.
        if (!OpenClipboard(nullptr)) return files;
        if (HANDLE block = GetClipboardData(CF_HDROP)) files = filesOf(static_cast<HDROP>(block));
        CloseClipboard();
        return files;
    }
};

TEST_F(Clipboard, WhatWasAddedIsOnTheClipboardAfterTheSendDataIsGone) {
    const UINT named = RegisterNamedFormat(u"Dizidu clipboard bytes");
    ASSERT_TRUE(send->AddUnicodeText(u"copied text"));
    ASSERT_TRUE(send->AddFileList({u"C:\\a.txt"}, {u"C:\\folder\\b c.txt"}));
    ASSERT_TRUE(send->AddData(u"Dizidu clipboard bytes", "\x07\x08", 2));
    ASSERT_TRUE(send->SetClipboard());
    // The flush rendered every format and gave OLE's reference back.
    EXPECT_EQ(referencesOf(send->GetDataObject()), 1u);
    // From here on the test has no data object, so the reads below can only be served by what was
    // rendered onto the clipboard.
    send.reset();

    EXPECT_EQ(ClipboardText(), L"copied text");
    EXPECT_EQ(ClipboardFiles(), (std::vector<std::wstring>{L"C:\\a.txt", L"C:\\folder\\b c.txt"}));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE bytes = GetClipboardData(named);
    ASSERT_NE(bytes, nullptr);
    // Compares the two bytes that were sent and makes no claim about the size of the block.
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(bytes)), 2), "\x07\x08");
    GlobalUnlock(bytes);
    CloseClipboard();
}

TEST_F(Clipboard, OLEsReadOfTheClipboardGivesTheTextBack) {
    ASSERT_TRUE(send->AddUnicodeText(u"through OLE"));
    ASSERT_TRUE(send->SetClipboard());
    IDataObject* clipboard = nullptr;
    // OleGetClipboard hands over a reference, which the Release at the end gives back.
    ASSERT_EQ(OleGetClipboard(&clipboard), S_OK);
    FORMATETC request{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    ASSERT_EQ(clipboard->GetData(&request, &medium), S_OK);
    EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(medium.hGlobal)), L"through OLE");
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    clipboard->Release();
}

TEST_F(Clipboard, ANewCopyReplacesTheLastAndEachObjectGoesWithItsLastHolder) {
    for (const char16_t* text : {u"first", u"second", u"third"}) {
        std::unique_ptr<OS_SendData> copy = CreateSendData();
        ASSERT_TRUE(copy->AddUnicodeText(text));
        OS_DataObject* data = copy->GetDataObject();
        // Another holder keeps the object past the send data, as OLE may.
        data->AddRef();
        ASSERT_TRUE(copy->SetClipboard());
        copy.reset();
        FORMATETC request{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // The object must still answer although its send data is gone, kept alive by the reference
        // taken above.
        EXPECT_EQ(data->QueryGetData(&request), S_OK);
        // Zero means this was the last reference: neither the clipboard call nor the destroyed
        // send data left one behind.
        EXPECT_EQ(data->Release(), 0u);
        // The object has just been freed, so the text has to come from the clipboard's own copy,
        // and it must be this round's.
        EXPECT_EQ(ClipboardText(), std::wstring(text, text + std::char_traits<char16_t>::length(text)));
    }
}

}  // namespace
