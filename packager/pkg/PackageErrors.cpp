#include "pkg/PackageErrors.h"

#include <array>
#include <cstdint>

namespace pkg {
namespace {

#define PKG_TEXT(text) "PKGLIB SAMPLE ERROR MESSAGE: " text

constexpr std::array<const char*, 49> kTexts = {
    PKG_TEXT("NONE"),
    PKG_TEXT("Out of Memory"),
    PKG_TEXT("Couldn't read all bytes of CDH"),
    PKG_TEXT("Bad CDH signature"),
    PKG_TEXT("Could not read file name"),
    PKG_TEXT("Could not read extra field"),
    PKG_TEXT("Could not read file comment"),
    PKG_TEXT("file size too big"),
    PKG_TEXT("Bad LFH signature"),
    PKG_TEXT("Too many CD entries"),
    PKG_TEXT("Could not read ECD"),
    PKG_TEXT("Could not find ECD"),
    PKG_TEXT("Could not read Zip64 ECDL"),
    PKG_TEXT("Bad Zip64 ECDL signature"),
    PKG_TEXT("Could not read Zip64 ECD"),
    PKG_TEXT("Bad Zip64 ECD signature"),
    PKG_TEXT("Detected a Split Zip file"),
    PKG_TEXT("Package already open"),
    PKG_TEXT("Bad LFH size value"),
    PKG_TEXT("NOT Implemented"),
    PKG_TEXT("Not a Valid Package file"),
    PKG_TEXT("Package Entry not found"),
    PKG_TEXT("Client Error Bad Argument"),
    PKG_TEXT("Client Error Unsupported Operation"),
    PKG_TEXT("Package in Illegal State"),
    PKG_TEXT("Directory Already Exists"),
    PKG_TEXT("Package Open Write-Only"),
    PKG_TEXT("Write DEFLATE Operation FAILED"),
    PKG_TEXT("Package not in update"),
    PKG_TEXT("Error Writing File"),
    PKG_TEXT("Error Closing Package File"),
    PKG_TEXT("Error Decompressing File"),
    PKG_TEXT("Error Compressing File"),
    PKG_TEXT("Open mode is input only"),
    PKG_TEXT("Open mode is invalid"),
    PKG_TEXT("Update already in progress"),
    PKG_TEXT("Update requires write"),
    PKG_TEXT("Update not in progress"),
    PKG_TEXT("Error Opening File"),
    PKG_TEXT("Error Opening Temp File"),
    PKG_TEXT("Error Reading File"),
    PKG_TEXT("Error Seeking"),
    PKG_TEXT("Error Telling"),
    PKG_TEXT("Error Flushing"),
    PKG_TEXT("Error Truncating"),
    PKG_TEXT("Conformance Violation"),
    PKG_TEXT("Invalid mimetype file"),
    PKG_TEXT("Missing mimetype file"),
    PKG_TEXT("UNKNOWN Error Code"),
};

#undef PKG_TEXT

}  // namespace

const char* PackageErrorText(int32_t code) {
    const auto index = static_cast<uint32_t>(code);
    if (index > 47) return kTexts[48];
    return kTexts[index];
}

}  // namespace pkg
