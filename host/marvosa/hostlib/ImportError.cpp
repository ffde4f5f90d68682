/*
 * Pairs each import failure with a fixed text and builds the exception's message from that text, a
 * space and the caller's detail.
 */
#include "marvosa/host/ImportError.h"

#include <iterator>
#include <utility>

namespace mvhost {
namespace {

constexpr std::pair<ImportFailure, const char*> kTexts[] = {
    {ImportFailure::DocumentUnreadable, "cannot read the document"},
    {ImportFailure::ModuleNotLoaded, "cannot load the reader module"},
    {ImportFailure::NoGetReader, "the reader module exports no GetReader"},
};
// Stops the build when a failure is added without its text; it compares only the counts.
static_assert(std::size(kTexts) == kImportFailureCount);

}  // namespace

const char* importFailureText(ImportFailure failure) {
    for (const auto& [key, text] : kTexts) {
        if (key == failure) return text;
    }
    return "import failed";
}

ImportError::ImportError(ImportFailure failure, const std::string& detail)
    : std::runtime_error(std::string(importFailureText(failure)) + " " + detail), failure_(failure) {}

}  // namespace mvhost
