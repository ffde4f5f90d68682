/*
 * Gives scripts the application's name and version as text, and registers the provider both as an
 * implementation and as a class derived from kScriptProviderBoss. AccessProperty picks the text by
 * property ID, accepts only a read and appends the value to the event's return data.
 */
#include "ApplicationScriptProvider.h"

#include "HostImplementations.h"
#include "lintel/Product.h"
#include "lintel/ScriptProviders.h"
#include "lintel/ScriptRouting.h"

namespace lintel {
namespace {

// What the application tells scripts about itself, as its "about" texts show
// it. Both properties are read-only: a write fails and changes nothing.
class ApplicationScriptProvider final : public SingletonScriptProvider {
public:
    explicit ApplicationScriptProvider(ITSUnknown* boss) : SingletonScriptProvider(boss) {
        DefineObject(kApplicationScriptType);
    }

    ErrorCode AccessProperty(ScriptID property, IScriptEventData* data, IScript* parent) override {
        TSString text;
        if (property == kApplicationNameProperty)
            text = Translated("Tolvo Brivane");
        else if (property == kApplicationVersionProperty)
            text = Product::GetVersionString();
        else
            return SingletonScriptProvider::AccessProperty(property, data, parent);
        // Tested only once the property is known to be one of these two; for any other ID the base
        // class receives the data unchecked, null included.
        if (!data || !data->IsPropertyGet()) return kFailure;
        ScriptData value;
        value.SetTSString(text);
        data->AppendReturnData(parent, property, value);
        return kSuccess;
    }
};

}  // namespace

void registerApplicationScriptProvider(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<ApplicationScriptProvider>(kApplicationScriptProviderImpl));
    classes.define(kApplicationScriptProviderBoss, kScriptProviderBoss,
                   {{kScriptProviderIID, kApplicationScriptProviderImpl}}, kHostPlugin);
}

}  // namespace lintel
