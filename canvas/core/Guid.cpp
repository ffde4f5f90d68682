/*
 * Creates GUIDs and turns them into text through the Windows RPC runtime. Failures go to
 * report_error; if that returns, guid_to_string gives an empty string.
 */
#include "canvas_core/Guid.h"

#include "canvas_core/ReportError.h"

#include <rpc.h>

namespace zelcore {

GUID generate_guid() {
    UUID guid = {};
    if (::UuidCreate(&guid) != RPC_S_OK)
        config::report_error("$$$/zel/utility/Error/CouldntCreateGUID=Couldn't create Guid.",
                             config::kCategoryUtility, 27, true);
    return guid;
}

std::wstring guid_to_string(const GUID& guid) {
    RPC_CSTR text = nullptr;
    // UuidToStringA takes a pointer to non-const, so it gets a copy.
    UUID copy = guid;
    if (::UuidToStringA(&copy, &text) != RPC_S_OK || !text) {
        config::report_error("$$$/zel/utility/Error/StringToGUIDFailed=String to GUID failed.",
                             config::kCategoryUtility, 29, true);
        return {};
    }
    const std::string narrow(reinterpret_cast<const char*>(text));
    ::RpcStringFreeA(&text);
    // Widening each char is enough, as the text holds only hex digits and hyphens.
    return std::wstring(narrow.begin(), narrow.end());
}

}  // namespace zelcore
