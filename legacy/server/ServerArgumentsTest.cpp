/*
 * Checks which command lines the parser takes and where each word of an accepted one ends up. A
 * table covers acceptance alone, and the quoted line after it is checked field by field.
 */
#include "ServerArguments.h"

#include <gtest/gtest.h>

namespace {

// The longest name the parser takes; the refused case adds one x to reach 48.
const std::string kName(47, 'n');

TEST(ServerArguments, TakesThreeNamesAndAProcessIdBehindTheProgramPath) {
    struct Case {
        const char* what;
        std::string commandLine;
        bool accepted;
    };
    // The refused lines sit close to accepted ones, so a loosened rule shows: 4294967296 is one
    // above the largest 32-bit id, and the quoted path that ends in host.exe is well formed but
    // has no words behind it.
    const Case cases[] = {
        {"plain path", "C:\\bin\\TSReaderHost.exe req rep map 4660", true},
        {"quoted path with blanks", "\"C:\\Program Files\\My App\\TSReaderHost.exe\"  req\trep map 4660",
         true},
        {"names of 47 characters", "host " + kName + " " + kName + " " + kName + " 1", true},
        {"a name of 48 characters", "host " + kName + "x req map 1", false},
        {"missing mapping name", "host req rep 4660", false},
        {"a fifth word", "host req rep map 4660 more", false},
        {"process id with letters", "host req rep map 12ab", false},
        {"process id 0", "host req rep map 0", false},
        {"process id beyond 32 bits", "host req rep map 4294967296", false},
        {"quoted path without its end", "\"C:\\Program Files\\host req rep map 4660", false},
        {"nothing behind the path", "\"C:\\Program Files\\host.exe\"", false},
        {"empty", "", false},
    };
    for (const auto& [what, commandLine, accepted] : cases) {
        const auto arguments = parseServerArguments(commandLine.c_str());
        EXPECT_EQ(arguments.has_value(), accepted) << what;
    }
    const auto quoted = parseServerArguments("\"C:\\Program Files\\My App\\host.exe\" req rep map 4660");
    // Stops the test here on a refusal, because the lines below dereference the result.
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->requestEvent, "req");
    EXPECT_EQ(quoted->replyEvent, "rep");
    EXPECT_EQ(quoted->mapping, "map");
    EXPECT_EQ(quoted->clientProcessId, 4660u);
    EXPECT_FALSE(parseServerArguments(nullptr));
}

}  // namespace
