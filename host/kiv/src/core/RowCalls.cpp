/*
 * Counts calls by row name in one map under the host lock; a name never counted reads as 0.
 */
#include "RowCalls.h"

#include "HostLock.h"

#include <map>
#include <string>

namespace kivhost {
namespace {

std::map<std::string, int>& counts() {
    static std::map<std::string, int> byName;
    return byName;
}

}  // namespace

void countRowCall(const char* fullName) {
    HostLock lock(hostMutex());
    ++counts()[fullName];
}

int rowCalls(const char* fullName) {
    HostLock lock(hostMutex());
    // find, not [], so that asking adds no entry to the map.
    const auto found = counts().find(fullName ? fullName : "");
    return found == counts().end() ? 0 : found->second;
}

void resetRowCalls() {
    HostLock lock(hostMutex());
    counts().clear();
}

}  // namespace kivhost
