#pragma once

#include "qrb/AFile.h"
#include "qrb/APath.h"
#include "qrb/AString.h"
#include "scripting_sdk/Extension.h"

#include <string>

namespace halvorn {

using scripting::ScriptValue;

// Turns a script string into UTF-16; false when the value is not a string.
bool DecodeScriptString(const ScriptValue& value, tolvo::qrb::AString& text);

// Whether the text a script gives as an entry path can name an entry at all:
// UTF-8 (the lenient decoding would turn other bytes into different names,
// slashes among them) and no longer than a name field holds. It reads only
// the script's bytes, so an absurd text is refused before any path work.
bool IsEntryNameText(const ScriptValue& value);

// A file named by a script, parsed in platform notation; one that is not
// well-formed for a text longer than the longest path the platform takes.
tolvo::qrb::AFile FileArgument(const ScriptValue& value);

// A path given by a script, parsed in platform notation.
tolvo::qrb::APath PathArgument(const ScriptValue& value);

// Whether an entry path stays inside the package: not rooted, no drive, and no
// ".." component that could climb out of it.
bool StaysInsidePackage(const tolvo::qrb::APath& entryPath);

// The entry name of a path: '/'-separated, UTF-8.
std::string EntryName(const tolvo::qrb::APath& entryPath);

std::string ToUtf8(const tolvo::qrb::AString& text);

}  // namespace halvorn
