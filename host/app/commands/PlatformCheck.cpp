// `brivane platform-check`: makes one real call into each platform service the
// system relies on and says which answered. The compound file it makes for the
// check lives in the temporary folder, so the current folder's rights play no part.
#include "CommandLine.h"
#include "CommandRegistry.h"

#include <objbase.h>
#include <windows.h>
// These headers need the Windows and COM types above them.
#include <objidl.h>
#include <gdiplus.h>
#include <msxml2.h>

#include <filesystem>
#include <ostream>

namespace brivane {
namespace {

// The class is the version 6 reader, so an older MSXML on the machine does not pass the check.
const CLSID kSaxXmlReader60 = {0x88d96a0c, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
const IID kISAXXMLReader = {0xa4f96ed0, 0xf829, 0x476e, {0x81, 0xc0, 0xcd, 0xc7, 0xbd, 0x2a, 0x08, 0x02}};

bool compoundFileWorks() {
    wchar_t folder[MAX_PATH + 1] = {}, file[MAX_PATH + 1] = {};
    // Given 0, GetTempFileNameW also creates an empty file under the name it picks, so each later
    // return has to delete it.
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"stg", 0, file)) return false;
    const std::wstring path = file;
    IStorage* storage = nullptr;
    // STGM_CREATE lets the storage replace that empty file; without it the call fails because the
    // name is taken.
    if (StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage) != S_OK) {
        DeleteFileW(path.c_str());
        return false;
    }
    // The storage holds the file exclusively, so it is released before the path is tested and
    // deleted.
    storage->Release();
    // A file of another kind gives S_FALSE, which is a success code, hence the comparison with
    // S_OK.
    const bool isStorage = StgIsStorageFile(path.c_str()) == S_OK;
    DeleteFileW(path.c_str());
    return isStorage;
}

bool gdiPlusWorks() {
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    Gdiplus::GpBitmap* bitmap = nullptr;
    // With no pixel buffer given, GDI+ allocates the 16 by 16 bitmap itself. The result is kept
    // rather than returned, as the clean-up still has to run.
    const bool drew = Gdiplus::DllExports::GdipCreateBitmapFromScan0(16, 16, 0, PixelFormat32bppARGB, nullptr,
                                                                     &bitmap) == Gdiplus::Ok;
    // GDI+ objects must be gone before GdiplusShutdown.
    if (bitmap) Gdiplus::DllExports::GdipDisposeImage(bitmap);
    Gdiplus::GdiplusShutdown(token);
    return drew;
}

bool saxReaderWorks() {
    // IUnknown is enough to hold the reader, since Release is the one method called on it.
    IUnknown* reader = nullptr;
    if (CoCreateInstance(kSaxXmlReader60, nullptr, CLSCTX_INPROC_SERVER, kISAXXMLReader,
                         reinterpret_cast<void**>(&reader)) != S_OK)
        return false;
    reader->Release();
    return true;
}

bool windowWorks() {
    // STATIC is a system class and needs no registration; without WS_VISIBLE the window never
    // shows.
    HWND window = CreateWindowExW(0, L"STATIC", L"check", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!window) return false;
    DestroyWindow(window);
    return true;
}

int checkPlatform(CommandContext& context) {
    if (!context.arguments.empty()) return usageError(context, "takes no arguments");
    // The SAX reader check needs COM on this thread, so this precedes the table.
    CoInitialize(nullptr);
    // The four checks run while this array is filled, in the order written, and a failed one does
    // not stop the next.
    const struct {
        const char* name;
        bool works;
    } checks[] = {
        {"OLE structured storage", compoundFileWorks()},
        {"GDI+", gdiPlusWorks()},
        {"MSXML 6 SAX reader", saxReaderWorks()},
        {"Win32 windows", windowWorks()},
    };
    CoUninitialize();
    int failures = 0;
    for (const auto& check : checks) {
        context.out << "  " << check.name << ": " << (check.works ? "available" : "NOT available") << "\n";
        failures += !check.works;
    }
    if (failures) context.err << "brivane platform-check: " << failures << " of the services did not answer\n";
    return failures ? kFailed : kDone;
}

const RegisterCommand registration(
    {.name = "platform-check",
     .usage = "",
     .inDemo = true,
     .run = checkPlatform,
     .summary = "call each platform service the system relies on once and say which answered",
     .details = "OLE structured storage (a compound file in the temporary folder), GDI+, the MSXML 6 SAX\n"
                "reader and Win32 windows. It writes nothing that outlives it."});

}  // namespace
}  // namespace brivane
