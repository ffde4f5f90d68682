/*
 * Reads and writes preset files, which hold an array of categories written as an expression.
 * Reading parses the text, accepts only programs made of literals and evaluates them on the shared
 * virtual machine; failures of any kind come back as an empty array. Saving writes a temporary
 * file and then moves it over the real one.
 */
#include "canvas_presets/PresetFile.h"

#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_core/files/DirectoryPath.h"
#include "canvas_core/files/FilePath.h"
#include "canvas_formatting/FormatStream.h"
#include "canvas_formatting/ValueFormatter.h"
#include "canvas_parsing/ExpressionParser.h"
#include "canvas_parsing/TokenNames.h"
#include "canvas_vm/VirtualMachine.h"

#include <windows.h>

#include <fstream>

namespace zeladameve {

using tolvo::any_regular_t;
using tolvo::array_t;
using tolvo::name_t;
using zelcore::filesupport::DirectoryPath;
using zelcore::filesupport::FilePath;

namespace {

// The operators our formatter's literals compile to: arrays, dictionaries and
// the negative and infinite numbers ("-1", "1/0").
bool literal_operator(name_t op) {
    namespace token = tolvo::token;
    return op == name_t(token::array) || op == name_t(token::dictionary) || op == name_t(token::unary_negate) ||
           op == name_t(token::divide);
}

// Nested arrays are programs of their own and are checked the same way. Names that start with a
// dot are operators; other names and plain values pass.
bool literal_program(const array_t& program) {
    for (const any_regular_t& step : program) {
        if (step.is_type<array_t>()) {
            if (!literal_program(step.cast<array_t>())) return false;
            continue;
        }
        if (!step.is_type<name_t>()) continue;
        const name_t op = step.cast<name_t>();
        if (op.c_str()[0] == '.' && !literal_operator(op)) return false;
    }
    return true;
}

// May throw, so both callers use it inside their try blocks.
std::string narrow_path(const std::wstring& path) {
    return FilePath::InDirectory(DirectoryPath::FromString(path).GetParent(),
                                 path.substr(path.find_last_of(L'\\') + 1))
        .GetNarrowPath();
}

}  // namespace

array_t read_preset_file(std::istream& in, const std::string& stream_name) {
    // A file that could not be opened arrives here as a failed stream.
    if (!in.good()) return array_t();
    try {
        tolvo::expression_parser parser(in, tolvo::line_position_t(name_t(stream_name.c_str())));
        array_t program;
        // The check comes before the evaluation, so a program with any other operator is never
        // run.
        if (!parser.is_expression(program) || !literal_program(program)) return array_t();
        tolvo::virtual_machine_t& machine = shared_virtual_machine();
        machine.evaluate(program);
        const any_regular_t result = std::move(machine.back().value);
        // The machine is shared, so the result must not stay on its stack.
        machine.pop_back();
        if (!result.is_type<array_t>()) return array_t();
        return result.cast<array_t>();
    } catch (...) {
        return array_t();
    }
}

// Creates the two folders, the outer one first, but not the file itself.
std::wstring user_preset_file_path(const std::wstring& top_folder, const std::wstring& domain,
                                   const std::wstring& name, const std::wstring& extension) {
    const DirectoryPath top = DirectoryPath::MakeChild(DirectoryPath::UserDataFolder(), top_folder);
    top.Create();
    const DirectoryPath domainFolder = DirectoryPath::MakeChild(top, domain);
    domainFolder.Create();
    return FilePath::InDirectory(domainFolder, name + extension).GetPath();
}

array_t read_user_preset_file(const std::wstring& path) {
    std::ifstream in;
    try {
        in.open(narrow_path(path), std::ios::binary);
    } catch (...) {
        return array_t();
    }
    return read_preset_file(in, "user_preset_file");
}

// Returns false on failure and leaves the existing file as it was, because that file is touched
// only by the final move.
bool save_user_preset_file(const std::wstring& path, const array_t& categories) {
    const std::wstring temporary = path + L".saving";
    try {
        {
            std::ofstream out(narrow_path(temporary), std::ios::binary | std::ios::trunc);
            out << tolvo::begin_format << categories << tolvo::end_format;
            // Flushing first lets a late write error, such as a full disk, show up in the check
            // below.
            out.flush();
            if (!out.good()) throw std::ios_base::failure("the preset file was not written");
        }
        if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
    } catch (...) {
    }
    // Reached only when the writing or the move failed, to remove what is left of the temporary
    // file.
    DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace zeladameve
