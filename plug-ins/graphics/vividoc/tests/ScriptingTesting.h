#pragma once

#include "SettingsTesting.h"
#include "lintel/ScriptProviders.h"

#include <string>

namespace vividoc_testing {

// What a provider answered one request: its code, the value it returned (if
// any) and the error the script-error utility recorded.
struct ScriptAnswer {
    ErrorCode code;
    ScriptData value;
    ErrorCode scriptError;
    ScriptID errorProperty;
};

// A started host with Vividoc whose script providers a test asks directly,
// as the host's router would.
class ScriptingTest : public SettingsTest {
protected:
    InterfacePtr<IScriptProvider> provider(ClassID boss) { return create<IScriptProvider>(boss); }

    static ScriptAnswer get(const InterfacePtr<IScriptProvider>& provider, const char (&property)[5], IScript* parent = nullptr);
    static ScriptAnswer set(const InterfacePtr<IScriptProvider>& provider, const char (&property)[5], const ScriptData& value,
                            IScript* parent = nullptr);
    // A write whose request carries no value.
    static ScriptAnswer setNothing(const InterfacePtr<IScriptProvider>& provider, const char (&property)[5], IScript* parent = nullptr);
    static ScriptAnswer ask(const InterfacePtr<IScriptProvider>& provider, ScriptID property, ScriptEventData& request,
                            IScript* parent);
};

ScriptData enumerator(const char (&id)[5]);
ScriptData integer(std::int32_t value);
ScriptData real(double value);
ScriptData boolean(bool value);
ScriptData text(const std::wstring& value);
ScriptData list(std::initializer_list<ScriptData> items);
ScriptID enumeratorOf(const ScriptData& value);
std::string scriptIDText(ScriptID id);

inline constexpr ClassID kSWFPrefsProviderBoss{0x20508};
inline constexpr ClassID kYRFPrefsProviderBoss{0x20509};
inline constexpr ClassID kTransitionProviderBoss{0x20506};

}  // namespace vividoc_testing
