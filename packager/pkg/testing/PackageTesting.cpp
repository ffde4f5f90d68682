/*
 * Makes package contents, moves them in and out through entry streams, and runs outside tools over
 * the finished package. Put and ReadAll reach an entry through GetFile and GetStream, while
 * ExpectToolsAccept passes the package's host path to RunShell and RunPython. Failed checks are
 * non-fatal GoogleTest expectations, so a helper runs on after one and the test may report
 * several.
 */
#include "testing/PackageTesting.h"

#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ThrownCode.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pkg_testing {

std::string RunPython(const std::string& script, const std::filesystem::path& file) {
    const auto result = testing_support::runPython(script, {testing_support::hostPath(file)});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}

int RunShell(const std::string& command, std::string* output) {
    const auto result = testing_support::runHostTool(command);
    if (output) *output = result.output;
    return result.exitCode;
}

std::string NoiseBytes(size_t count, uint32_t seed) {
    std::string bytes(count, '\0');
    // A xorshift generator stays at zero once its state is zero; the added 1 makes seed 0 start
    // from state 1.
    uint32_t state = seed * 2654435761u + 1;
    for (char& c : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state);
    }
    return bytes;
}

std::string TextBytes(size_t count) {
    static const std::string line = "The quick brown fox jumps over the lazy dog, again and again.\n";
    std::string text;
    while (text.size() < count) text += line;
    // Whole lines of 62 bytes overshoot: for a count of 100 two lines give 124 bytes, which are
    // cut back to 100.
    text.resize(count);
    return text;
}

void ExpectToolsAccept(const std::filesystem::path& package) {
    const std::string path = testing_support::hostPath(package);
    std::string output;
    EXPECT_EQ(RunShell("unzip -t " + path, &output), 0) << output;
    EXPECT_EQ(RunShell("7z t " + path, &output), 0) << output;
    const std::string check = RunPython("import sys, zipfile\n"
                                        "z = zipfile.ZipFile(sys.argv[1])\n"
                                        "bad = z.testzip()\n"
                                        "print('testzip', bad)\n"
                                        "sys.exit(0 if bad is None else 1)\n",
                                        package);
    // testzip answers None when no entry fails its check, so the printed text must show that the
    // script got that far.
    EXPECT_NE(check.find("testzip None"), std::string::npos) << check;
}

std::optional<pkg::PackageError> CodeOf(const std::function<void()>& action) {
    const auto code = testing_support::thrownCode<pkg::PackageException>(action);
    if (!code) return std::nullopt;
    return static_cast<pkg::PackageError>(*code);
}

void Put(pkg::IPackage& package, const std::string& name, const std::string& data, int method) {
    pkg::IPkgFilePtr file = package.GetFile(name, false);
    file->SetCompressionMethod(method);
    pkg::IPkgStreamPtr stream = file->GetStream(pkg::kStreamWrite);
    stream->write(data.data(), static_cast<std::streamsize>(data.size()));
    EXPECT_TRUE(stream->good()) << name;
    stream->Close();
}

std::string ReadAll(const pkg::IPkgFilePtr& file) {
    pkg::IPkgStreamPtr stream = file->GetStream(pkg::kStreamRead);
    std::ostringstream data;
    data << stream->rdbuf();
    return data.str();
}

std::string ReadAll(pkg::IPackage& package, const std::string& name) {
    return ReadAll(package.GetFile(name, true));
}

// Low byte first, whatever the host's byte order: 0x1234 appends 34 and then 12.
void Put16(std::string& out, uint16_t value) {
    out += static_cast<char>(value);
    out += static_cast<char>(value >> 8);
}

// The low half goes first, so 0x12345678 appends 78 56 34 12.
void Put32(std::string& out, uint32_t value) {
    Put16(out, static_cast<uint16_t>(value));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

void Put64(std::string& out, uint64_t value) {
    Put32(out, static_cast<uint32_t>(value));
    Put32(out, static_cast<uint32_t>(value >> 32));
}

}  // namespace pkg_testing
