/*
 * Reads tab-separated declarations of script objects, properties and providers, and answers which
 * provider class serves a property of an object. sessionVocabulary feeds the host's own text and
 * then each started plug-in's resource through Add, which fills shared lookup tables. Order
 * matters, since a line can refer just to contexts and numbered elements declared before it.
 * ProviderOf, TypeOf and PropertiesOf then read those tables. What Add keeps are numbers and
 * copied strings, so the text may go away after the call.
 */
#include "ScriptVocabulary.h"

#include "Host.h"
#include "ModuleResources.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

namespace lintel {
namespace {

// What the host declares itself: the application and spread objects the
// plug-ins' entries name by element, the application's own name and version
// (answered by the host's provider 0x7711), and the properties the plug-ins
// answer but leave to the host to declare.
constexpr std::string_view kHostVocabulary =
    "contexts\tall\t6:0x7704:0xFE01FE 6:0x7704:0xFE04FE 6:0x1B40B:0xFE02FE\n"
    "object\t0x16128\tcapp\tapplication\tThe application.\t-\t-\tall\n"
    "object\t0x529\tsprd\tspread\tA spread.\t-\t-\tall\n"
    "property\t0x7739\tpnam\tname\tThe name of the application.\ttext\tall\n"
    "property\t0x773A\tvers\tversion\tThe version of the application.\ttext\tall\n"
    "provider\t0x7711\t0x16128\t0 1\tpnam vers\tall\n"
    "property\t0xAA2\tpcty\tpage range\tThe page range to export.\ttext or enum prna\tall\n"
    "property\t0x2534\tinHL\tinclude hyperlinks\tFlag indicates whether to include hyperlinks.\tbool\tall\n"
    "property\t0x7737\tpvfs\tflattener style\tThe transparency flattener style.\tobject flsS\tall\n"
    "follow\tswfe\tpvfs\tall\n"
    "follow\tyrfe\tpvfs\tall\n";

// Keeps empty parts, so field positions stay fixed, and gives one empty part for empty text, so
// the first part can be read without a check. The views point into the text given.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Unlike split it drops empty parts, so repeated or trailing spaces do no harm.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    for (std::string_view word : split(text, ' '))
        if (!word.empty()) found.push_back(word);
    return found;
}

// Accepts the text just when all of it is a number: "0x1F" gives 31, while "0x", "0x1G" and a
// value beyond 32 bits give nothing.
std::optional<std::uint32_t> hexNumber(std::string_view text) {
    if (text.size() < 3 || text.substr(0, 2) != "0x") return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

ScriptID ScriptVocabulary::ParseScriptID(std::string_view text) {
    if (text.size() != 4) return kInvalidScriptID;
    std::uint32_t value = 0;
    // The first character ends up in the highest byte: "capp" becomes 0x63617070. The cast keeps a
    // byte above 0x7F from being sign-extended over the earlier ones.
    for (const char c : text) value = (value << 8) | static_cast<unsigned char>(c);
    return ScriptID{value};
}

ScriptID ScriptVocabulary::resolveObject(std::string_view word) const {
    // The number form is tried first, so a four-character word such as "0x1F" is looked up as an
    // element and not read as a ScriptID. A number has to be declared before it is used.
    if (const auto element = hexNumber(word)) {
        const auto found = elements_.find(*element);
        return found == elements_.end() ? kInvalidScriptID : found->second;
    }
    return ParseScriptID(word);
}

ScriptID ScriptVocabulary::resolveProperty(std::string_view word) const { return resolveObject(word); }

// Works line by line and stops at the first bad one, with its number and reason in error. Entries
// from earlier lines stay in the tables; on success error is left untouched.
bool ScriptVocabulary::Add(std::string_view text, const ScriptContext& context, std::string& error) {
    int lineNumber = 0;
    for (std::string_view line : split(text, '\n')) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const auto fields = split(line, '\t');
        const auto fail = [&](const char* why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        const std::string_view kind = fields[0];
        if (kind == "contexts") {
            if (fields.size() != 3) return fail("contexts <name> <contexts>");
            // A name declared again extends its list, also across calls, because the tables
            // outlive a single Add.
            auto& list = contexts_[std::string(fields[1])];
            for (std::string_view word : words(fields[2])) {
                const auto parts = split(word, ':');
                std::uint32_t version = 0;
                // The count is checked before parts 1 and 2 are read; a word of another shape
                // leaves client empty and fails below.
                const auto client = parts.size() == 3 ? hexNumber(parts[1]) : std::nullopt;
                const auto features = parts.size() == 3 ? hexNumber(parts[2]) : std::nullopt;
                if (!client || !features ||
                    std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), version).ec != std::errc())
                    return fail("a context is <version>:<client>:<feature set>");
                list.push_back({version, *client, *features});
            }
            continue;
        }
        // Every kind but "contexts" names its contexts in the last field, whatever its number of
        // fields.
        const auto declared = contexts_.find(std::string(fields.back()));
        if (declared == contexts_.end()) return fail("unknown contexts");
        // An entry for other contexts is skipped before its remaining fields or even its kind are
        // checked, so it cannot fail the text.
        if (std::find(declared->second.begin(), declared->second.end(), context) == declared->second.end()) continue;
        if (kind == "enumeration" || kind == "object" || kind == "property") {
            const auto element = fields.size() >= 6 ? hexNumber(fields[1]) : std::nullopt;
            const ScriptID id = fields.size() >= 6 ? ParseScriptID(fields[2]) : kInvalidScriptID;
            if (!element || id == kInvalidScriptID) return fail("an element needs its ID and ScriptID");
            // Objects, properties and enumerations share this one table, and a later declaration
            // of the same number replaces the earlier.
            elements_[*element] = id;
            if (kind == "property") {
                if (fields.size() != 7) return fail("property <element> <ScriptID> <name> <description> <type> <contexts>");
                types_[id.Get()] = std::string(fields[5]);
            }
        } else if (kind == "enumerator") {
            // Enumerators are checked for form but not stored.
            if (fields.size() != 6 || ParseScriptID(fields[2]) == kInvalidScriptID) return fail("a bad enumerator");
        } else if (kind == "provider") {
            const auto boss = fields.size() == 6 ? hexNumber(fields[1]) : std::nullopt;
            if (!boss) return fail("provider <boss> <objects> <flags> <properties> <contexts>");
            // Flags 0 1 bind properties of the parent (the application),
            // flags 1 0 those of the objects the provider represents.
            const bool ofParent = fields[3] == "0 1";
            const ScriptID application = ParseScriptID("capp");
            for (std::string_view target : words(fields[2])) {
                const ScriptID object = resolveObject(target);
                if (object == kInvalidScriptID) return fail("an unknown object");
                // With flags "0 1" just the application passes, with any other flags just the
                // other objects. The host's own provider line names 0x16128, which resolves to
                // capp, so pnam and vers of capp are bound to class 0x7711.
                if ((object == application) != ofParent) continue;
                for (std::string_view word : words(fields[4])) {
                    const ScriptID property = resolveProperty(word);
                    if (property == kInvalidScriptID) return fail("an unknown property");
                    // A later provider for the same object and property replaces the earlier one.
                    bindings_[{object.Get(), property.Get()}] = ClassID{*boss};
                }
            }
        } else if (kind == "follow") {
            if (fields.size() != 4) return fail("follow <object> <property> <contexts>");
            follows_.push_back({ParseScriptID(fields[1]).Get(), ParseScriptID(fields[2]).Get()});
        } else {
            return fail("an unknown kind of element");
        }
    }
    return true;
}

