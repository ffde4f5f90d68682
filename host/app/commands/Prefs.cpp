// `brivane prefs [--format SWF|PackagedYRF] [--workspace FILE] [property[=value]]...`:
// reads or writes the session's export preferences through script requests,
// as a script would, and prints each property asked (every declared one when
// none is named) as property=value. A value is read by the property's declared
// type: a number, true or false, an enumerator's four characters, a list as
// "800,600", a page range as its text or prna. The session's workspace is
// kept in the file (by default Brivane\Workspace.bws in the roaming
// application data), so a value written here reads back in the next process.
// A request that only reads leaves the file as it was; a file that is not a
// workspace is refused, never replaced. The sample (the demo, --sample)
// writes pver=144 and ftop=ftsi, then reads them in a new session.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "StagedOutput.h"
#include "harness/HostSession.h"
#include "lintel/ScriptRouting.h"

#include <charconv>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

namespace brivane {
namespace {

std::optional<std::int32_t> wholeNumber(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

ScriptData enumeratorValue(const std::string& text) {
    ScriptData value;
    std::uint32_t id = 0;
    for (const char c : text) id = (id << 8) | static_cast<unsigned char>(c);
    value.SetEnumeration(ScriptID{id});
    return value;
}

// The script value the text stands for under the declared type; none when it
// is not one.
std::optional<ScriptData> parseValue(const std::string& type, const std::string& text) {
    ScriptData value;
    if (type.rfind("int", 0) == 0) {
        const auto number = wholeNumber(text);
        if (!number) return std::nullopt;
        value.SetInt32(*number);
    } else if (type == "bool") {
        if (text != "true" && text != "false") return std::nullopt;
        value.SetBoolean(text == "true" ? kTrue : kFalse);
    } else if (type.rfind("real", 0) == 0) {
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') return std::nullopt;
        value.SetTSReal(number);
    } else if (type.rfind("list", 0) == 0) {
        std::vector<ScriptData> items;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            const auto number = wholeNumber(text.substr(start, comma - start));
            if (!number) return std::nullopt;
            items.emplace_back().SetInt32(*number);
            start = comma + 1;
        }
        value.SetList(items);
    } else if (type.rfind("enum", 0) == 0) {
        if (text.size() != 4) return std::nullopt;
        return enumeratorValue(text);
    } else if (type == "text or enum prna" && text == "prna") {
        return enumeratorValue(text);
    } else {
        // Texts, and a flattener style named by its name (the session then
        // takes its first style).
        value.SetTSString(TSString::FromUTF8(text.c_str()));
    }
    return value;
}

std::string scriptIDText(ScriptID id) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((id.Get() >> shift) & 0xFF);
    return text;
}

std::string valueText(const ScriptData& value) {
    std::int32_t number = 0;
    bool16 flag = kFalse;
    double real = 0;
    ScriptID id;
    TSString text;
    std::vector<ScriptData> items;
    if (value.GetType() == ScriptDataType::Int32 && value.GetInt32(&number) == kSuccess) return std::to_string(number);
    if (value.GetBoolean(&flag) == kSuccess) return flag ? "true" : "false";
    if (value.GetType() == ScriptDataType::Real && value.GetTSReal(&real) == kSuccess) {
        char written[32];
        std::snprintf(written, sizeof written, "%.10g", real);
        return written;
    }
    if (value.GetEnumeration(&id) == kSuccess) return scriptIDText(id);
    if (value.GetTSString(&text) == kSuccess) return ToUTF8(text);
    if (value.GetList(&items) == kSuccess) {
        std::string joined;
        for (const ScriptData& item : items) joined += (joined.empty() ? "" : ",") + valueText(item);
        return joined;
    }
    if (IScript* object = value.QueryObject()) {
        const std::string described = "object " + scriptIDText(object->GetObjectType()) + " " +
                                      std::to_string(object->GetUID().Get());
        object->Release();
        return described;
    }
    return "";
}

std::filesystem::path defaultWorkspace() {
    const wchar_t* roaming = _wgetenv(L"APPDATA");
    return std::filesystem::path(roaming ? roaming : L".") / L"Brivane" / L"Workspace.bws";
}

// Puts a copy of the file in the target's place. The copy is staged as every
// output is, in a folder of its own beside the target, and moved over it in
// one step: a save that fails part way leaves the old file whole, and no file
// of the user's is taken for the copy. Answers why it failed; empty when done.
std::string replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    StagedOutput copy(to);
    if (std::string problem = copy.problem(); !problem.empty()) return problem;
    std::error_code failed;
    if (!std::filesystem::copy_file(from, copy.temporary(), failed))
        return cannotWrite(to, systemReason(failed));
    std::string error;
    return copy.commit(error) ? std::string() : error;
}

// A workspace file begins with "BWS1".
constexpr char kWorkspaceSignature[] = {'B', 'W', 'S', '1'};

// Why the file is no workspace to read; empty when it may be one.
std::string notAWorkspace(const std::filesystem::path& file) {
    if (std::filesystem::is_directory(file)) return "it is a folder";
    std::ifstream in(file, std::ios::binary);
    char head[sizeof kWorkspaceSignature] = {};
    if (!in) return "it cannot be opened";
    if (!in.read(head, sizeof head) || !std::equal(std::begin(head), std::end(head), kWorkspaceSignature))
        return "it is not a workspace file";
    return {};
}

struct PrefsRequest {
    std::string object = "app.swfp";
    std::filesystem::path workspace = defaultWorkspace();
    std::vector<std::string> properties;
};

