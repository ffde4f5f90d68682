/*
 * Turns the callbacks of a layout parse into text, so that a test compares one string instead of a
 * series of calls. parse() hands parse_eve the callbacks from suite(), which append to log, and
 * the number returned for a view comes back as the parent of the views inside it. Nothing resets
 * log or views, so a second parse on the same recorder continues both.
 */
#pragma once

#include "canvas_eve_parser/EveParser.h"
#include "canvas_values/StreamErrorT.h"
#include "testing/ProgramText.h"

#include <sstream>
#include <string>

namespace tolvo_test {

inline std::string position_text(const tolvo::line_position_t& p) {
    // The value -1 is the standard library's mark for an invalid stream position.
    if (p.position == std::streampos(-1)) return "-";
    return std::to_string(p.line_number) + "@" + std::to_string(tolvo::line_position_t::value_of(p.position));
}

// The comment before a statement arrives as detailed, the one after it as brief; they are written
// in text order, not parameter order.
inline std::string comment_text(const std::string& brief, const std::string& detailed) {
    std::string result;
    if (!detailed.empty()) result += " lead(" + detailed + ")";
    if (!brief.empty()) result += " trail(" + brief + ")";
    return result;
}

// Writes each callback down as one line. Views are numbered in call order and
// name their parent's number (0 for the root), so the tree shows.
struct eve_recording_suite {
    std::string log;
    int views = 0;

    // The callbacks hold this pointer, so the recorder must outlive the suite, and a suite keeps
    // writing to the recorder that made it.
    tolvo::eve_callback_suite_t suite() {
        tolvo::eve_callback_suite_t s;
        s.view_callback = [this](const boost::any& parent, const tolvo::line_position_t& p,
                                 tolvo::name_t class_name, const tolvo::array_t& arguments,
                                 const std::string& brief, const std::string& detailed) -> boost::any {
            // Counting up first gives the first view number 1 and keeps 0 for the root. The cast
            // below throws unless the parent holds an int, so the root must hold one too.
            const int number = ++views;
            log += "view " + std::to_string(number) + "<" + std::to_string(boost::any_cast<int>(parent)) +
                   " " + class_name.c_str() + " " + position_text(p) + " [" + program_text(arguments) + "]" +
                   comment_text(brief, detailed) + "\n";
            return number;
        };
        s.cell_callback = [this](tolvo::eve_callback_suite_t::cell_type_t type, tolvo::name_t name,
                                 const tolvo::line_position_t& p, const tolvo::array_t& initializer,
                                 const std::string& brief, const std::string& detailed) {
            log +=
                std::string(type == tolvo::eve_callback_suite_t::interface_k ? "interface " : "constant ") +
                name.c_str() + " " + position_text(p) + " [" + program_text(initializer) + "]" +
                comment_text(brief, detailed) + "\n";
        };
        return s;
    }

    // Parses the text from the root 0; returns where the layout ended.
    tolvo::line_position_t parse(const std::string& text) {
        std::istringstream in(text);
        return tolvo::parse_eve(in, tolvo::line_position_t(tolvo::name_t("eve expression")), boost::any(0),
                                suite());
    }
};

}  // namespace tolvo_test
