#pragma once

#include "radixa/RadixaMgr.h"

#include <filesystem>
#include <string>
#include <vector>

namespace radixa_testing {

// The database APIs take writable C strings.
class CPath {
public:
    explicit CPath(const std::filesystem::path& path) : text_(path.string()) {}
    explicit CPath(std::string text) : text_(std::move(text)) {}
    operator char*() { return text_.data(); }

private:
    std::string text_;
};

// Parses `text` as a Han database text file written into `folder`; the answer of readRadixa.
int parseText(vintrel::RadixaMgr& database, const std::filesystem::path& folder, const std::string& text);

// A file the database wrote in text mode, read back in text mode.
std::string readText(const std::filesystem::path& path);

// Every answer the database gives for one code point, as one line: two databases
// that answer alike for a code point give equal lines.
std::string describe(const vintrel::RadixaMgr& database, int codePoint);

std::vector<std::string> readings(const vintrel::RadixaMgr& database, int codePoint,
                                  vintrel::radixaPropT prop);

// A command line that runs one of the python scripts beside the tests.
std::string pythonScript(const std::string& name);

}  // namespace radixa_testing