// Every named property is one of the session's and every value one of its
// type; known once the plug-ins have started, so checked in the session,
// before anything is written.
std::string refusedProperty(const std::vector<std::string>& properties) {
    for (const std::string& entry : properties) {
        const std::size_t equals = entry.find('=');
        const std::string property = entry.substr(0, equals);
        const std::string type = property.size() == 4 ? harness::HostScripting::TypeOf(property) : "";
        if (type.empty()) return "not a property: " + entry;
        if (equals != std::string::npos && !parseValue(type, entry.substr(equals + 1)))
            return property + ": not a value of its type (" + type + ")";
    }
    return {};
}

int runRequests(const CommandContext& context, const PrefsRequest& request) {
    std::ostream& out = context.out;
    std::ostream& err = context.err;
    const bool exists = std::filesystem::exists(request.workspace);
    if (exists) {
        if (const std::string why = notAWorkspace(request.workspace); !why.empty())
            return failure(context, cannotRead(request.workspace, why));
    }
    harness::HostSession session({harness::HostSession::plugin(L"Vividoc.dll")});
    std::string problems;
    if (exists) {
        bool restored = false;
        problems = session.Restart([&] {
            std::filesystem::create_directories(session.workspaceFolder());
            restored = replaceFile(request.workspace, session.workspaceFile()).empty();
        });
        // The host sets a workspace it cannot read aside and starts with defaults.
        const bool damaged = std::filesystem::exists(session.workspaceFolder() / L"Workspace.bws.bad");
        if (!restored || damaged) {
            static_cast<void>(session.Stop());
            return failure(context, cannotRead(request.workspace,
                                               damaged ? "the workspace is damaged" : "it cannot be copied"));
        }
    }
    if (const std::string refused = refusedProperty(request.properties); !refused.empty()) {
        static_cast<void>(session.Stop());
        return usageError(context, refused);
    }
    std::vector<std::string> properties = request.properties;
    if (properties.empty()) {
        const ScriptID type = request.object == "app.swfp" ? MakeScriptID("swfe") : MakeScriptID("yrfe");
        std::vector<ScriptID> declared(64);
        declared.resize(static_cast<std::size_t>(
            std::min<std::int32_t>(64, LintelScriptProperties(type, declared.data(), 64))));
        for (const ScriptID id : declared) properties.push_back(scriptIDText(id));
    }
    const harness::HostScripting scripting = session.Script();
    bool good = problems.empty();
    bool wrote = false;
    for (const std::string& entry : properties) {
        const std::size_t equals = entry.find('=');
        const std::string property = entry.substr(0, equals);
        if (equals != std::string::npos) {
            const auto value = parseValue(harness::HostScripting::TypeOf(property), entry.substr(equals + 1));
            const harness::ScriptResult written = scripting.Set(request.object, property, *value);
            if (written.code != 0) {
                char code[16];
                std::snprintf(code, sizeof code, "0x%X", written.code);
                err << property << ": refused, error " << code << "\n";
                good = false;
                continue;
            }
            wrote = true;
        }
        const harness::ScriptResult read = scripting.Get(request.object, property);
        if (read.code != 0) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%X", read.code);
            err << property << ": error " << code << "\n";
            good = false;
            continue;
        }
        out << property << "=" << valueText(read.value) << "\n";
    }
    problems += session.Stop();
    if (!problems.empty()) return failure(context, problems);
    // Only a request that set a value changes the file.
    if (wrote) {
        std::error_code failed;
        if (!request.workspace.parent_path().empty())
            std::filesystem::create_directories(request.workspace.parent_path(), failed);
        if (const std::string problem = replaceFile(session.workspaceFile(), request.workspace);
            !problem.empty())
            return failure(context, problem);
    }
    return good ? kDone : kFailed;
}

int runPrefs(CommandContext& context) {
    PrefsRequest request;
    const auto& arguments = context.arguments;
    if (context.sample) {
        // A write, then the values read back by a new session.
        request.workspace = context.outputFolder / L"prefs-workspace.bws";
        request.properties = {"pver=144", "ftop=ftsi"};
        if (runRequests(context, request) != kDone) return kFailed;
        request.properties = {"pver", "ftop", "pvss"};
        return runRequests(context, request);
    }
    int status = kDone;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--format" || arguments[i] == "--workspace") {
            const bool format = arguments[i] == "--format";
            const auto value = optionValue(context, i, status);
            if (!value) return status;
            if (!format) {
                request.workspace = pathArgument(*value);
            } else if (*value == "SWF" || *value == "PackagedYRF") {
                request.object = *value == "SWF" ? "app.swfp" : "app.yrfp";
            } else {
                return usageError(context, "unknown format " + *value + " (SWF or PackagedYRF)");
            }
        } else if (arguments[i].rfind("--", 0) == 0) {
            return usageError(context, "unknown option " + arguments[i]);
        } else {
            request.properties.push_back(arguments[i]);
        }
    }
    return runRequests(context, request);
}

const RegisterCommand registration(
    {.name = "prefs",
     .usage = "[--format SWF|PackagedYRF] [--workspace FILE] [property[=value]]...",
     .inDemo = true,
     .run = runPrefs,
     .summary = "read or set the export preferences by script requests, kept in a workspace file",
     .details = "  --format SWF|PackagedYRF  the movie's preferences (the default) or the package's\n"
                "  --workspace FILE          the workspace file (default: Brivane\\Workspace.bws in the roaming\n"
                "                            application data); a file that is not a workspace is refused\n"
                "  property                  a four-character property to print (none: every one declared)\n"
                "  property=value            a value to set, then print: a number, true or false, an\n"
                "                            enumerator's four characters, a list as 800,600, a page range\n"
                "A request that only reads leaves the workspace file as it was; one that sets a value\n"
                "replaces it whole once the session has ended."});

}  // namespace
}  // namespace brivane
