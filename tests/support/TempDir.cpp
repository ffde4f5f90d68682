/*
 * Makes a scratch folder whose name joins the hint, the process id and a per-process counter, such
 * as test-1234-0, so objects alive together never share one.
 */
#include "support/TempDir.h"

#include <windows.h>

#include <atomic>

namespace testing_support {

TempDir::TempDir(const std::wstring& hint) {
    static std::atomic<unsigned> counter{0};
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    path_ = std::filesystem::path(base) /
            (hint + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++));
    // A reused process id can meet a folder left by an earlier run.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
