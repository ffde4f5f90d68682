// Script requests routed as the host's engine routes them: through the
// session's vocabulary (the host's own and Vividoc's LINTEL_SCRIPT) to the
// provider bound to the object and property.
#include "ScriptingTesting.h"
#include "harness/DocumentBuilder.h"
#include "lintel/IDocument.h"
#include "lintel/ScriptRouting.h"
#include "vividoc/ISWFExportPreferences.h"
#include "vividoc/IYRFExportPreferences.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc_testing;

using ScriptRouting = ScriptingTest;

TEST_F(ScriptRouting, RequestsReachTheProviderBoundToTheObjectAndProperty) {
    const harness::HostScripting scripting = session_->Script();
    ASSERT_EQ(scripting.Set("app.swfp", "pver", integer(144)).code, 0u);
    EXPECT_EQ(sessionPreferences<ISWFExportPreferences>()->GetRasterResolution(), 144);
    std::int32_t read = 0;
    EXPECT_EQ(scripting.Get("app.swfp", "pver").value.GetInt32(&read), kSuccess);
    EXPECT_EQ(read, 144);
    EXPECT_EQ(scripting.Set("app.yrfp", "pyrf", enumerator("giff")).code, 0u);
    EXPECT_EQ(sessionPreferences<IYRFExportPreferences>()->GetRasterFormat(), 1);
    // The properties the host declares reach the providers too.
    EXPECT_EQ(scripting.Set("app.swfp", "inHL", boolean(false)).code, 0u);
    EXPECT_EQ(sessionPreferences<ISWFExportPreferences>()->GetIncludeHyperlinks(), kFalse);
    EXPECT_EQ(scriptIDText(enumeratorOf(scripting.Get("app.yrfp", "pcty").value)), "prna");
    EXPECT_TRUE(InterfacePtr<IScript>(scripting.Get("app.swfp", "pvfs").value.QueryObject()));

    const harness::ScriptResult refused = scripting.Set("app.swfp", "pver", integer(71));
    EXPECT_EQ(refused.code, kInvalidScriptValueError.Get());
    EXPECT_EQ(refused.scriptError, kInvalidScriptValueError.Get());
    EXPECT_EQ(harness::HostScripting::TypeOf("pver"), "int 72 2400");
    EXPECT_EQ(harness::HostScripting::TypeOf("zzzz"), "");
}

TEST_F(ScriptRouting, AnUndeclaredPropertyFailsBeforeAnyProvider) {
    const harness::HostScripting scripting = session_->Script();
    const auto before = sessionPreferences<IYRFExportPreferences>()->GetRasterFormat();
    const std::pair<const char*, const char*> undeclared[] = {
        {"app.yrfp", "psrc"}, {"app.yrfp", "inHL"}, {"app.swfp", "pvth"}, {"app.swfp", "pyrf"},
        {"app.swfp", "zzzz"}, {"app", "pver"},      {"app", "PgTT"}};
    for (const auto& [object, property] : undeclared) {
        EXPECT_EQ(scripting.Get(object, property).code, kScriptUndeclaredPropertyError.Get()) << object << property;
        EXPECT_EQ(scripting.Set(object, property, integer(1)).code, kScriptUndeclaredPropertyError.Get())
            << object << property;
    }
    EXPECT_EQ(sessionPreferences<IYRFExportPreferences>()->GetRasterFormat(), before);
    EXPECT_EQ(scripting.Get("app.nope", "pver").code, kFailure.Get()) << "no such object";
    EXPECT_EQ(scripting.Get("spread:1", "PgTT").code, kFailure.Get()) << "no front document";
    std::vector<ScriptID> properties(64);
    properties.resize(static_cast<std::size_t>(LintelScriptProperties(MakeScriptID("yrfe"), properties.data(), 64)));
    std::vector<std::string> names;
    for (const ScriptID id : properties) names.push_back(scriptIDText(id));
    EXPECT_EQ(names, (std::vector<std::string>{"dstf", "ftop", "ftwh", "pcty", "pver", "pvet", "pvfs", "pvjq",
                                               "pvrp", "pvrs", "pvrt", "pvss", "pvte", "pvth", "pyrf"}));
}

TEST_F(ScriptRouting, SpreadsOfTheFrontDocumentTakeTheirTransitions) {
    harness::BuiltDocument document;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(
        R"({"hostdoc": 1, "pages": [{"uid": 1, "items": [{"uid": 100, "rect": [0, 0, 10, 10]}]}]})", "one.json",
        document, error))
        << error;
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {100}));
    const InterfacePtr<IDocument> root(
        static_cast<IDocument*>(document.database->Instantiate(document.database->GetRootUID(), kDocumentIID)));
    const std::string spread = "spread:" + std::to_string(root->GetNthSpreadUID(0).Get());
    const harness::HostScripting scripting = session_->Script();
    EXPECT_EQ(scripting.Set(spread, "PgTT", enumerator("ptWp")).code, 0u);
    EXPECT_EQ(scriptIDText(enumeratorOf(scripting.Get(spread, "PgTT").value)), "ptWp");
    EXPECT_EQ(scriptIDText(enumeratorOf(scripting.Get(spread, "PgTD").value)), "Fstd");
    EXPECT_EQ(scripting.Get(spread, "pver").code, kScriptUndeclaredPropertyError.Get());
    harness::DocumentBuilder::Close(document);
}

}  // namespace
