#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace mvhost {

// Why an import could not start. A reader's own failures never end up here: they are the
// dump's content.
enum class ImportFailure {
    DocumentUnreadable,  // the document to import cannot be read
    ModuleNotLoaded,     // the module is missing or is no DLL this process can load
    NoGetReader,         // the module exports no GetReader
};
constexpr std::size_t kImportFailureCount = 3;

const char* importFailureText(ImportFailure failure);

class ImportError : public std::runtime_error {
public:
    ImportError(ImportFailure failure, const std::string& detail);
    ImportFailure failure() const { return failure_; }

private:
    ImportFailure failure_;
};

}  // namespace mvhost
