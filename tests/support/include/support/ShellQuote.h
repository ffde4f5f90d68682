#pragma once

#include <string>

namespace testing_support {

// One word for /bin/sh: the text in single quotes, each quote inside written as '\''.
// Whatever the text holds, the shell passes it on as it is.
std::string shellQuoted(const std::string& word);

}  // namespace testing_support
