/*
 * Checks the built TamselCanvas.dll from outside: its exported names against a complete list, and
 * its embedded data sheet against the expected bytes. Both cases draw on one cached reading, for
 * which a Python script prints the demangled names and writes the sheet to a temporary file.
 * Whichever case runs first pays for that reading.
 */
#include "AdamFixtures.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

// The module is looked for beside the running test program, whatever the working directory is, so
// the two must lie in the same directory.
std::filesystem::path canvasModule() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / L"TamselCanvas.dll";
}

// Gathers the distinct non-empty lines. Order and repeats are lost on purpose: several decorated
// names can demangle to one text, and the comparison is about which texts occur.
std::set<std::string> lines(const std::string& text) {
    std::set<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) result.insert(line);
    return result;
}

// What the cases judge of the built module, read by one run of python3-pefile:
// its export names, spelled out by the cross c++filt, and the bytes of its data
// sheet resource (empty when there is none). The module is some 140 MB, most of
// it debug information; pefile reads only the two directories the cases need,
// where its full parse of every directory took half a minute a time.
struct ModuleReading {
    // With exit code 0 the output is the list of names, one to a line; otherwise the cases print
    // it to explain the failure.
    testing_support::HostToolResult demangled;
    std::string sheet;
};

const ModuleReading& moduleReading() {
    // The static runs the lambda on the first call and hands later calls the same object. A
    // non-zero exit code is kept as well, so each case has to check it before judging the rest.
    static const ModuleReading reading = [] {
        testing_support::TempDir temp{L"canvas-module"};
        const std::filesystem::path sheet = temp.path() / L"sheet.adm";
        ModuleReading read;
        // The exported names start with _Z, without the extra underscore that 32-bit Windows
        // symbols carry, so c++filt must not strip one or it would recognise nothing. An export by
        // ordinal alone has no name to decode and stops the script with an error. The flush comes
        // before the child process because both write to the same output, and check=True makes a
        // failing filter fail the script.
        read.demangled = testing_support::runPython(R"(
import subprocess, sys, pefile
pe = pefile.PE(sys.argv[1], fast_load=True)
pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_EXPORT'],
                                       pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_RESOURCE']])
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.name is not None and str(kind.name).upper() == 'ADM':
        for item in kind.directory.entries:
            if item.name is not None and str(item.name).upper() == 'CANVASDATA':
                data = item.directory.entries[0].data.struct
                with open(sys.argv[2], 'wb') as out:
                    out.write(pe.get_data(data.OffsetToData, data.Size))
names = sorted({symbol.name.decode() for symbol in pe.DIRECTORY_ENTRY_EXPORT.symbols} - {''})
sys.stdout.flush()
subprocess.run(['i686-w64-mingw32-c++filt', '--no-strip-underscore'], input='\n'.join(names) + '\n',
               text=True, check=True)
)",
                                                    {testing_support::hostPath(canvasModule()),
                                                     testing_support::hostPath(sheet)});
        // No file means that the script found no such resource or stopped before writing it. The
        // bytes are read now, while the temporary directory still exists.
        if (std::filesystem::exists(sheet)) read.sheet = testing_support::readFileBytes(sheet);
        return read;
    }();
    return reading;
}

}  // namespace

