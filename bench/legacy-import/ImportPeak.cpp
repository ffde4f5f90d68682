/*
 * Finds how much memory an import takes by running it in a child process. measureImportPeak starts
 * this executable again with the option and a page count, and outputOf collects what it prints; in
 * the child, reportImportPeak writes the document, imports it and prints one line of figures. That
 * line's wording and the exit status tie the two sides together, so the printf and the sscanf must
 * change together. Other output from the child becomes the failure text.
 */
#include "ImportPeak.h"

#include "PublicationText.h"
#include "marvosa/host/ImportRunner.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The peak of the process's resident memory: this platform keeps no peak of its committed
// memory (it answers the present figure), and what the import allocates it also touches.
double peakMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize / 1048576.0;
}

// In process 1234 with 50 pages the names are peak1234-50.q65 and peak1234-50.dump, so processes
// running at once do not share files.
std::filesystem::path scratch(int pages, const char* extension) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::filesystem::path(temp) /
           ("peak" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(pages) + extension);
}

// The child's whole output, once it has ended.
std::string outputOf(std::wstring commandLine, DWORD& status) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return {};
    // The pipe was created with both ends inheritable; the child needs only the write end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    // The child holds its own copy by now. If this one stayed open, ReadFile would never see the
    // pipe end and the loop below would wait forever.
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char chunk[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) output.append(chunk, got);
        // Waiting comes after draining the pipe: a child blocked on a full pipe would never end.
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(readEnd);
    return output;
}

}  // namespace

ImportPeak measureImportPeak(int pages) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " +
                                     std::filesystem::path(kImportPeakOption).wstring() + L" " +
                                     std::to_wstring(pages);
    // Stays 1 when the pipe or the process cannot be created, so that case does not pass for
    // success.
    DWORD status = 1;
    const std::string output = outputOf(commandLine, status);
    ImportPeak peak;
    unsigned long long dumpBytes = 0;
    // The output "peak 212.4 dump 3145728" fills both figures and gives 2; text ahead of "peak"
    // matches nothing and ends up in failure.
    if (status == 0 && std::sscanf(output.c_str(), "peak %lf dump %llu", &peak.megabytes, &dumpBytes) == 2) {
        peak.measured = true;
        peak.dumpBytes = dumpBytes;
        return peak;
    }
    peak.failure = output.empty() ? "it said nothing (exit status " + std::to_string(status) + ")" : output;
    while (!peak.failure.empty() && (peak.failure.back() == '\n' || peak.failure.back() == '\r'))
        peak.failure.pop_back();
    return peak;
}

int reportImportPeak(MVReader* (*getReader)(), int pages) {
    const std::filesystem::path document = scratch(pages, ".q65");
    const std::filesystem::path dump = scratch(pages, ".dump");
    int status = 1;
    try {
        tsfixture::writeFixture(tsfixture::parseFixture(publicationText(pages)), document);
        mvhost::ImportOptions options;
        options.getReader = getReader;
        options.moduleName = "TessarineReader.mvrd";
        options.document = document;
        {
            // The block closes the stream before the file's size is asked, so bytes still buffered
            // are written and counted.
            std::ofstream out(dump, std::ios::binary);
            mvhost::runImport(options, out);
        }
        // The size is taken before printf runs, so if that throws, no peak line goes out and the
        // status stays 1.
        std::printf("peak %.1f dump %llu\n", peakMegabytes(),
                    static_cast<unsigned long long>(std::filesystem::file_size(dump)));
        status = 0;
    } catch (const std::exception& error) {
        std::printf("the import failed with %s after a peak of %.1f MiB\n", error.what(), peakMegabytes());
    }
    // With an error code passed, removing a file that was never made neither throws nor changes
    // the status.
    std::error_code ignored;
    std::filesystem::remove(document, ignored);
    std::filesystem::remove(dump, ignored);
    return status;
}
