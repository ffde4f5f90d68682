/*
 * Checks the registry import that happens while the library loads. Since loading is the trigger,
 * runHostWith builds a folder with the library, a probe program and a registry text, then runs the
 * probe as a separate process and waits for it. Values that must exist beforehand are therefore
 * written before that call, and results are read back from HKEY_CURRENT_USER afterwards. The
 * fixture keeps the work under one key and removes it before and after a test.
 */
#include "brkvm/BRKVM32CJK.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The process id keeps test programs running at the same time out of each other's keys.
std::string testKey() { return "Software\\BrivaneVmTest\\" + std::to_string(GetCurrentProcessId()); }

fs::path folderOfTests() {
    wchar_t path[MAX_PATH];
    // A null module means the running test program, so the library and the probe are expected in
    // the folder beside it.
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// Puts the probe program beside a registry text file under the name Host.exe
// and runs it; loading the library imports the file.
void runHostWith(const fs::path& folder, const std::string& registryText) {
    // The copies in the temporary folder let the loader find the library and its runtime beside
    // Host.exe. Overwriting is allowed because a test may run the host twice in one folder.
    for (const wchar_t* dll : {L"BRKVM32CJK.dll", L"libgcc_s_dw2-1.dll", L"libwinpthread-1.dll"}) {
        fs::copy_file(folderOfTests() / dll, folder / dll, fs::copy_options::overwrite_existing);
    }
    fs::copy_file(folderOfTests() / L"vm_registry_probe.exe", folder / L"Host.exe",
                  fs::copy_options::overwrite_existing);
    testing_support::writeFileBytes(folder / L"Hostreg.txt", registryText);

    // The quotes keep a folder with spaces in one piece. The string is a local, writable one
    // because CreateProcessW may change the command line buffer.
    std::wstring commandLine = L"\"" + (folder / L"Host.exe").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // A failed ASSERT here leaves only this function; the calling test goes on to its own checks.
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               folder.c_str(), &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 120000), WAIT_OBJECT_0);
    // Starting at 1 means that an exit code that could not be read does not pass for success.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);
}

// A null name reads the key's default value. A missing value, one of another type or one too long
// for the buffer gives "<missing>".
std::string textValue(const std::string& key, const char* name) {
    char value[600] = {};
    DWORD size = sizeof(value);
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return "<missing>";
    }
    return value;
}

bool hasKey(const std::string& key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

class RegistryImport : public ::testing::Test {
protected:
    // Clears what an interrupted run with the same process id may have left, since values already
    // present change what an import does.
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str()); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str()); }

    const std::string key = testKey();
};

TEST_F(RegistryImport, ValuesBesideTheHostProgramAreImported) {
    testing_support::TempDir folder(L"vm-regimport");
    HKEY existing = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &existing, nullptr),
              ERROR_SUCCESS);
    // The sizes count the terminating zero: "user's own" has 10 characters and is stored as 11
    // bytes.
    RegSetValueExA(existing, "Kept", 0, REG_SZ, reinterpret_cast<const BYTE*>("user's own"), 11);
    RegSetValueExA(existing, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>("stale"), 6);
    const DWORD oldNumber = 5;
    RegSetValueExA(existing, "OldNumber", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&oldNumber), 4);
    // These three values are in place before the host runs, so the import meets them as existing
    // ones.
    RegCloseKey(existing);

    // The sections cover values that are new, values that already exist, an unknown root key, and
    // a line with no closing quote. The section after each bad one shows that reading goes on.
    const std::string registryText = "REGEDIT4\r\n"
                                     "\r\n"
                                     "[HKEY_CURRENT_USER\\" +
                                     key +
                                     "]\r\n"
                                     "\"Text\"=\"say \\\"hi\\\" in C:\\\\dir\"\r\n"
                                     "\"Folder\"=\"TessarineDir\\\\Plugins\"\r\n"
                                     "\"Windows\"=\"WindowsDir\\\\Fonts\"\r\n"
                                     "\"Number\"=dword:42\r\n"
                                     "\"OldNumber\"=dword:7\r\n"
                                     "\"Kept\"=\"from the file\"\r\n"
                                     "@=\"the default\"\r\n"
                                     "\r\n"
                                     "[HKEY_NOWHERE\\" +
                                     key +
                                     "\\Lost]\r\n"
                                     "\"Lost\"=\"x\"\r\n"
                                     "\r\n"
                                     "[HKEY_CURRENT_USER\\" +
                                     key +
                                     "\\Sub]\r\n"
                                     "\"First\"=\"one\"\r\n"
                                     "\"Broken\r\n"
                                     "\"After\"=\"not read\"\r\n"
                                     "[HKEY_CURRENT_USER\\" +
                                     key +
                                     "\\Next]\r\n"
                                     "\"Value\"=\"two\"\r\n";
    runHostWith(folder.path(), registryText);

    EXPECT_EQ(textValue(key, "Text"), "say \"hi\" in C:\\dir");
    const std::string folderText = textValue(key, "Folder");
    // Case is ignored because the substituted folder may be spelled in another case than the path
    // held by TempDir.
    EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, folderText.c_str(), -1,
                             (folder.path().string() + "\\Plugins").c_str(), -1),
              CSTR_EQUAL)
        << folderText << " (a substituted folder replaces what was there)";
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    EXPECT_EQ(textValue(key, "Windows"), std::string(windows) + "\\Fonts");
    EXPECT_EQ(textValue(key, "Kept"), "user's own") << "existing values stay";
    EXPECT_EQ(textValue(key, nullptr), "the default");
    DWORD number = 0;
    DWORD size = sizeof(number);
    EXPECT_EQ(
        RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "Number", RRF_RT_REG_DWORD, nullptr, &number, &size),
        ERROR_SUCCESS);
    // A dword of 42 would be 66 if it were read as hexadecimal, as registry files normally are.
    EXPECT_EQ(number, 42u) << "numbers are read as decimals";
    RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "OldNumber", RRF_RT_REG_DWORD, nullptr, &number, &size);
    // number still holds 42 from the read before, so a failed read would also show up as a
    // mismatch.
    EXPECT_EQ(number, 5u);

    EXPECT_FALSE(hasKey(key + "\\Lost"));
    // "First" stands before the broken line and is kept, "After" is skipped, and reading resumes
    // at the next bracketed key.
    EXPECT_EQ(textValue(key + "\\Sub", "First"), "one");
    EXPECT_EQ(textValue(key + "\\Sub", "After"), "<missing>") << "a bad value line ends the key";
    EXPECT_EQ(textValue(key + "\\Next", "Value"), "two");
}

TEST_F(RegistryImport, FileWithoutTheHeaderImportsNothing) {
    testing_support::TempDir folder(L"vm-regbad");
    // SetUp removed the key, so finding it afterwards would mean that the import wrote something.
    // The second text differs from a good header only by the space in front.
    runHostWith(folder.path(), "REGEDIT5\r\n\r\n[HKEY_CURRENT_USER\\" + key + "]\r\n\"Text\"=\"x\"\r\n");
    EXPECT_FALSE(hasKey(key));
    runHostWith(folder.path(), " REGEDIT4\r\n[HKEY_CURRENT_USER\\" + key + "]\r\n\"Text\"=\"x\"\r\n");
    EXPECT_FALSE(hasKey(key));
}

}  // namespace
