#pragma once

#include "lintel/IScriptEventData.h"
#include "lintel/LintelAPI.h"

// A property the session's vocabulary does not declare on the object's type:
// the request fails before any provider sees it.
inline constexpr ErrorCode kScriptUndeclaredPropertyError{0x7710};
inline constexpr ScriptID kApplicationScriptType = MakeScriptID("capp");

// The application as scripts see it, counted: the same object every time.
LINTEL_API IScript* LintelQueryApplicationScript();
// Hands the request to the provider the session's vocabulary binds to the
// property of the parent's type (the application's when there is no parent),
// and answers what the provider answers.
LINTEL_API ErrorCode LintelScriptAccess(IScript* parent, ScriptID property, IScriptEventData* data);
// The property's declared type ("int 72 2400", "enum vvjq", "list 2 int"...)
// into the buffer, ended by a 0; its length, or 0 when it is not declared.
LINTEL_API std::int32_t LintelScriptPropertyType(ScriptID property, char* buffer, std::int32_t capacity);
// The properties declared on an object type, into the array; how many there are.
LINTEL_API std::int32_t LintelScriptProperties(ScriptID objectType, ScriptID* properties, std::int32_t capacity);
