/*
 * Builds script requests, hands them straight to a provider and gathers the outcome in one
 * ScriptAnswer. The get and set helpers differ only in the access kind and the value they put into
 * the request before ask sends it. The free functions wrap plain values as ScriptData for such
 * requests and unpack what comes back.
 */
#include "ScriptingTesting.h"

namespace vividoc_testing {

ScriptAnswer ScriptingTest::ask(const InterfacePtr<IScriptProvider>& provider, ScriptID property, ScriptEventData& request,
                                IScript* parent) {
    // Braces evaluate from left to right, so both errors are read after AccessProperty has run.
    ScriptAnswer answer{provider->AccessProperty(property, &request, parent), {}, request.Error(),
                        request.ErrorProperty()};
    // Values returned under other IDs are ignored; if the property comes twice, the last one
    // counts.
    for (const ScriptReturnData& returned : request.ReturnData())
        if (returned.id == property) answer.value = returned.value;
    return answer;
}

// The array of five takes a literal of exactly four characters and its terminator; other lengths
// do not compile.
ScriptAnswer ScriptingTest::get(const InterfacePtr<IScriptProvider>& provider, const char (&property)[5], IScript* parent) {
    ScriptEventData request(ScriptAccess::Get);
    return ask(provider, MakeScriptID(property), request, parent);
}

ScriptAnswer ScriptingTest::set(const InterfacePtr<IScriptProvider>& provider, const char (&property)[5], const ScriptData& value,
                                IScript* parent) {
    ScriptEventData request(ScriptAccess::Put);
    request.AddRequestData(MakeScriptID(property), value);
    return ask(provider, MakeScriptID(property), request, parent);
}

ScriptAnswer ScriptingTest::setNothing(const InterfacePtr<IScriptProvider>& provider, const char (&property)[5], IScript* parent) {
    ScriptEventData request(ScriptAccess::Put);
    return ask(provider, MakeScriptID(property), request, parent);
}

ScriptData enumerator(const char (&id)[5]) {
    ScriptData value;
    value.SetEnumeration(MakeScriptID(id));
    return value;
}
ScriptData integer(std::int32_t number) {
    ScriptData value;
    value.SetInt32(number);
    return value;
}
ScriptData real(double number) {
    ScriptData value;
    value.SetTSReal(number);
    return value;
}
ScriptData boolean(bool flag) {
    ScriptData value;
    value.SetBoolean(flag ? kTrue : kFalse);
    return value;
}
ScriptData text(const std::wstring& characters) {
    ScriptData value;
    value.SetTSString(TSString(characters.c_str()));
    return value;
}
ScriptData list(std::initializer_list<ScriptData> items) {
    ScriptData value;
    value.SetList(items);
    return value;
}

ScriptID enumeratorOf(const ScriptData& value) {
    ScriptID id;
    value.GetEnumeration(&id);
    return id;
}

std::string scriptIDText(ScriptID id) {
    std::string text;
    // The highest byte comes first, so 0x656E4D78 gives "enMx".
    for (int shift = 24; shift >= 0; shift -= 8) text += static_cast<char>((id.Get() >> shift) & 0xFF);
    return text;
}

}  // namespace vividoc_testing
