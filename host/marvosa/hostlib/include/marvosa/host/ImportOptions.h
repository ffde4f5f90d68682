#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class MVReader;

namespace mvhost {

// A module's entry point: C linkage, no arguments, a new reader or null.
using GetReaderFunction = MVReader* (*)();

enum class InputStream { File, Memory };
enum class GetterTime { Now, Late };

// How one import runs: the options of `brivane import`.
struct ImportOptions {
    // The reader module, loaded by full path; or, instead, the entry point of reader code linked
    // into the program, so that one process can import a table of documents.
    std::filesystem::path module;
    GetReaderFunction getReader = nullptr;
    // The module's name in the dump; empty: the module file's name.
    std::string moduleName;

    std::filesystem::path document;
    std::optional<std::filesystem::path> out;
    InputStream stream = InputStream::File;
    bool unicodeRef = false;
    bool forceRead = false;
    bool noPrefs = false;
    std::optional<uint16_t> prefSize;
    GetterTime getters = GetterTime::Now;
    bool readTwice = false;
    uint32_t failAlloc = 0;         // the n-th Allocate after loading answers null; 0: never
    std::vector<std::string> show;  // class names without "MVG"
    uint32_t streamBytes = 256;
    std::optional<std::filesystem::path> saveStreams;
    uint32_t maxElements = 1000000;
};

struct ParsedImportOptions {
    ImportOptions options;
    std::string error;  // empty when the arguments were good
};

// Reads the arguments of `brivane import` (UTF-8, paths included). The module stays empty when
// --module is not given; the caller knows where the default one lies.
[[nodiscard]] ParsedImportOptions parseImportOptions(const std::vector<std::string>& arguments);

// The options and what they do, one line each, for a usage message.
extern const char* const kImportUsage;

}  // namespace mvhost
