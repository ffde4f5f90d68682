#pragma once

#include "lintel/ids.h"

// The scripting framework's host IDs. They sit apart from ids.h so that adding
// the framework does not rebuild every user of the common IDs.
inline constexpr TSIID kScriptIID{0x7703};          // a script object
inline constexpr TSIID kScriptProviderIID{0x7704};  // a provider of script properties
inline constexpr TSIID kScriptErrorUtilsIID{0x770C};
inline constexpr ClassID kPrefsScriptObjectBoss{0x770A};  // a preference object
inline constexpr ClassID kScriptProviderBoss{0x770B};     // the parent of provider bosses
inline constexpr ErrorCode kInvalidScriptValueError{0x770D};
// A value of another type than the one asked of a ScriptData, or a request
// without the asked value.
inline constexpr ErrorCode kScriptDataTypeError{0x770E};
inline constexpr ErrorCode kScriptNoRequestDataError{0x770F};

// A ScriptID from its four characters, first character highest.
constexpr ScriptID MakeScriptID(const char (&text)[5]) {
    return ScriptID{(static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
                    (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
                    (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
                    static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]))};
}

// The utility that tells whether scripts may change a spread (0x832), and the
// object types of the script objects the model answers.
inline constexpr TSIID kScriptSpreadUtilsIID{0x832};
inline constexpr ScriptID kSpreadScriptType = MakeScriptID("sprd");
inline constexpr ScriptID kFlattenerStyleScriptType = MakeScriptID("flsS");

// The stand-in's implementation of the script-error utility on the utilities boss.
inline constexpr ImplementationID kScriptErrorUtilsImpl{0xFF0770};
// The host's provider of the application's own properties, its name and version.
inline constexpr ClassID kApplicationScriptProviderBoss{0x7711};
inline constexpr ImplementationID kApplicationScriptProviderImpl{0xFF0771};
inline constexpr ScriptID kApplicationNameProperty = MakeScriptID("pnam");
inline constexpr ScriptID kApplicationVersionProperty = MakeScriptID("vers");
