/*
 * Quotes a word for the shell: it's becomes 'it'\''s'.
 */
#include "support/ShellQuote.h"

namespace testing_support {

std::string shellQuoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace testing_support