// An exact binding wins. Failing that, a property listed as following an object goes to the class
// of the first binding found for that object: pvfs on swfe is served by a class already bound to
// some other swfe property. With no such binding, or no follow entry, the answer is kInvalidClass.
ClassID ScriptVocabulary::ProviderOf(ScriptID objectType, ScriptID property) const {
    const auto bound = bindings_.find({objectType.Get(), property.Get()});
    if (bound != bindings_.end()) return bound->second;
    const auto follows =
        std::find(follows_.begin(), follows_.end(), std::make_pair(objectType.Get(), property.Get()));
    if (follows == follows_.end()) return kInvalidClass;
    for (const auto& [key, boss] : bindings_)
        if (key.first == objectType.Get()) return boss;
    return kInvalidClass;
}

std::string ScriptVocabulary::TypeOf(ScriptID property) const {
    const auto found = types_.find(property.Get());
    return found == types_.end() ? std::string() : found->second;
}

std::vector<ScriptID> ScriptVocabulary::PropertiesOf(ScriptID objectType) const {
    std::vector<ScriptID> properties;
    for (const auto& [key, boss] : bindings_)
        if (key.first == objectType.Get()) properties.push_back(ScriptID{key.second});
    // A followed property is listed just when some provider serves the object, so what is listed
    // here can also be routed.
    for (const auto& [object, property] : follows_)
        if (object == objectType.Get() && ProviderOf(objectType, ScriptID{property}) != kInvalidClass)
            properties.push_back(ScriptID{property});
    // Bound and followed properties were gathered separately; sorting by number merges them into
    // one stable order.
    std::sort(properties.begin(), properties.end(), [](ScriptID a, ScriptID b) { return a.Get() < b.Get(); });
    return properties;
}

// Built anew on each call, so it reflects the plug-ins started at that moment. The host's text
// goes first, which lets plug-ins use its contexts and elements.
ScriptVocabulary sessionVocabulary() {
    ScriptVocabulary vocabulary;
    std::string error;
    vocabulary.Add(kHostVocabulary, kSessionScriptContext, error);
    for (const PluginRecord& record : Host::plugins()) {
        if (record.state != kLintelPluginStarted || !record.module) continue;
        const auto resource = findResource(record.module, L"LINTEL_SCRIPT", 1);
        if (!resource) continue;
        // A resource that cannot be read adds what came before the fault.
        vocabulary.Add(std::string_view(reinterpret_cast<const char*>(resource->data()), resource->size()),
                       kSessionScriptContext, error);
    }
    return vocabulary;
}

}  // namespace lintel
