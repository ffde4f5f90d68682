#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace server_testing {

// Sets the fault of the test servers started while it lives (see
// TestServerMain.cpp); `mark` is made when the fault strikes.
class TestServerFault {
public:
    TestServerFault(const std::string& fault, const std::filesystem::path& mark) : mark_(mark) {
        std::filesystem::remove(mark_);
        SetEnvironmentVariableA("TS_TEST_SERVER_FAULT", fault.c_str());
        SetEnvironmentVariableW(L"TS_TEST_SERVER_MARK", mark_.wstring().c_str());
    }
    ~TestServerFault() {
        SetEnvironmentVariableA("TS_TEST_SERVER_FAULT", nullptr);
        SetEnvironmentVariableA("TS_TEST_SERVER_MARK", nullptr);
    }
    TestServerFault(const TestServerFault&) = delete;
    TestServerFault& operator=(const TestServerFault&) = delete;

    bool struck() const { return std::filesystem::exists(mark_); }
    bool waitUntilStruck() const {
        for (int tries = 0; tries < 600 && !struck(); ++tries) Sleep(50);
        return struck();
    }

private:
    std::filesystem::path mark_;
};

}  // namespace server_testing
