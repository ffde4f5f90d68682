/*
 * Writes plug-in sets as line-based text and reads such text back, handing each set and disabled
 * ID to a sink as soon as it is read. Reading checks the header first and then the body, both on
 * one TextInput whose position the small readers move forward. Because an error can turn up after
 * some sets were already handed over, the sink learns only from the final Finish call whether to
 * keep them. The paths that are written out are not read back: the importer goes by ID alone.
 */
#include "ExportFile.h"

#include "ConfigTxt.h"
#include "TextInput.h"

#include <cstdio>
#include <cstdlib>

namespace modulary::text {

std::string formatExportFile(const std::vector<ExportedSet>& sets, const std::string& productWord) {
    std::string out = "J7TS 1.0\n\n;\n; " + productWord + " Modulary configuration file\n;\n";
    for (const auto& set : sets) {
        out += "CONFIG " + quoted(set.name) + "\n";
        for (const auto& plugin : set.disabled) {
            char line[32];
            // The ID is padded to eight lower-case digits, so 0x50F01 gives "DISABLE 00050f01".
            // That is 16 characters and the terminator, well within the 32 bytes.
            std::snprintf(line, sizeof line, "%s %08lx", "DISABLE", static_cast<unsigned long>(plugin.id));
            out += line;
            if (!plugin.relativePath.empty()) out += " " + quoted(plugin.relativePath);
            out += "\n";
        }
        out += "\n";
    }
    return out;
}

namespace {

bool isBlank(char c) { return c == '\t' || c == '\f' || c == ' '; }

void skipBlanks(TextInput& in) {
    while (!in.atEnd() && isBlank(in.peek())) in.get();
}

void skipLine(TextInput& in) {
    while (!in.atEnd() && in.get() != '\n') {}
}

// Leaves the blank or line end that stopped it unread, so a later skipLine ends on the same line
// instead of swallowing the next. The word is empty when nothing precedes the stop.
std::string readWord(TextInput& in) {
    std::string word;
    while (!in.atEnd() && !isBlank(in.peek()) && in.peek() != '\n') word.push_back(in.get());
    return word;
}

// Accepts any version up to 1.0, such as "0.9", and refuses "1.1". A second point ends the number,
// and at least one digit is required. What follows the number is left for readBody.
bool readHeader(TextInput& in) {
    if (readWord(in) != "J7TS") return false;
    skipBlanks(in);
    std::string number;
    if (in.peek() == '-') number.push_back(in.get());
    bool digits = false, point = false;
    while (!in.atEnd()) {
        const char c = in.peek();
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(in.get());
    }
    return digits && std::atof(number.c_str()) <= 1.0 + 1e-8;
}

// A quoted string after its opening quote; false at a line end or the end
// of the text before the closing quote.
bool readQuoted(TextInput& in, std::string& text) {
    for (;;) {
        if (in.atEnd() || in.peek() == '\n') return false;
        const char c = in.get();
        if (c != '"') {
            // A doubled quote stands for one, undoing what quoted() does on export: a""b is read
            // as a"b.
            text.push_back(c);
        } else if (in.peek() == '"') {
            text.push_back(in.get());
        } else {
            return true;
        }
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// At least one and at most eight hexadecimal digits: a plug-in ID is 32 bits.
bool readHex(TextInput& in, std::uint32_t& value) {
    int count = 0;
    value = 0;
    while (!in.atEnd() && hexValue(in.peek()) >= 0) {
        // Leading zeros count too. A ninth digit fails before the shift, which would otherwise
        // push the top digit out of the 32 bits.
        if (++count > 8) return false;
        value = value << 4 | static_cast<std::uint32_t>(hexValue(in.get()));
    }
    return count > 0;
}

// Comments, empty lines and lines starting with an unknown word are passed over. Reading fails on
// an unusable set name, a set the sink refuses, a malformed ID, or a DISABLE line before the first
// CONFIG, which would have no set to belong to.
bool readBody(TextInput& in, ConfigImporterSink& sink) {
    bool open = false;
    for (;;) {
        skipBlanks(in);
        if (in.atEnd()) return true;
        const char first = in.peek();
        if (first == ';') {
            skipLine(in);
            continue;
        }
        if (first == '\n') {
            in.get();
            continue;
        }
        const std::string word = readWord(in);
        if (word == "CONFIG") {
            skipBlanks(in);
            std::string name;
            if (in.peek() == '"') {
                in.get();
                if (!readQuoted(in, name)) return false;
            } else {
                name = readWord(in);
            }
            if (name.empty() || !sink.BeginConfig(name)) return false;
            open = true;
        } else if (word == "DISABLE") {
            if (!open) return false;
            skipBlanks(in);
            std::uint32_t id = 0;
            if (!readHex(in, id)) return false;
            sink.AddDisabled(id);
        }
        // Drops whatever is left of the line, including the path after an ID, and consumes the
        // line end.
        skipLine(in);
    }
}

}  // namespace

bool importExportFile(const std::string& bytes, ConfigImporterSink& sink) {
    TextInput in(bytes);
    // The body is not read when the header fails, but Finish is still called, once, with the
    // result.
    const bool succeeded = readHeader(in) && readBody(in, sink);
    sink.Finish(succeeded);
    return succeeded;
}

}  // namespace modulary::text
