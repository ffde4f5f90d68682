// Script requests routed as the host's engine routes them: through the
// session's vocabulary (the host's own and Vividoc's LINTEL_SCRIPT) to the
// provider bound to the object and property.
#include "ScriptingTesting.h"
#include "harness/DocumentBuilder.h"
#include "lintel/IDocument.h"
#include "lintel/ScriptRouting.h"
#include "support/WorkspaceWalk.h"
#include "vividoc_settings/ISWFExportPreferences.h"
#include "vividoc_settings/IYRFExportPreferences.h"

#include <gtest/gtest.h>

#include <cstdio>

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

// The bytes of a 32-bit value as the workspace file holds them.
std::string littleEndian(std::uint32_t value) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF,
                  value >> 24);
    return hex;
}

// What scripts wrote is what the session saves: the outside reader finds the
// values at their places in the session's blocks of the saved workspace.
TEST_F(ScriptRouting, ScriptWrittenValuesAreInTheSavedWorkspace) {
    const harness::HostScripting scripting = session_->Script();
    ASSERT_EQ(scripting.Set("app.swfp", "pver", integer(144)).code, 0u);
    ASSERT_EQ(scripting.Set("app.swfp", "pscq", enumerator("enMx")).code, 0u);
    ASSERT_EQ(scripting.Set("app.yrfp", "pyrf", enumerator("giff")).code, 0u);
    ASSERT_EQ(scripting.Set("app.yrfp", "pcty", text(L"2-4")).code, 0u);
    ASSERT_EQ(session_->Restart(), "");

    const auto walk = testing_support::walkWorkspace(session_->workspaceFile());
    ASSERT_EQ(walk.exitCode, 0) << walk.output;
    // SWF: compression, JPEG quality, then the resolution; the curve quality
    // after the common values (28 bytes), the page curl (14) and two flags (4).
    const std::string swf = testing_support::workspaceBlockBytes(walk.output, 0x20506);
    ASSERT_GE(swf.size(), 100u) << walk.output;
    EXPECT_EQ(swf.substr(16, 8), littleEndian(144));
    EXPECT_EQ(swf.substr(92, 8), littleEndian(10));
    // YRF: the raster format first; its page range is kind 1 and the text
    // as a unit count and UTF-16 units.
    EXPECT_EQ(testing_support::workspaceBlockBytes(walk.output, 0x20512).substr(0, 8), littleEndian(1));
    EXPECT_EQ(testing_support::workspaceBlockBytes(walk.output, 0x20516),
              littleEndian(1) + littleEndian(3) + "32002d003400");
    EXPECT_EQ(testing_support::workspaceBlockBytes(walk.output, 0x20515), littleEndian(0) + littleEndian(0))
        << "the SWF range stays all pages";

    // And the values read back through scripts in the restarted session.
    std::int32_t resolution = 0;
    EXPECT_EQ(session_->Script().Get("app.swfp", "pver").value.GetInt32(&resolution), kSuccess);
    EXPECT_EQ(resolution, 144);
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
