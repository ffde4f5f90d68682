#pragma once

#include "canvas_formatting/ValueFormatter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tolvo_test {

// Writes a value the formatter must refuse, on a stream that asks for an
// exception on the bad state and on one that does not. Returns the text of
// the Error thrown. Neither stream may receive any text, since the value is
// refused before anything is written, and the quiet one must go bad.
template <typename Error>
std::string write_refusal(const tolvo::any_regular_t& value) {
    using namespace tolvo;
    std::string message = "nothing thrown";
    std::ostringstream loud;
    loud.exceptions(std::ios_base::badbit);
    try {
        loud << begin_format << value << end_format;
    } catch (const Error& e) {
        message = e.what();
    }
    EXPECT_EQ(loud.str(), "");

    std::ostringstream quiet;
    quiet << begin_format << value << end_format;
    EXPECT_TRUE(quiet.bad());
    EXPECT_EQ(quiet.str(), "");
    return message;
}

}  // namespace tolvo_test
