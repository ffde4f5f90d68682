// One golden test of an import (add_import_golden_test): copies the document and the files that
// go beside it into a scratch folder, imports it in now mode and in late mode in this process,
// and compares each dump with the golden; with UPDATE_GOLDEN=1 the now-mode dump becomes the
// golden instead. With --fixture the document (then only a name) is first written into the
// scratch folder from a description by the fixture tool. Each step is printed as it starts, so a
// test ended for taking too long shows the step it was in.
// usage: marvosa_import_golden --module PATH --golden PATH --document PATH [--beside PATH]...
//                              [--fixture DESCRIPTION --fixture-tool PATH] -- [options of brivane import]
#include "marvosa/host/ImportError.h"
#include "marvosa/host/ImportRunner.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using testing_support::utf8;

struct GoldenTest {
    std::filesystem::path module;
    std::filesystem::path golden;
    std::filesystem::path document;
    std::filesystem::path fixture;
    std::filesystem::path fixtureTool;
    std::vector<std::filesystem::path> beside;
    std::vector<std::string> importOptions;
};

bool readArguments(int argc, wchar_t** argv, GoldenTest& test) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring name = argv[i];
        if (name == L"--") {
            for (++i; i < argc; ++i) test.importOptions.push_back(utf8(argv[i]));
            return !test.module.empty() && !test.golden.empty() && !test.document.empty() &&
                   test.fixture.empty() == test.fixtureTool.empty();
        }
        if (i + 1 == argc) return false;
        const std::filesystem::path value = argv[++i];
        if (name == L"--module")
            test.module = value;
        else if (name == L"--golden")
            test.golden = value;
        else if (name == L"--document")
            test.document = value;
        else if (name == L"--beside")
            test.beside.push_back(value);
        else if (name == L"--fixture")
            test.fixture = value;
        else if (name == L"--fixture-tool")
            test.fixtureTool = value;
        else
            return false;
    }
    return false;
}

// How long the fixture tool may take to write a document: a few seconds at most, even emulated.
constexpr DWORD kFixtureToolMilliseconds = 120 * 1000;

void step(const std::string& text) { std::cout << text << std::endl; }

std::string importIn(mvhost::ImportOptions options, mvhost::GetterTime time, const char* mode) {
    step(std::string("importing in ") + mode + " mode");
    options.getters = time;
    return mvhost::runImport(options);
}

// Prints how the dump differs from the golden, as diff -u shows it.
void showDifference(const std::filesystem::path& golden, const std::filesystem::path& dump) {
    const auto diff = testing_support::runHostTool("diff -u " + testing_support::hostPath(golden) + " " +
                                                   testing_support::hostPath(dump));
    std::cout << diff.output;
}

// Runs the fixture tool to write the document; false (having said why) when it fails.
bool writeFixture(const GoldenTest& test, const std::filesystem::path& document) {
    std::wstring command = L"\"" + test.fixtureTool.wstring() + L"\" \"" + test.fixture.wstring() + L"\" \"" +
                           document.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(test.fixtureTool.wstring().c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process)) {
        std::cout << "cannot start " << utf8(test.fixtureTool) << "\n";
        return false;
    }
    const bool ended = WaitForSingleObject(process.hProcess, kFixtureToolMilliseconds) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!ended) {
        std::cout << "the fixture tool did not end within " << kFixtureToolMilliseconds / 1000
                  << " s writing " << utf8(test.fixture) << "\n";
        return false;
    }
    if (code != 0 || !std::filesystem::exists(document)) {
        std::cout << "the fixture tool could not write " << utf8(test.fixture) << "\n";
        return false;
    }
    return true;
}

int runGoldenTest(const GoldenTest& test) {
    const testing_support::TempDir scratch(L"import-golden");
    const auto document = scratch.path() / test.document.filename();
    if (test.fixture.empty()) {
        std::filesystem::copy_file(test.document, document);
    } else {
        step("writing " + utf8(document.filename()) + " with the fixture tool");
        if (!writeFixture(test, document)) return 1;
    }
    for (const auto& file : test.beside) std::filesystem::copy_file(file, scratch.path() / file.filename());

    std::vector<std::string> arguments = test.importOptions;
    arguments.push_back(utf8(document));
    auto [options, error] = mvhost::parseImportOptions(arguments);
    if (!error.empty()) {
        std::cout << "bad import options: " << error << "\n";
        return 2;
    }
    options.module = test.module;
    const std::string now = importIn(options, mvhost::GetterTime::Now, "now");
    const std::string late = importIn(options, mvhost::GetterTime::Late, "late");
    step("comparing with " + utf8(test.golden.filename()));

    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update && std::strcmp(update, "1") == 0) {
        testing_support::writeFileBytes(test.golden, now);
        std::cout << "wrote " << utf8(test.golden) << "\n";
    }
    if (!std::filesystem::exists(test.golden)) {
        std::cout << "no golden " << utf8(test.golden) << ": run with UPDATE_GOLDEN=1 and review it\n";
        return 1;
    }
    const std::string golden = testing_support::readFileBytes(test.golden);
    bool same = true;
    for (const auto& [mode, dump] : {std::pair{"now", &now}, std::pair{"late", &late}}) {
        if (*dump == golden) continue;
        same = false;
        auto file = scratch.path() / test.golden.stem();
        file += std::string(".") + mode;
        testing_support::writeFileBytes(file, *dump);
        std::cout << "the " << mode << "-mode dump differs from " << utf8(test.golden) << ":\n";
        showDifference(test.golden, file);
    }
    return same ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    GoldenTest test;
    if (!readArguments(argc, argv, test)) {
        std::cout
            << "usage: marvosa_import_golden --module PATH --golden PATH --document PATH [--beside PATH]... "
               "[--fixture DESCRIPTION --fixture-tool PATH] -- [import options]\n";
        return 2;
    }
    try {
        return runGoldenTest(test);
    } catch (const std::exception& error) {
        std::cout << error.what() << "\n";
        return 1;
    }
}
