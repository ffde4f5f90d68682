/*
 * Turns the raw command line into the channel's names and the client's process id. The program
 * path is skipped first, the rest is cut into words, and the last word is converted to a number. A
 * failure at one of these steps gives an empty result, never a partly filled one.
 */
#include "ServerArguments.h"

#include "tsipc/ChannelNames.h"

#include <cstring>
#include <vector>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The start of the text behind the program path, or null when a quoted path
// has no closing quote.
const char* afterProgramPath(const char* text) {
    while (isBlank(*text)) ++text;
    if (*text == '"') {
        const char* closing = std::strchr(text + 1, '"');
        return closing ? closing + 1 : nullptr;
    }
    while (*text && !isBlank(*text)) ++text;
    return text;
}

std::vector<std::string> words(const char* text) {
    std::vector<std::string> found;
    while (*text) {
        while (isBlank(*text)) ++text;
        const char* start = text;
        while (*text && !isBlank(*text)) ++text;
        // Blanks at the end of the text leave start at the terminator, so no empty word is added
        // and names have at least one character.
        if (text != start) found.emplace_back(start, text);
    }
    return found;
}

std::optional<uint32_t> processIdOf(const std::string& word) {
    // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum. 4294967296 also has
    // ten digits and is refused by the range check below.
    if (word.empty() || word.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value == 0 || value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

}  // namespace

std::optional<ServerArguments> parseServerArguments(const char* commandLine) {
    if (!commandLine) return std::nullopt;
    const char* rest = afterProgramPath(commandLine);
    if (!rest) return std::nullopt;
    const auto found = words(rest);
    if (found.size() != 4) return std::nullopt;
    for (size_t i = 0; i < 3; ++i)
        if (found[i].size() > tsipc::kMaxNameLength) return std::nullopt;
    const auto processId = processIdOf(found[3]);
    if (!processId) return std::nullopt;
    return ServerArguments{found[0], found[1], found[2], *processId};
}
