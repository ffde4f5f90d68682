#include "CallFailures.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace quicktime {
namespace {

const char* const kServedCalls[] = {"InitializeQTML", "TerminateQTML", "EnterMovies", "ExitMovies",
                                    "Gestalt"};

std::map<std::string, OSErr>& failures() {
    static std::map<std::string, OSErr> table;
    return table;
}

}  // namespace

bool setFailure(const std::string& call, OSErr error) {
    if (std::find(std::begin(kServedCalls), std::end(kServedCalls), call) == std::end(kServedCalls))
        return false;
    if (error == kNoErr)
        failures().erase(call);
    else
        failures()[call] = error;
    return true;
}

OSErr failureOf(const char* call) {
    const auto found = failures().find(call);
    return found == failures().end() ? kNoErr : found->second;
}

void clearFailures() { failures().clear(); }

}  // namespace quicktime
