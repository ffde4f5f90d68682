#pragma once

#include "canvas_values/FormatStreamError.h"
#include "canvas_values/StreamErrorT.h"
#include "canvas_vm/PresetText.h"
#include "testing/ProgramText.h"
#include "testing/RandomValues.h"

#include <exception>
#include <string>

namespace tolvo_test {

// Why the preset text does not read back as the value it was written from:
// the parse error, the evaluation error or the value read; empty when it does.
inline std::string read_back_failure(const tolvo::any_regular_t& original, const std::string& text) {
    try {
        const tolvo::any_regular_t read = tolvo::read_preset(text);
        if (same_value(read, original)) return {};
        return "read back as " + program_text(read);
    } catch (const tolvo::stream_error_t& e) {
        return "parse error: " + tolvo::format_stream_error(e);
    } catch (const std::exception& e) {
        return std::string("evaluation error: ") + e.what();
    }
}

}  // namespace tolvo_test
