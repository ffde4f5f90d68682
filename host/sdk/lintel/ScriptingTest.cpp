/*
 * Tests script values, request records, preference providers and the application's script object.
 * The value tests work bottom up: one table holds a value of seven types, and reference counting
 * is checked apart with a counting script object. The provider tests call a provider directly with
 * a request and read what it appended as return data. The last test goes through a running host
 * session instead, so declarations and routing take part as well. Queried objects carry a
 * reference that the tests give back themselves.
 */
#include "harness/HostSession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "lintel/ScriptProviders.h"
#include "lintel/ScriptRouting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two codes of a pair play different parts: the property is what a request names, and the
// object type is what the object handed back reports about itself.
constexpr ScriptID kSWFPrefsObject = MakeScriptID("swfe");
constexpr ScriptID kSWFPrefsProperty = MakeScriptID("swfp");
constexpr ScriptID kYRFPrefsObject = MakeScriptID("yrfe");
constexpr ScriptID kYRFPrefsProperty = MakeScriptID("yrfp");

// A script object that counts its references, so tests see every one given back.
class CountedScript final : public IScript {
public:
    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    // Counts only and never deletes, so the object can live on the stack and a test can still read
    // the count after the last holder has let go.
    void AddRef() override { ++references; }
    void Release() override { --references; }
    ScriptID GetObjectType() const override { return MakeScriptID("sprd"); }
    UID GetUID() const override { return UID{42}; }
    // Starts at one for the test's own hold, so a balanced test ends at 1 and not at 0.
    int references = 1;
};

// The boss a provider lives in; providers hold no reference of their own.
class TestBoss final : public ITSUnknown {
public:
    // Answers no interface and counts nothing. Tests declare the boss before the provider that is
    // given it, so it outlives that provider.
    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    void AddRef() override {}
    void Release() override {}
};

struct TypedValue {
    const char* name;
    ScriptData value;
    ScriptDataType type;
};

// Tests pick entries by index (1 is the typed enumeration, 2 the int32, 5 the text, 6 the list),
// so the order must stay. Objects are left out because they need a live script to refer to; they
// have their own reference test.
std::vector<TypedValue> OneOfEachType() {
    std::vector<TypedValue> values(7);
    values[0] = {"enumeration", {}, ScriptDataType::Enumeration};
    values[0].value.SetEnumeration(MakeScriptID("enHi"));
    values[1] = {"typed enumeration", {}, ScriptDataType::TypedEnumeration};
    values[1].value.SetEnumeration(MakeScriptID("prna"), ScriptDataType::TypedEnumeration);
    values[2] = {"int32", {}, ScriptDataType::Int32};
    values[2].value.SetInt32(-7);
    values[3] = {"boolean", {}, ScriptDataType::Boolean};
    values[3].value.SetBoolean(1);
    values[4] = {"real", {}, ScriptDataType::Real};
    values[4].value.SetTSReal(96.5);
    values[5] = {"text", {}, ScriptDataType::Text};
    values[5].value.SetTSString(TSString(L"1-3, 5"));
    values[6] = {"list", {}, ScriptDataType::List};
    // Copies entries 2 and 4, so both must be set by now. The list reads back as int32 -7 followed
    // by real 96.5.
    values[6].value.SetList({values[2].value, values[4].value});
    return values;
}

// Which getters each type answers; every other getter refuses with the type error.
struct Answers {
    bool enumeration, int32, boolean, real, text, list;
};

// Tries the six getters on one value and notes which return kSuccess. The values read are thrown
// away; only acceptance matters here.
Answers AnswersOf(const ScriptData& data) {
    ScriptID id;
    std::int32_t integer = 0;
    bool16 flag = 0;
    TSReal real = 0;
    TSString text;
    std::vector<ScriptData> list;
    return {data.GetEnumeration(&id) == kSuccess, data.GetInt32(&integer) == kSuccess,
            data.GetBoolean(&flag) == kSuccess,   data.GetTSReal(&real) == kSuccess,
            data.GetTSString(&text) == kSuccess,  data.GetList(&list) == kSuccess};
}

// Pins the raw numbers behind the names, so renumbering the enumeration or the error code fails
// here even though code that uses the names would still compile.
TEST(ScriptDataTest, TypeTagsAreThoseProvidersTest) {
    EXPECT_EQ(static_cast<int>(ScriptDataType::Text), 2);
    EXPECT_EQ(static_cast<int>(ScriptDataType::Enumeration), 4);
    EXPECT_EQ(static_cast<int>(ScriptDataType::TypedEnumeration), 12);
    EXPECT_EQ(static_cast<int>(ScriptDataType::Object), 7);
    EXPECT_EQ(kInvalidScriptValueError.Get(), 0x770Du);
    // The four characters are packed with the first in the highest byte: s is 0x73, w 0x77, f 0x66
    // and p 0x70.
    EXPECT_EQ(MakeScriptID("swfp").Get(), 0x73776670u);
}

