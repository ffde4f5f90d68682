/*
 * Reads and writes script properties of objects that a test names as text. The name is first
 * resolved to a script object: the application, an object one of its properties returns, or a
 * spread of the front document. The property name is packed into a four-character ID and sent to
 * that object as a request, and the answer is copied into a ScriptResult with two codes, the
 * call's own and the script error.
 */
#include "harness/HostScripting.h"

#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ScriptRouting.h"

#include <charconv>

namespace harness {
namespace {

// Packs four characters with the first in the highest byte, so "abcd" becomes 0x61626364. The cast
// keeps a character above 0x7F from spreading its sign bit over the others.
ScriptID scriptID(const std::string& text) {
    if (text.size() != 4) return kInvalidScriptID;
    std::uint32_t value = 0;
    for (const char c : text) value = (value << 8) | static_cast<unsigned char>(c);
    return ScriptID{value};
}

ScriptResult access(IScript* parent, const std::string& property, ScriptAccess kind, const ScriptData* value) {
    ScriptEventData request(kind);
    const ScriptID id = scriptID(property);
    if (value) request.AddRequestData(id, *value);
    ScriptResult result;
    result.code = LintelScriptAccess(parent, id, &request).Get();
    // A request may return several entries; only those under the requested ID count, and the last
    // of them is kept.
    for (const ScriptReturnData& returned : request.ReturnData())
        if (returned.id == id) result.value = returned.value;
    result.scriptError = request.Error().Get();
    return result;
}

// The object a script names, counted; null when there is none.
InterfacePtr<IScript> findObject(const std::string& object) {
    const InterfacePtr<IScript> application(LintelQueryApplicationScript());
    if (object == "app") return application;
    if (object.rfind("app.", 0) == 0) {
        // For "app." plus a property, reads that property from the application and takes the
        // object it returns; a failed read gives null.
        const ScriptResult answer = access(application.get(), object.substr(4), ScriptAccess::Get, nullptr);
        return InterfacePtr<IScript>(answer.code == 0 ? answer.value.QueryObject() : nullptr);
    }
    if (object.rfind("spread:", 0) == 0) {
        std::uint32_t uid = 0;
        const char* digits = object.c_str() + 7;
        const char* end = object.c_str() + object.size();
        // The number must reach to the end of the text: "spread:12x" stops at the x and names no
        // object.
        if (std::from_chars(digits, end, uid).ptr != end) return {};
        const InterfacePtr<ILayoutUtils> layout(
            static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
        const InterfacePtr<ITSUnknown> document(layout ? layout->QueryFrontDocument() : nullptr);
        IDataBase* database = document ? GetDataBase(document.get()) : nullptr;
        // The UID is checked against the front document before the object is opened.
        if (!database || !database->IsValidUID(UID(uid))) return {};
        return InterfacePtr<IScript>(static_cast<IScript*>(database->Instantiate(UID(uid), kScriptIID)));
    }
    return {};
}

ScriptResult request(const std::string& object, const std::string& property, ScriptAccess kind,
                     const ScriptData* value) {
    const InterfacePtr<IScript> parent = findObject(object);
    // With no object there is nothing to ask, so the result carries the failure code, no value and
    // no script error.
    if (!parent) return {kFailure.Get(), {}, 0};
    return access(parent.get(), property, kind, value);
}

}  // namespace

ScriptResult HostScripting::Get(const std::string& object, const std::string& property) const {
    return request(object, property, ScriptAccess::Get, nullptr);
}

ScriptResult HostScripting::Set(const std::string& object, const std::string& property,
                                const ScriptData& value) const {
    return request(object, property, ScriptAccess::Put, &value);
}

std::string HostScripting::TypeOf(const std::string& property) {
    char type[128] = {};
    const std::int32_t length = LintelScriptPropertyType(scriptID(property), type, sizeof type);
    return length > 0 ? std::string(type) : std::string();
}

}  // namespace harness
