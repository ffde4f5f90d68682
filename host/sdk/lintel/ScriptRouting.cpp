/*
 * Routes script property requests to the provider classes that the session's vocabulary names, and
 * answers what it declares. Each call that needs the vocabulary gets a freshly built one from
 * sessionVocabulary.
 */
#include "lintel/ScriptRouting.h"

#include "ScriptVocabulary.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ScriptProviders.h"

#include <algorithm>
#include <cstring>

using lintel::sessionVocabulary;

LINTEL_API IScript* LintelQueryApplicationScript() {
    // There is one application: every request names the same object. It holds
    // nothing of a session, so it may outlive one; its own reference is kept.
    static IScript* const application = SingletonScriptObject::Create(kApplicationScriptType, kInvalidClass);
    // This reference is the caller's to release; the static pointer keeps the one from Create.
    application->AddRef();
    return application;
}

LINTEL_API ErrorCode LintelScriptAccess(IScript* parent, ScriptID property, IScriptEventData* data) {
    if (!data) return kFailure;
    // A null parent means the application, though the provider is still handed the null.
    const ScriptID objectType = parent ? parent->GetObjectType() : kApplicationScriptType;
    const ClassID boss = sessionVocabulary().ProviderOf(objectType, property);
    if (boss == kInvalidClass) return kScriptUndeclaredPropertyError;
    const InterfacePtr<IScriptProvider> provider(
        static_cast<IScriptProvider*>(CreateObject(boss, IScriptProvider::kDefaultIID)));
    if (!provider) return kFailure;
    return provider->AccessProperty(property, data, parent);
}

LINTEL_API std::int32_t LintelScriptPropertyType(ScriptID property, char* buffer, std::int32_t capacity) {
    const std::string type = sessionVocabulary().TypeOf(property);
    // The full length is returned even when nothing is copied, so a caller can ask for the size
    // first.
    if (type.empty() || !buffer || capacity <= 0) return static_cast<std::int32_t>(type.size());
    // One byte is kept for the terminator: "bool" with a capacity of 3 is copied as "bo", and 4 is
    // returned.
    const std::size_t copied = std::min(type.size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, type.data(), copied);
    buffer[copied] = '\0';
    return static_cast<std::int32_t>(type.size());
}

LINTEL_API std::int32_t LintelScriptProperties(ScriptID objectType, ScriptID* properties, std::int32_t capacity) {
    const auto declared = sessionVocabulary().PropertiesOf(objectType);
    // Null properties or a small capacity limit the copying, not the returned count.
    for (std::int32_t at = 0; properties && at < capacity && at < static_cast<std::int32_t>(declared.size()); ++at)
        properties[at] = declared[static_cast<std::size_t>(at)];
    return static_cast<std::int32_t>(declared.size());
}
