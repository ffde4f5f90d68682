// tsread FILE [--ipc] [--records [TID]]: opens a legacy document through the
// legacy file reader, in this process or in the reader server beside it, and
// prints what it serves (the format of tsdump::dumpReader).
#include "tsdump/ReaderDump.h"
#include "tsipcreader/TSIPCReader.h"
#include "tsreader/TSFileReader.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr int kRead = 0;
constexpr int kUsage = 2;
constexpr int kNotOpened = 1;

int usage() {
    std::fprintf(stderr, "usage: tsread FILE [--ipc] [--records [TID]]\n");
    return kUsage;
}

// The reader takes paths in the system code page, as the documents' own chain does.
std::string ansiPath(const wchar_t* path) {
    const int bytes = WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string ansi(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, path, -1, ansi.data(), bytes, nullptr, nullptr);
    ansi.pop_back();
    return ansi;
}

bool parseTID(const wchar_t* text, TID& tid) {
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(text, &end, 0);
    if (!*text || *end || value >= kNoTID) return false;
    tid = static_cast<TID>(value);
    return true;
}

ITSReader* openInServer(const std::string& path) {
    auto* proxy = new TSIPCReader();
    if (proxy->open_in_server(path) == kReaderOK) return proxy;
    proxy->Close();
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return usage();
    tsdump::DumpOptions options;
    bool inServer = false;
    for (int at = 2; at < argc; ++at) {
        if (std::wcscmp(argv[at], L"--ipc") == 0 && !inServer) {
            inServer = true;
        } else if (std::wcscmp(argv[at], L"--records") == 0 && !options.records) {
            options.records = true;
            TID tid = 0;
            if (at + 1 < argc && parseTID(argv[at + 1], tid)) {
                options.onlyTable = tid;
                ++at;
            }
        } else {
            return usage();
        }
    }
    const std::string path = ansiPath(argv[1]);
    ITSReader* reader = inServer ? openInServer(path) : GetTSFileReader(path.c_str());
    if (!reader) {
        std::fprintf(stderr, "tsread: %s is no legacy document that can be read (version word 0x%04X)\n",
                     path.c_str(), TSUtils::GetTSFileVersion(path));
        return kNotOpened;
    }
    const std::string text = tsdump::dumpReader(*reader, options);
    reader->Close();
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return kRead;
}
