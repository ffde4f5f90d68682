// Host-only control: start, stop, and what the host loaded and logged.
#include "Host.h"
#include "HostLog.h"
#include "PluginLoader.h"
#include "lintel/inspect/HostControl.h"

using lintel::Host;
using lintel::hostLog;

namespace {

// Gives null for an index outside the list. The text is not copied: the pointer refers to the
// list's own string and is good only as long as that string is unchanged.
template <class List>
const char* textAt(const List& list, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[index].c_str() : nullptr;
}

}  // namespace

std::int32_t LintelStartHost(const wchar_t* const* pluginFiles, std::int32_t count) {
    std::vector<std::wstring> files;
    if (pluginFiles) {
        // The count is trusted to match the array; with a null array it is ignored and the default
        // plug-ins are loaded.
        files.assign(pluginFiles, pluginFiles + count);
    } else {
        files = lintel::defaultPluginFiles();
    }
    // 0 means started, 1 means failed.
    return Host::start(files) ? 0 : 1;
}

void LintelStopHost(LintelStopReport* report) {
    // The host is stopped whether or not the caller wants the report.
    const LintelStopReport stopped = Host::stop();
    if (report) *report = stopped;
}

void LintelDeclareHostPlugin(std::uint32_t pluginID) { Host::declareHostPlugin(PluginID(pluginID)); }

std::int16_t LintelHostRunning() { return Host::current() ? 1 : 0; }

void LintelCallBeforeStop(void (*callback)()) {
    // Without a running host or a callback nothing is registered, and the caller is not told.
    if (Host* host = Host::current(); host && callback) host->callBeforeStop(callback);
}

std::int32_t LintelPluginCount() { return static_cast<std::int32_t>(Host::plugins().size()); }

std::int16_t LintelPluginAt(std::int32_t index, LintelPluginReport* report) {
    const auto& plugins = Host::plugins();
    // The signed index is checked for being negative first, since the cast would turn it into a
    // huge number.
    if (!report || index < 0 || static_cast<std::size_t>(index) >= plugins.size()) return 0;
    // Taken by reference because the report borrows the record's strings and arrays; a copy would
    // leave its pointers dangling on return.
    const lintel::PluginRecord& record = plugins[index];
    *report = {record.file.c_str(),
               record.id().Get(),
               record.version.versionText.c_str(),
               record.state,
               record.error.c_str(),
               record.loadOrder,
               record.firstQuery,
               record.secondQuery,
               static_cast<std::uint32_t>(record.dependencyIDs.size()),
               record.dependencyIDs.data(),
               static_cast<std::uint32_t>(record.received.size()),
               record.received.data()};
    return 1;
}

std::int32_t LintelLogCount() { return static_cast<std::int32_t>(hostLog().notes().size()); }

const char* LintelLogAt(std::int32_t index) { return textAt(hostLog().notes(), index); }

std::int32_t LintelViolationCount() { return static_cast<std::int32_t>(hostLog().violations().size()); }

const char* LintelViolationAt(std::int32_t index) { return textAt(hostLog().violations(), index); }

void LintelReportViolation(const char* what) {
    // Dropped silently when no host is running or the text is null.
    if (Host::current() && what) hostLog().violation(what);
}

std::int32_t LintelLiveBosses() { return static_cast<std::int32_t>(lintel::Boss::live().size()); }

std::int32_t LintelLiveReferences() { return lintel::Boss::liveReferences(); }