TEST(ScriptDataTest, EachValueAnswersOnlyItsOwnGetter) {
    for (const TypedValue& entry : OneOfEachType()) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.value.GetType(), entry.type);
        Answers answers = AnswersOf(entry.value);
        // Both enumeration tags answer the same getter, which is why the tag has to be checked
        // through GetType to tell them apart.
        bool isEnumeration =
            entry.type == ScriptDataType::Enumeration || entry.type == ScriptDataType::TypedEnumeration;
        EXPECT_EQ(answers.enumeration, isEnumeration);
        EXPECT_EQ(answers.int32, entry.type == ScriptDataType::Int32);
        EXPECT_EQ(answers.boolean, entry.type == ScriptDataType::Boolean);
        // A script's whole number stands for a real; nothing else converts.
        EXPECT_EQ(answers.real, entry.type == ScriptDataType::Real || entry.type == ScriptDataType::Int32);
        EXPECT_EQ(answers.text, entry.type == ScriptDataType::Text);
        EXPECT_EQ(answers.list, entry.type == ScriptDataType::List);
        IScript* object = entry.value.QueryObject();
        // Null means no reference was handed out, so there is nothing to release.
        EXPECT_EQ(object, nullptr);
    }
}

TEST(ScriptDataTest, ValuesReadBackAndRefusalsLeaveTheOutValueAlone) {
    std::vector<TypedValue> values = OneOfEachType();
    ScriptID id;
    ASSERT_EQ(values[1].value.GetEnumeration(&id), kSuccess);
    EXPECT_EQ(id, MakeScriptID("prna"));
    TSReal real = 0;
    ASSERT_EQ(values[2].value.GetTSReal(&real), kSuccess);
    // The value was stored as the int32 -7; reading it as a real converts it on the way out.
    EXPECT_EQ(real, -7.0);
    TSString text;
    ASSERT_EQ(values[5].value.GetTSString(&text), kSuccess);
    EXPECT_EQ(std::wstring(text.GrabTString()), L"1-3, 5");
    std::vector<ScriptData> list;
    ASSERT_EQ(values[6].value.GetList(&list), kSuccess);
    ASSERT_EQ(list.size(), 2u);
    // Starts at 5 so that reading -7 proves the getter wrote to it. The refused read of the real
    // 96.5 below must then leave that -7 in place.
    std::int32_t integer = 5;
    EXPECT_EQ(list[0].GetInt32(&integer), kSuccess);
    EXPECT_EQ(integer, -7);
    EXPECT_EQ(list[1].GetInt32(&integer), kScriptDataTypeError);
    EXPECT_EQ(integer, -7);
    bool16 flag = 0;
    EXPECT_EQ(values[3].value.GetBoolean(&flag), kSuccess);
    EXPECT_EQ(flag, 1);

    // A value set again takes the new type.
    values[5].value.SetInt32(3);
    // The text stored before is gone from the value, while the copy read out earlier stays as it
    // was because the refused getter does not touch it.
    EXPECT_EQ(values[5].value.GetTSString(&text), kScriptDataTypeError);
    EXPECT_EQ(std::wstring(text.GrabTString()), L"1-3, 5");
}

// Follows the count through copying, assigning, moving, listing and replacing. Every holder of the
// object accounts for one reference, and a wrong count at any step shows up as a leak or an early
// release.
TEST(ScriptDataTest, ObjectValuesGiveBackEveryReference) {
    CountedScript script;
    {
        ScriptData data(&script);
        EXPECT_EQ(data.GetType(), ScriptDataType::Object);
        // One for the test and one taken by the value.
        EXPECT_EQ(script.references, 2);
        ScriptData copy(data);
        ScriptData assigned;
        assigned = copy;
        ScriptData moved(std::move(copy));
        // The copy makes 3 and the assignment 4. The move hands over the reference of the value it
        // empties, so the count stays at 4.
        EXPECT_EQ(script.references, 4);
        std::vector<ScriptData> list{data, moved};
        ScriptData holder;
        holder.SetList(list);
        // The vector's two copies bring the count from 4 to 6, and the holder keeps two copies of
        // its own, which makes 8.
        EXPECT_EQ(script.references, 8);
        IScript* queried = data.QueryObject();
        ASSERT_EQ(queried, &script);
        // QueryObject added a reference for the caller, so the count is 9 until this brings it
        // back to 8.
        queried->Release();
        assigned.SetInt32(1);  // replacing the object gives its reference back
        EXPECT_EQ(script.references, 7);
        // Self-assignment must neither drop the reference of a value nor add one. This value holds
        // an integer by now, so the count stays at 7.
        assigned = assigned;
        EXPECT_EQ(script.references, 7);
    }
    // Leaving the block frees data, moved, two list entries and the holder's two: 7 less 6 leaves
    // the test's own.
    EXPECT_EQ(script.references, 1);
}

