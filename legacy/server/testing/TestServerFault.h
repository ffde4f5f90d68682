#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace server_testing {

// Sets the fault of the test servers started while it lives (see
// TestServerMain.cpp); `mark` is made when the fault strikes. A fault that
// waits for the test goes on at release(), or when this object goes.
class TestServerFault {
public:
    TestServerFault(const std::string& fault, const std::filesystem::path& mark)
        : mark_(mark), release_(CreateEventA(nullptr, TRUE, FALSE, releaseName().c_str())) {
        std::filesystem::remove(mark_);
        ResetEvent(release_);
        SetEnvironmentVariableA("TS_TEST_SERVER_FAULT", fault.c_str());
        SetEnvironmentVariableW(L"TS_TEST_SERVER_MARK", mark_.wstring().c_str());
        SetEnvironmentVariableA("TS_TEST_SERVER_RELEASE", releaseName().c_str());
    }
    ~TestServerFault() {
        release();
        CloseHandle(release_);
        SetEnvironmentVariableA("TS_TEST_SERVER_FAULT", nullptr);
        SetEnvironmentVariableA("TS_TEST_SERVER_MARK", nullptr);
        SetEnvironmentVariableA("TS_TEST_SERVER_RELEASE", nullptr);
    }
    TestServerFault(const TestServerFault&) = delete;
    TestServerFault& operator=(const TestServerFault&) = delete;

    bool struck() const { return std::filesystem::exists(mark_); }
    bool waitUntilStruck() const {
        for (int tries = 0; tries < 600 && !struck(); ++tries) Sleep(50);
        return struck();
    }

    void release() const { SetEvent(release_); }

private:
    static std::string releaseName() {
        return "ts-test-server-release-" + std::to_string(GetCurrentProcessId());
    }

    std::filesystem::path mark_;
    HANDLE release_;
};

}  // namespace server_testing
