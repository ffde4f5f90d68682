#pragma once

#include "pkg/Package.h"
#include "support/FileBytes.h"
#include "support/Utf8Path.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Helpers shared by the package library's tests.
namespace pkg_testing {

using testing_support::readFileBytes;
using testing_support::utf8;
using testing_support::writeFileBytes;

// Runs a python script (given as text) with /usr/bin/python3 on the Linux side; the script gets the
// Linux path of `file` as sys.argv[1]. Returns its output; fails the test on a non-zero exit.
std::string RunPython(const std::string& script, const std::filesystem::path& file);
// Runs a shell command; returns exit code and output.
int RunShell(const std::string& command, std::string* output = nullptr);

// Bytes that deflate poorly: a fixed pseudo-random sequence.
std::string NoiseBytes(size_t count, uint32_t seed);
// Bytes that deflate well.
std::string TextBytes(size_t count);

// Expects unzip -t, 7z t and python's testzip to accept the package.
void ExpectToolsAccept(const std::filesystem::path& package);

// The package error the action throws, or none.
std::optional<pkg::PackageError> CodeOf(const std::function<void()>& action);
// The number of a code, for the interfaces that answer numbers (GetConformanceStatus).
constexpr int Code(pkg::PackageError code) { return static_cast<int>(code); }

// Writes a file entry with that compression method through its stream, expecting no error.
void Put(pkg::IPackage& package, const std::string& name, const std::string& data, int method = 8);

// The whole data of a file entry, read through its stream.
std::string ReadAll(const pkg::IPkgFilePtr& file);
std::string ReadAll(pkg::IPackage& package, const std::string& name);

// Answers the options it was given and 0 to every other key.
class Options : public pkg::IPkgOptionProvider {
public:
    explicit Options(std::map<int, int> values) : values_(std::move(values)) {}
    int GetOption(int key) override { return values_.count(key) ? values_[key] : 0; }

private:
    std::map<int, int> values_;
};

// Little-endian writers for hand-made fixtures.
void Put16(std::string& out, uint16_t value);
void Put32(std::string& out, uint32_t value);
void Put64(std::string& out, uint64_t value);

}  // namespace pkg_testing

namespace pkg {
// GoogleTest prints a code as its number and its text.
inline void PrintTo(PackageError code, std::ostream* out) {
    *out << static_cast<int>(code) << " (" << PackageErrorText(code) << ")";
}
}  // namespace pkg
