// tsread FILE [--ipc | --recovery] [--records [TID]]: opens a legacy document
// through the legacy file reader, in this process or in the reader server
// beside it, or through the recovery reader the reader module reads with, and
// prints what it serves (the format of tsdump::dumpReader).
#include "tsdump/ReaderDump.h"
#include "tsipcreader/TSIPCReader.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/ReaderSelection.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidatorRegistry.h"
#include "tsrecovery/TableClassTraits.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRead = 0;
constexpr int kUsage = 2;
constexpr int kNotOpened = 1;

int usage() {
    std::fprintf(stderr, "usage: tsread FILE [--ipc | --recovery] [--records [TID]]\n");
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

// Keeps every record it is shown: the validation pass then reads every table
// record by record and cuts it at its first unreadable record. Classes that
// have a validator of their own keep it.
class ReadabilityCheck : public TSValidator {
public:
    int ValidateRecord(TID, RIX, uint8_t*, bool&) override { return 0; }
};

ITSReader* openForRecovery(const std::string& path) {
    std::vector<std::unique_ptr<TSValidatorRegistration>> checks;
    for (int tableClass = kFirstTableClass; tableClass < kLastTableClass; ++tableClass)
        checks.push_back(std::make_unique<TSValidatorRegistration>(
            static_cast<uint8_t>(tableClass), [] { return std::make_unique<ReadabilityCheck>(); }));
    return select_ts_reader(path.c_str(), 0);
}

// What the recovery reader changed of the document.
std::string recoveryLines(ITSReader& reader) {
    const auto* recovery = dynamic_cast<TSRecoveryReader*>(&reader);
    if (!recovery) return {};
    std::string lines =
        std::string("reader ") + (is_reader_out_of_process(&reader) ? "server" : "in-process") + "\n";
    for (const auto& [tid, cut] : recovery->store().cuts())
        lines += "cut " + std::to_string(tid) + " count " + std::to_string(cut.kept) + " of " +
                 std::to_string(cut.reported) + "\n";
    for (const TID tid : recovery->syntheticTables()) {
        TableInfo info;
        if (recovery->store().info(tid)) info = *recovery->store().info(tid);
        lines += "synthetic " + std::to_string(tid) + " class " + std::to_string(info.tableClass) + "\n";
    }
    for (const auto& [tid, ranges] : recovery->store().patches())
        for (const auto& range : ranges)
            lines += "patched " + std::to_string(tid) + " rix " + std::to_string(range.first) + " to " +
                     std::to_string(range.last) + "\n";
    return lines;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return usage();
    tsdump::DumpOptions options;
    bool inServer = false;
    bool recovering = false;
    for (int at = 2; at < argc; ++at) {
        if (std::wcscmp(argv[at], L"--ipc") == 0 && !inServer && !recovering) {
            inServer = true;
        } else if (std::wcscmp(argv[at], L"--recovery") == 0 && !inServer && !recovering) {
            recovering = true;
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
    ITSReader* reader = recovering ? openForRecovery(path)
                        : inServer ? openInServer(path)
                                   : GetTSFileReader(path.c_str());
    if (!reader) {
        std::fprintf(stderr, "tsread: %s is no legacy document that can be read (version word 0x%04X)\n",
                     path.c_str(), TSUtils::GetTSFileVersion(path));
        return kNotOpened;
    }
    const std::string text = tsdump::dumpReader(*reader, options) + recoveryLines(*reader);
    reader->Close();
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return kRead;
}
