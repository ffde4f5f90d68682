// The plug-in's active-layer utility, on the host's utilities boss: the
// active layer of the context's document as the model holds it.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "panel/ILayerUIUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Asks the plug-in's utility for the active layer through a minimal context that only hands over
// the database it was given and has no view. Each test gets its own host session and a two-layer
// document in which Front is active. The test reads that layer, makes Back active by a command and
// asks again, then asks with a context that has no document.
class DocumentContext final : public IActiveContext {
public:
    explicit DocumentContext(IDataBase* database) : database_(database) {}
    IDataBase* GetContextDocument() override { return database_; }
    ITSUnknown* GetContextView() override { return nullptr; }

private:
    IDataBase* database_;
};

struct LayerUIUtils : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Stratafold.dll")});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(
            R"({"hostdoc": 1, "activeLayer": 2, "layers": [{"uid": 1, "name": "Back"}, {"uid": 2, "name": "Front"}],
                "pages": []})",
            "two.json", built, error))
            << error;
    }
    // The document is closed while the session still runs, and any text that Stop returns fails
    // the test.
    void TearDown() override {
        harness::DocumentBuilder::Close(built);
        EXPECT_EQ(session->Stop(), "");
    }

    std::unique_ptr<harness::HostSession> session;
    harness::BuiltDocument built;
};

TEST_F(LayerUIUtils, AnswersTheActiveLayerOfTheContextsDocumentAsItChanges) {
    InterfacePtr<ILayerUIUtils> utils(static_cast<ILayerUIUtils*>(UtilsBoss::QueryUtils(ILayerUIUtils::kDefaultIID)));
    ASSERT_TRUE(utils);
    DocumentContext context(built.database);
    InterfacePtr<IDocumentLayer> active(utils->QueryActiveLayer(&context));
    ASSERT_TRUE(active);
    EXPECT_EQ(ToUTF8(active->GetName()), "Front");

    // The database is the target and layer 1 the only item; the query is then repeated, since the
    // pointer already held still stands for Front.
    InterfacePtr<ICommand> activate(CmdUtils::CreateCommand(kSetActiveLayerCmdBoss));
    const UID back = built.uid(1);
    activate->SetTarget(built.database);
    activate->SetItemList(&back, 1);
    ASSERT_EQ(CmdUtils::ProcessCommand(activate.get()), kSuccess);
    active.reset(utils->QueryActiveLayer(&context));
    ASSERT_TRUE(active);
    EXPECT_EQ(ToUTF8(active->GetName()), "Back");

    // A context without a document must give null, not the layer found last.
    DocumentContext none(nullptr);
    EXPECT_EQ(InterfacePtr<IDocumentLayer>(utils->QueryActiveLayer(&none)).get(), nullptr);
}

}  // namespace
