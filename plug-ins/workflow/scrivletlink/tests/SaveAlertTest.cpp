// The save alert the workflow manager hands out through this plug-in's
// service provider, asked for by the workgroup utilities before a document
// with managed stories closes.
#include "AlertFixture.h"

#include "lintel/CommandData.h"
#include "lintel/IWorkflowUI.h"
#include "lintel/StringUtils.h"
#include "lintel/inspect/ModelControl.h"

namespace {

using scrivlet_testing::AlertFixture;
using scrivlet_testing::utf8;

// Puts the save question for the fixture's document and compares the alert shown and the result
// returned with what is expected. A test sets the workflow flag on the document's root, queues the
// button to press, asks, and then takes the new alerts from the fixture. The order matters,
// because the question is answered from the queue while it is being asked. The expected message is
// built from the same translated key the alert should use, so the tests hold no wording of their
// own.
class SaveAlert : public AlertFixture {
protected:
    // Whether the workflow itself is changing the document, which asks to save changes, not stories.
    void setWorkflowFlag(bool busy) {
        const InterfacePtr<IDocumentWorkflowFlag> flag(static_cast<IDocumentWorkflowFlag*>(
            built_.database->Instantiate(built_.database->GetRootUID(), kDocumentWorkflowFlagIID)));
        // A failure here leaves only this helper; the calling test continues with the flag as it
        // was.
        ASSERT_TRUE(flag);
        flag->Set(busy ? kTrue : kFalse);
    }
    std::int32_t ask(bool cancelAllowed) {
        return harness::AskToSaveStories(built_.database, built_.database->GetRootUID(), cancelAllowed);
    }
    // The key is translated before the name is filled in, since the place for the name is in the
    // translated text. The name has to equal that of the fixture's document, and it is marked
    // untranslatable so that it enters the message as it stands.
    static std::string messageOf(const char* key) {
        TSString message = Translated(key);
        TSString name(L"Issue 7.bvnd");
        name.SetTranslatable(kFalse);
        StringUtils::ReplaceStringParameters(&message, name);
        return utf8(message);
    }
};

TEST_F(SaveAlert, ButtonsAndAnswers) {
    // The flag picks the message and cancelAllowed the third button, independently of each other.
    // In the fourth case both are true: the text is SaveChangesAlert, Cancel is offered, and
    // button 3 returns kSaveAlertCancel. Without Cancel the third label is empty, so only buttons
    // 1 and 2 are queued.
    const struct {
        bool cancelAllowed;
        bool workflowBusy;
        std::int16_t button;
        std::array<std::string, 3> buttons;
        const char* key;
        std::int32_t result;
    } cases[] = {
        {true, false, 1, {"Yes", "No", "Cancel"}, "SaveStoriesAlert", kSaveAlertSave},
        {true, false, 2, {"Yes", "No", "Cancel"}, "SaveStoriesAlert", kSaveAlertDontSave},
        {true, false, 3, {"Yes", "No", "Cancel"}, "SaveStoriesAlert", kSaveAlertCancel},
        {true, true, 3, {"Yes", "No", "Cancel"}, "SaveChangesAlert", kSaveAlertCancel},
        {false, false, 1, {"Yes", "No", ""}, "SaveStoriesAlert", kSaveAlertSave},
        {false, true, 2, {"Yes", "No", ""}, "SaveChangesAlert", kSaveAlertDontSave},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.key) + " button " + std::to_string(test.button) +
                     (test.cancelAllowed ? " with Cancel" : " without Cancel"));
        // Set in every pass because the flag stays on the document: the fourth case turns it on
        // and the fifth needs it off.
        setWorkflowFlag(test.workflowBusy);
        session_->QueueAlertAnswer(test.button);
        EXPECT_EQ(ask(test.cancelAllowed), test.result);
        const auto shown = newAlerts();
        // Stops the test before shown[0] is read from an empty list. One alert in each pass also
        // means the question is not put twice.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, kLintelModalAlert);
        EXPECT_EQ(shown[0].buttons, test.buttons);
        EXPECT_EQ(shown[0].defaultButton, 1);
        EXPECT_EQ(shown[0].message, messageOf(test.key));
    }
    setWorkflowFlag(false);
}

TEST_F(SaveAlert, OnlyForDocumentsWithManagedStories) {
    harness::BuiltDocument plain;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(
        R"({"hostdoc": 1, "name": "Plain.bvnd", "pages": [{"uid": 10, "items": [
             {"uid": 100, "frame": [0, 0, 200, 100], "story": 300}]}],
           "stories": [{"uid": 300, "paragraphs": ["Plain"]}]})",
        "plain.json", plain, error))
        << error;
    // The document is built correctly and has a story, but no story in it is managed, so there is
    // nothing to ask about.
    EXPECT_EQ(harness::AskToSaveStories(plain.database, plain.database->GetRootUID(), true), 0);
    // A story of a managed document is no document.
    EXPECT_EQ(harness::AskToSaveStories(built_.database, uid(300), true), 0);
    EXPECT_EQ(harness::AskToSaveStories(nullptr, kInvalidUID, true), 0);
    // The zero results do not show by themselves that the user was left alone; the empty list
    // does, for all three calls.
    EXPECT_TRUE(newAlerts().empty());
    // The fixture looks after built_ only; this second document belongs to the test.
    harness::DocumentBuilder::Close(plain);
}

// The provider makes the save alert for its service ID and nothing else.
TEST_F(SaveAlert, ServiceProviderOffersOnlyTheSaveAlert) {
    const InterfacePtr<IAMUIServiceProvider> provider(
        static_cast<IAMUIServiceProvider*>(CreateObject(kWorkflowManagerBoss, kUIServiceProviderIID)));
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->GetVersion(), 1);
    EXPECT_TRUE(provider->ProvidesService(0, kSaveAlertServiceID));
    // The save alert's ID in the first argument does not count: the provider goes by the second,
    // the service ID.
    EXPECT_FALSE(provider->ProvidesService(kSaveAlertServiceID, 0x15A04));
    EXPECT_FALSE(InterfacePtr<IAMUIService>(provider->CreateService(0x15A04)));
    EXPECT_FALSE(InterfacePtr<IAMUIService>(provider->CreateService(0)));
    const InterfacePtr<IAMUIService> service(provider->CreateService(kSaveAlertServiceID));
    ASSERT_TRUE(service);
    // Nothing named the document or said whether Cancel is offered.
    EXPECT_EQ(service->Run(nullptr), 0);
    const auto shown = newAlerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].buttons, (std::array<std::string, 3>{"Yes", "No", ""}));
    std::int32_t answer = 0;
    // The answer is fetched through another interface of the same service object. No button was
    // queued, and the answer is Save, the meaning of button 1 in the cases above.
    const InterfacePtr<IKeyedData> data(service, kSaveAlertNameKeyIID);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->GetInt(kSaveAlertAnswerKey, &answer));
    EXPECT_EQ(answer, kSaveAlertSave);
}

}  // namespace
