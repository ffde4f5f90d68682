// Host-only control of the services: locale, alert answers and what was recorded.
#include "Host.h"
#include "lintel/ErrorUtils.h"
#include "lintel/inspect/ServicesControl.h"

using lintel::Host;

// Works without a current host, because the locale is set on the class and not on an instance.
void LintelSetLocale(std::uint16_t featureSet, std::uint16_t language) {
    Host::setLocale({featureSet, language});
}

void LintelCollectServices() {
    // Builds the table anew from the classes that declare a provider interface now; without a host
    // it does nothing.
    if (Host* host = Host::current()) host->services().collect(host->classes().classesDeclaring(kServiceProviderIID));
}

void LintelQueueAlertAnswer(std::int16_t button, std::int16_t dontShowAgain) {
    if (Host* host = Host::current()) host->alerts().queueAnswer(button, dontShowAgain != 0);
}

std::int32_t LintelQueuedAlertAnswers() {
    // Zero stands both for an empty queue and for no current host.
    Host* host = Host::current();
    return host ? static_cast<std::int32_t>(host->alerts().queued()) : 0;
}

std::int32_t LintelAlertCount() {
    Host* host = Host::current();
    return host ? static_cast<std::int32_t>(host->alerts().shown().size()) : 0;
}

// Returns 1 when the record was filled and 0, leaving it untouched, for a missing host or record
// or an index out of range. The strings are not copied: the pointers lead into the alert's own
// text and last no longer than it does.
std::int16_t LintelAlertAt(std::int32_t index, LintelAlertRecord* record) {
    Host* host = Host::current();
    if (!host || !record || index < 0) return 0;
    const auto& shown = host->alerts().shown();
    if (static_cast<std::size_t>(index) >= shown.size()) return 0;
    const auto& alert = shown[index];
    *record = {alert.kind,
               alert.message.c_str(),
               {alert.buttons[0].c_str(), alert.buttons[1].c_str(), alert.buttons[2].c_str()},
               alert.defaultButton,
               alert.alertID,
               alert.answer,
               static_cast<std::int16_t>(alert.answered ? 1 : 0)};
    return 1;
}

std::uint32_t LintelGlobalErrorCode() { return TSGetGlobalErrorCode().Get(); }

void LintelSetFolders(const wchar_t* roaming, const wchar_t* presets, const wchar_t* workspace) {
    // A null path becomes an empty string, since a std::wstring may not be built from a null
    // pointer.
    const auto text = [](const wchar_t* path) { return std::wstring(path ? path : L""); };
    lintel::FileServices::setFolders({text(roaming), text(presets), text(workspace)});
}

std::int32_t LintelEditorOpenCount() {
    Host* host = Host::current();
    return host ? static_cast<std::int32_t>(host->files().editorOpens().size()) : 0;
}

// The pointer belongs to the host's list of opens, so a caller that needs the text longer must
// copy it. Null means no host or no such entry.
const char* LintelEditorOpenAt(std::int32_t index) {
    Host* host = Host::current();
    if (!host || index < 0 || static_cast<std::size_t>(index) >= host->files().editorOpens().size())
        return nullptr;
    return host->files().editorOpens()[index].c_str();
}
