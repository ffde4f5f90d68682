#pragma once

#include "lintel/ids.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lintel {

// One context an element is declared for: script version, client class and
// feature set.
struct ScriptContext {
    std::uint32_t version;
    std::uint32_t client;
    std::uint32_t features;
    bool operator==(const ScriptContext&) const = default;
};

// The context of the host's scripting session (version 6, client 0x7704,
// feature set 0xFE01FE), the one requests are routed in.
inline constexpr ScriptContext kSessionScriptContext{6, 0x7704, 0xFE01FE};

// What the scripting resources (LINTEL_SCRIPT 1, UTF-8 text, one element a
// tab-separated line) declare: which provider boss answers a property of an
// object type, and each property's declared type. Host elements a resource
// names by number (0x16128, 0xAA2, 0x529) resolve through the host's own
// vocabulary, read first.
class ScriptVocabulary {
public:
    // Adds one resource's declarations for the context; false, with the
    // reason, for a line that cannot be read (what came before it stays).
    bool Add(std::string_view text, const ScriptContext& context, std::string& error);

    // The provider boss bound to the property of the object type; kInvalidClass
    // when the property is not declared there.
    ClassID ProviderOf(ScriptID objectType, ScriptID property) const;
    // The declared type ("int 72 2400", "enum vvjq", ...); empty when none.
    std::string TypeOf(ScriptID property) const;
    // Every property declared on the object type, in ScriptID order.
    std::vector<ScriptID> PropertiesOf(ScriptID objectType) const;

    static ScriptID ParseScriptID(std::string_view text);

private:
    ScriptID resolveObject(std::string_view word) const;
    ScriptID resolveProperty(std::string_view word) const;

    std::map<std::string, std::vector<ScriptContext>> contexts_;
    std::map<std::uint32_t, ScriptID> elements_;  // element ID to ScriptID
    std::map<std::uint32_t, std::string> types_;  // property ScriptID to type
    std::map<std::pair<std::uint32_t, std::uint32_t>, ClassID> bindings_;
    // Properties the host declares on an object type for whichever provider
    // answers that type.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> follows_;
};

// The session's vocabulary: the host's own, then every started plug-in's
// LINTEL_SCRIPT 1. Read anew for each request, so plug-ins started or stopped
// since count.
ScriptVocabulary sessionVocabulary();

}  // namespace lintel