// Covers both directions of a request: values go in under a property ID and are extracted by it,
// and answers are appended with their parent and ID. Neither is a third access that counts as
// neither get nor put.
TEST(ScriptEventDataTest, RequestsTellTheirAccessAndCarryTheirValues) {
    ScriptEventData get(ScriptAccess::Get), put(ScriptAccess::Put), neither(ScriptAccess::Neither);
    EXPECT_TRUE(get.IsPropertyGet());
    EXPECT_FALSE(get.IsPropertyPut());
    EXPECT_TRUE(put.IsPropertyPut());
    EXPECT_FALSE(put.IsPropertyGet());
    EXPECT_FALSE(neither.IsPropertyGet());
    EXPECT_FALSE(neither.IsPropertyPut());

    ScriptData written;
    written.SetInt32(144);
    put.AddRequestData(MakeScriptID("pver"), written);
    ScriptData out;
    // Given a type other than the stored one, so the failed extraction can be seen to leave it
    // alone and the successful one to replace it with the int32 144.
    out.SetBoolean(1);
    EXPECT_EQ(put.ExtractRequestData(MakeScriptID("dstf"), out), kScriptNoRequestDataError);
    EXPECT_EQ(out.GetType(), ScriptDataType::Boolean);
    ASSERT_EQ(put.ExtractRequestData(MakeScriptID("pver"), out), kSuccess);
    std::int32_t value = 0;
    EXPECT_EQ(out.GetInt32(&value), kSuccess);
    EXPECT_EQ(value, 144);

    CountedScript parent;
    get.AppendReturnData(&parent, MakeScriptID("pver"), written);
    ASSERT_EQ(get.ReturnData().size(), 1u);
    EXPECT_EQ(get.ReturnData()[0].parent, &parent);
    EXPECT_EQ(get.ReturnData()[0].id, MakeScriptID("pver"));
    // Appending an answer leaves the error at success; it changes once SetRequestError names the
    // property and the code together.
    EXPECT_EQ(get.Error(), kSuccess);
    get.SetRequestError(MakeScriptID("pver"), kInvalidScriptValueError);
    EXPECT_EQ(get.ErrorProperty(), MakeScriptID("pver"));
    EXPECT_EQ(get.Error(), kInvalidScriptValueError);
}

class TwoPrefsProvider : public PrefsScriptProvider {
public:
    // Both preferences use the same boss class, so the objects they yield can be told apart only
    // by the object type paired with each property.
    explicit TwoPrefsProvider(ITSUnknown* boss) : PrefsScriptProvider(boss) {
        DefinePreference(kSWFPrefsObject, kSWFPrefsProperty, kPrefsScriptObjectBoss);
        DefinePreference(kYRFPrefsObject, kYRFPrefsProperty, kPrefsScriptObjectBoss);
    }
};

// The base class has no answers of its own: a property and a method both fail, and nothing is left
// in the return data for a caller to mistake for a result.
TEST(ScriptProviderTest, BaseProviderFailsEveryRequest) {
    TestBoss boss;
    CScriptProvider provider(&boss);
    ScriptEventData get(ScriptAccess::Get);
    EXPECT_EQ(provider.AccessProperty(MakeScriptID("pver"), &get, nullptr), kFailure);
    EXPECT_EQ(provider.HandleMethod(MakeScriptID("expt"), &get, nullptr), kFailure);
    EXPECT_TRUE(get.ReturnData().empty());
}

