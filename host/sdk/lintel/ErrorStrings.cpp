// The global error code and the texts of error codes.
#include "Host.h"
#include "HostLog.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IErrorStringService.h"
#include "lintel/InterfacePtr.h"
#include "resources/ByteReader.h"

#include <algorithm>
#include <utility>

namespace {

// Kept here as well, so the code survives calls made while no host runs.
ErrorCode globalErrorCode;

// The host's own codes and their texts.
constexpr std::pair<ErrorCode, const wchar_t*> kHostErrorTexts[] = {
    {kFailure, L"The operation failed."},
    {kInvalidPageRangeError, L"The page range is not valid."},
};

// The texts passed here are final wording, not string keys, so the flag is cleared to keep them
// from being looked up for translation.
TSString untranslatable(const wchar_t* text) {
    TSString value(text);
    value.SetTranslatable(kFalse);
    return value;
}

}  // namespace

ErrorCode TSGetGlobalErrorCode() { return globalErrorCode; }

void TSSetGlobalErrorCode(ErrorCode code) { globalErrorCode = code; }

// The outer code is put back by the destructor whatever was set in between, so nested preservers
// unwind like a stack.
GlobalErrorStatePreserver::GlobalErrorStatePreserver() : saved_(globalErrorCode) {
    globalErrorCode = kSuccess;
}

GlobalErrorStatePreserver::~GlobalErrorStatePreserver() { globalErrorCode = saved_; }

// A null text only asks whether the plug-in's table holds the code. On kFalse the caller's text is
// left as it was.
bool16 LookUpErrorString(PluginID plugin, std::uint32_t tableID, ErrorCode code, TSString* text) {
    const auto& plugins = lintel::Host::plugins();
    const auto record = std::find_if(plugins.begin(), plugins.end(), [&](const lintel::PluginRecord& r) {
        return r.loaded() && r.id() == plugin;
    });
    // Both misses are ruled out before record is dereferenced; a plug-in that is listed but not
    // loaded counts as absent.
    if (!lintel::Host::current() || record == plugins.end()) return kFalse;
    const auto table = record->errorTables.find(tableID);
    if (table == record->errorTables.end()) return kFalse;
    const auto entry = std::find_if(table->second.begin(), table->second.end(),
                                    [&](const lintel::ErrorString& e) { return e.code == code; });
    if (entry == table->second.end()) return kFalse;
    if (text) *text = Translated(entry->key.c_str());
    return kTrue;
}

TSString ErrorUtils::TSGetErrorString(ErrorCode code) {
    // These codes are answered before the host is asked for, so they have a text even while none
    // runs and no service can override them.
    for (const auto& [hostCode, hostText] : kHostErrorTexts) {
        if (hostCode == code) return untranslatable(hostText);
    }
    TSString text = untranslatable(L"");
    lintel::Host* host = lintel::Host::current();
    if (!host) return text;
    // The first service that reports the code wins and the rest are not asked.
    for (const ClassID service : host->services().providers(kErrorStringService)) {
        InterfacePtr<IErrorStringService> provider(
            static_cast<IErrorStringService*>(host->createObject(service, kErrorStringServiceIID)));
        bool16 found = kFalse;
        // found is assigned only once GetErrorString returns, so a call that fails part-way leaves
        // it kFalse. The failure goes into the global error code and the next service is still
        // tried.
        if (provider &&
            !lintel::guardedCall("the error-string service of class " + lintel::hexID(service.Get()),
                                 [&] { found = provider->GetErrorString(code, &text); })) {
            TSSetGlobalErrorCode(kFailure);
        }
        if (found) return text;
    }
    return text;
}