// python3-pefile lists the module's exports and the cross c++filt spells each
// one out: the interface a host binds, and nothing else.
TEST(CanvasModule, ExportsTheInterfaceByItsDecoratedNames) {
    const auto& demangled = moduleReading().demangled;
    ASSERT_EQ(demangled.exitCode, 0) << demangled.output;
    const std::string ns = "tolvo::tamsel_canvas::";
    const std::string v0 = ns + "version_0::";
    // The demangler knows no typedefs, so the dictionary has to be spelled as the whole template
    // with its hash and equality arguments, down to the space between closing brackets.
    const std::string dictionary =
        "tolvo::version_1::closed_hash_map<tolvo::version_1::name_t, tolvo::version_1::any_regular_t, "
        "std::hash<tolvo::version_1::name_t>, std::equal_to<tolvo::version_1::name_t> > const&";
    // This is std::string under libstdc++'s newer ABI; a module built with the older one would
    // lack the __cxx11 part and not match.
    const std::string text =
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&";
    // The sets are compared for equality, so an added export fails the case just as a lost one
    // does. Parameter types are part of a decorated name, but a plain function's own return type
    // is not, so a change of return type goes unnoticed here.
    std::set<std::string> expected = {
        v0 + "session_t::session_t(" + dictionary + ")",
        v0 + "session_t::~session_t()",
        v0 + "session_t::get_session()",
        v0 + "session_t::get_canvas_data()",
        v0 + "session_t::get_log_level() const",
        v0 + "session_t::set_log_level(unsigned long)",
        v0 + "data_model_t::data_model_t(char const*, unsigned long, " + dictionary + ")",
        v0 + "data_model_t::~data_model_t()",
        v0 + "data_model_t::set_cell_value(tolvo::version_1::name_t, tolvo::version_1::any_regular_t const&)",
        v0 + "data_model_t::touch_cell(tolvo::version_1::name_t)",
        v0 + "data_model_t::update()",
        v0 + "data_model_t::monitor_cell_value(tolvo::version_1::name_t, void (*)(" + v0 +
            "data_model_t&, tolvo::version_1::name_t, tolvo::version_1::any_regular_t const&, void*), void*)",
        v0 + "data_model_t::remove_monitor(unsigned long)",
        v0 + "exception_t::exception_t(" + v0 + "exception_t::implementation_t*, " + text + ")",
        v0 + "exception_t::exception_t(" + v0 + "exception_t const&)",
        v0 + "exception_t::operator=(" + v0 + "exception_t const&)",
        v0 + "exception_t::~exception_t()",
        v0 + "exception_t::get_error() const",
        "vtable for " + v0 + "exception_t",
        "typeinfo for " + v0 + "exception_t",
        "typeinfo name for " + v0 + "exception_t",
        ns + "localization_change_callback(tolvo::version_1::vector<char> (*)(char const*, unsigned long, "
             "void*), void*)",
        ns + "test_exception(unsigned short)",
        ns + "get_version()",
        ns + "get_build_date()",
        ns + "get_build_branch()",
        ns + "get_build_version()",
        ns + "canvas_require(bool)",
        ns + "throw_canvas_error(int)",
        ns + "throw_canvas_win32_error(unsigned long)",
    };
    const std::string xml = ns + "sparvel_external_interface::version_0::";
    // One overload for each argument type: "bool", for example, adds the name ending in
    // write_response(bool).
    for (const std::string& argument :
         {std::string("tolvo::version_1::null_t"), std::string("tolvo::version_1::empty_t"), std::string("bool"),
          std::string("double"), std::string("tolvo::version_1::any_regular_t const&"), dictionary,
          std::string("tolvo::version_1::date_t const&"), std::string("tolvo::version_1::class_t const&"),
          std::string("tolvo::version_1::string_t const&"),
          std::string("tolvo::version_1::vector<tolvo::version_1::any_regular_t> const&")})
        expected.insert(xml + "write_response(" + argument + ")");
    expected.insert(xml + "write_request(" + xml + "request_t const&)");
    expected.insert(xml + "read_request(char const*, unsigned long)");
    expected.insert(xml + "read_response(char const*, unsigned long)");
    // HWND is a typedef for a pointer to the struct HWND__, and the decorated name carries the
    // struct.
    expected.insert(xml + "sparvel_player_invoke_request(HWND__*, " + xml + "request_t const&)");
    expected.insert(v0 + "sparvel_canvas_bind(HWND__*, " + v0 + "data_model_t&, " + dictionary +
                    ", void (*)(tolvo::version_1::name_t, tolvo::version_1::any_regular_t const&, void*), void*)");
    // The last parameter is a pointer to a dictionary that is not const. Cutting the 7 characters
    // of " const&" from the dictionary's text leaves the bare type, to which the asterisk is
    // added.
    expected.insert(v0 + "eve_canvas_create(HWND__*, char const*, unsigned long, " + v0 + "data_model_t&, " +
                    dictionary +
                    ", void (*)(tolvo::version_1::name_t, tolvo::version_1::any_regular_t const&, void*), void*, "
                    "HWND__*&, tolvo::version_1::name_t*, " + dictionary.substr(0, dictionary.size() - 7) + "*)");
    // The keys are data members, not functions, so their names have no parameter list, and a
    // change of a key's type would not show here.
    for (const char* key :
         {"malloc_option_key_k", "free_option_key_k", "background_color_dictionary_key_k", "red_option_key_k",
          "green_option_key_k", "blue_option_key_k", "alpha_option_key_k", "brightness_value_key_k",
          "theme_values_key_k", "theme_font_key_k", "theme_font_size_key_k"})
        expected.insert(v0 + "session_t::" + key);
    EXPECT_EQ(lines(demangled.output), expected) << "complete and base object forms spell alike";
}

// The data sheet python3-pefile finds in the module is the sheet's file, byte for byte.
TEST(CanvasModule, CarriesTheCanvasDataSheet) {
    const std::string sheet = tolvo_test::canvas_data_sheet();
    // An empty expected sheet would equal the empty reading of a module without the resource, and
    // the case would pass for nothing.
    ASSERT_FALSE(sheet.empty());
    ASSERT_EQ(moduleReading().demangled.exitCode, 0) << moduleReading().demangled.output;
    EXPECT_EQ(moduleReading().sheet, sheet);
}
