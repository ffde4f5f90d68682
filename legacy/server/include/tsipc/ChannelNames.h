#pragma once

// The names of one client's channel: a fixed text followed by the client's
// process id in lower-case hexadecimal, so each client process has its own.

#include <cstdint>
#include <cstdio>
#include <string>

namespace tsipc {

inline constexpr const char* kRequestEventText = "663E89DC-9712-40e4-9CDB-B3BE855B6CC9";
inline constexpr const char* kReplyEventText = "C7764963-1E50-4f24-91A4-A1BC5EBA2747";
inline constexpr const char* kMappingText = "443FCC54-5B86-4525-B9C3-5C382D06C790";

// The longest name the server takes from its command line.
inline constexpr size_t kMaxNameLength = 47;

inline std::string channelName(const char* text, uint32_t clientProcessId) {
    char name[kMaxNameLength + 1];
    std::snprintf(name, sizeof(name), "%s%x", text, static_cast<unsigned>(clientProcessId));
    return name;
}

struct ChannelNames {
    std::string requestEvent, replyEvent, mapping;
};

inline ChannelNames channelNamesOf(uint32_t clientProcessId) {
    return {channelName(kRequestEventText, clientProcessId), channelName(kReplyEventText, clientProcessId),
            channelName(kMappingText, clientProcessId)};
}

}  // namespace tsipc