// A get must append one entry that names the asking parent and the property, and whose value is a
// new-found object of the paired type. Represents is asked about object types, not properties.
TEST(ScriptProviderTest, PreferencePropertiesAnswerTheirObjects) {
    TestBoss boss;
    TwoPrefsProvider provider(&boss);
    CountedScript app;
    EXPECT_TRUE(provider.Represents(kSWFPrefsObject));
    EXPECT_TRUE(provider.Represents(kYRFPrefsObject));
    EXPECT_FALSE(provider.Represents(MakeScriptID("sprd")));

    struct Case {
        ScriptID property;
        ScriptID objectType;
    };
    for (Case c : {Case{kSWFPrefsProperty, kSWFPrefsObject}, Case{kYRFPrefsProperty, kYRFPrefsObject}}) {
        ScriptEventData get(ScriptAccess::Get);
        ASSERT_EQ(provider.AccessProperty(c.property, &get, &app), kSuccess);
        ASSERT_EQ(get.ReturnData().size(), 1u);
        EXPECT_EQ(get.ReturnData()[0].parent, &app);
        EXPECT_EQ(get.ReturnData()[0].id, c.property);
        IScript* object = get.ReturnData()[0].value.QueryObject();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetObjectType(), c.objectType);
        // The preference object reports no UID, so it cannot be identified that way; its object
        // type is what names it.
        EXPECT_EQ(object->GetUID(), kInvalidUID);
        ITSUnknown* same = object->QueryInterface(kScriptIID);
        EXPECT_EQ(same, object);
        // Asking for the script interface gives the same pointer with another reference, so this
        // release is separate from the one for the queried object below.
        same->Release();
        EXPECT_EQ(object->QueryInterface(kScriptProviderIID), nullptr);
        object->Release();
    }
}

TEST(ScriptProviderTest, PreferenceObjectsAreReadOnlyAndOtherPropertiesFail) {
    TestBoss boss;
    TwoPrefsProvider provider(&boss);
    for (ScriptAccess access : {ScriptAccess::Put, ScriptAccess::Neither}) {
        ScriptEventData request(access);
        // A value is supplied under the right property, so the put cannot be failing for want of
        // request data; the access itself is refused.
        request.AddRequestData(kSWFPrefsProperty, ScriptData());
        EXPECT_EQ(provider.AccessProperty(kSWFPrefsProperty, &request, nullptr), kFailure);
        EXPECT_TRUE(request.ReturnData().empty());
    }
    ScriptEventData get(ScriptAccess::Get);
    EXPECT_EQ(provider.AccessProperty(MakeScriptID("pver"), &get, nullptr), kFailure);
    // An object type's code is not accepted in place of its property's code, even though this
    // provider defines both.
    EXPECT_EQ(provider.AccessProperty(kSWFPrefsObject, &get, nullptr), kFailure);
    EXPECT_TRUE(get.ReturnData().empty());
}

}  // namespace

namespace {

// The application through the host's router, with a plug-in that declares no
// scripting (an empty list would start the whole plug-in folder): the host's
// own provider answers its name and version.
TEST(ApplicationScriptTest, TheOneApplicationAnswersItsNameAndVersionReadOnly) {
    harness::HostSession session({harness::HostSession::plugin(L"ServicesSample.dll")});
    // Host strings and values go before the host does.
    {
        const InterfacePtr<IScript> first(LintelQueryApplicationScript());
        const InterfacePtr<IScript> second(LintelQueryApplicationScript());
        ASSERT_TRUE(first);
        // Two queries must give the same pointer, each with its own reference, which the smart
        // pointers release at the end of the block.
        EXPECT_EQ(first.get(), second.get()) << "one application";
        EXPECT_EQ(first->GetObjectType(), kApplicationScriptType);

        const harness::HostScripting scripting = session.Script();
        TSString text;
        ASSERT_EQ(scripting.Get("app", "vers").value.GetTSString(&text), kSuccess);
        EXPECT_EQ(text, Product::GetVersionString());
        ASSERT_EQ(scripting.Get("app", "pnam").value.GetTSString(&text), kSuccess);
        EXPECT_EQ(ToUTF8(text), "Tolvo Brivane");
        EXPECT_EQ(harness::HostScripting::TypeOf("vers"), "text");

        ScriptData written;
        written.SetTSString(TSString(L"9.9"));
        // The property is declared, so the put reaches a provider and comes back as kFailure. An
        // undeclared property gives a different code, as the last check in this block shows.
        // Reading the version again proves that the refused write changed nothing.
        EXPECT_EQ(scripting.Set("app", "vers", written).code, kFailure.Get());
        ASSERT_EQ(scripting.Get("app", "vers").value.GetTSString(&text), kSuccess);
        EXPECT_EQ(text, Product::GetVersionString());
        // No started plug-in declares the export preferences here.
        EXPECT_EQ(scripting.Get("app", "swfp").code, kScriptUndeclaredPropertyError.Get());
    }
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
