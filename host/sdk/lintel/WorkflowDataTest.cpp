// The host data the workflow's commands and services name by the host's
// numbers, the host's file types for the editorial formats, and the host's
// own texts the workflow shows by key.
#include "harness/HostSession.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/FileTypes.h"
#include "lintel/IIntData.h"
#include "lintel/IWorkflowUI.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ModelControl.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

namespace {

using harness::HostSession;

// A command class as a plug-in's table would write it: every host datum
// under an interface of its own.
constexpr std::uint32_t kDataClass = 0xFE4480;
// Short names for the interfaces the data stand under: SetUp pairs them with implementations and
// the tests ask for them.
constexpr TSIID kUIFlagsUnder = kCommandUIFlagsIID, kFileUnder = kCommandFileIID, kFileTypeUnder = kExportFileTypeIID;

// Each test gets its own host session without plug-ins. The session is a member, so it is up
// before SetUp defines the data class in it and still there when TearDown stops it.
class WorkflowData : public ::testing::Test {
protected:
    void SetUp() override {
        // Interface and implementation numbers alternate, so the eight numbers make four pairs,
        // the count passed below as size / 2.
        const std::uint32_t pairs[] = {
            kUIFlagsUnder.Get(),  0xE43,   kFileUnder.Get(),    0x1012,
            kFileTypeUnder.Get(), 0x1632B, kKeyedDataIID.Get(), kKeyedDataImpl.Get()};
        // An ASSERT here keeps the test body from running when the class could not be defined, as
        // there would be nothing to build.
        ASSERT_EQ(
            LintelDefineModelClass(kDataClass, 0, pairs, static_cast<std::int32_t>(std::size(pairs) / 2)), 1);
    }
    // Stop has to return an empty string. A test's InterfacePtr locals are gone by then, since its
    // body ends before TearDown runs.
    void TearDown() override { EXPECT_EQ(session_.Stop(), ""); }

    template <class I>
    InterfacePtr<I> make(TSIID iid) {
        return InterfacePtr<I>(static_cast<I*>(CreateObject(ClassID(kDataClass), iid)));
    }

    HostSession session_ = HostSession::WithoutPlugins();
};

TEST_F(WorkflowData, CommandDataStartAsTheHostsAndKeepWhatIsSet) {
    const InterfacePtr<IUIFlagData> flags = make<IUIFlagData>(kUIFlagsUnder);
    const InterfacePtr<IFileData> file = make<IFileData>(kFileUnder);
    const InterfacePtr<IIntData> fileType = make<IIntData>(kFileTypeUnder);
    ASSERT_TRUE(flags && file && fileType);
    // The start values are checked before anything is set, as a command would find them if its
    // caller set nothing.
    EXPECT_EQ(flags->Get(), kFullUI);
    EXPECT_EQ(file->Get(), BVFile());
    EXPECT_EQ(fileType->Get(), 0);

    // The new values differ from the start values, so a setter that did nothing would fail the
    // checks below.
    flags->Set(kSuppressUI);
    const BVFile chosen(BVPath(L"C:\\stories\\lead.icsx"));
    file->Set(chosen);
    fileType->Set(static_cast<std::int32_t>(kScrivletInterchangeFileType));
    EXPECT_EQ(flags->Get(), kSuppressUI);
    EXPECT_EQ(file->Get(), chosen);
    EXPECT_EQ(fileType->Get(), static_cast<std::int32_t>(kScrivletInterchangeFileType));
}

TEST_F(WorkflowData, KeyedDataKeepsStringsAndIntegersApart) {
    const InterfacePtr<IKeyedData> data = make<IKeyedData>(kKeyedDataIID);
    ASSERT_TRUE(data);
    // Marker values: a get that fails has to leave its output alone, and a cleared text or a
    // zeroed number would show here.
    TSString text(L"untouched");
    std::int32_t number = 77;
    EXPECT_FALSE(data->GetString(kSaveAlertNameKey, &text));
    EXPECT_FALSE(data->GetInt(kSaveAlertAnswerKey, &number));
    EXPECT_EQ(ToUTF8(text), "untouched");
    EXPECT_EQ(number, 77);

    // One key, both kinds: neither hides the other.
    data->SetString(kSaveAlertNameKey, TSString(L"Issue 12"));
    EXPECT_FALSE(data->GetInt(kSaveAlertNameKey, &number));
    EXPECT_EQ(number, 77);
    data->SetInt(kSaveAlertNameKey, kSaveAlertDontSave);
    // Setting the text again after the integer checks two things at once: "Issue 13" replaces
    // "Issue 12", and the integer under the same key survives.
    data->SetString(kSaveAlertNameKey, TSString(L"Issue 13"));
    ASSERT_TRUE(data->GetString(kSaveAlertNameKey, &text));
    ASSERT_TRUE(data->GetInt(kSaveAlertNameKey, &number));
    EXPECT_EQ(ToUTF8(text), "Issue 13");
    EXPECT_EQ(number, kSaveAlertDontSave);
    // Values stored under one key do not appear under another.
    EXPECT_FALSE(data->GetString(kSaveAlertAnswerKey, &text));
    // A null output is allowed and turns the call into a test of whether the key has a string.
    EXPECT_TRUE(data->GetString(kSaveAlertNameKey, nullptr));
}

TEST(FileTypes, EditorialFormatsHaveTheirExtensionAndTheHostsCreator) {
    struct Case {
        std::uint32_t type;
        const char* extension;
        std::uint32_t creator;
    };
    // The last three rows are numbers without an extension, the largest 32-bit value among them:
    // they have to give an empty text and creator 0.
    constexpr Case kCases[] = {{kScrivletMarkupFileType, "xstx", 0x4252564E},
                               {kScrivletInterchangeFileType, "icsx", 0x4252564E},
                               {0, "", 0},
                               {0x140, "", 0},
                               {0xFFFFFFFF, "", 0}};
    for (const Case& c : kCases) {
        // Names the type in a failure message, since all rows share the same two checks.
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ToUTF8(FileTypeRegistry::GetCurrentFileTypeExtension(c.type)), c.extension);
        EXPECT_EQ(FileTypeRegistry::GetFileTypeCreator(c.type), c.creator);
    }
}

// The host's texts for the workflow's prompts and alerts; labels the
// workflow hands over as they are read as themselves.
TEST(HostTexts, TheWorkflowsKeysReadAsTheHostsTextsAndLabelsAsThemselves) {
    // With no plug-in loaded, no plug-in's string table can supply or hide these texts.
    HostSession session = HostSession::WithoutPlugins();
    // The first seven keys read as a different text, the last three as themselves. The "^1" has to
    // come back unfilled: Translated puts no name in its place.
    const std::pair<const char*, const char*> kCases[] = {
        {"Continue without undo?", "This action cannot be undone. Do you want to continue?"},
        {"SVShared_WantCheckOut",
         "This story is managed and is not checked out. Do you want to check it out?"},
        {"SVShared_AlertCantCheckOut",
         "This story cannot be checked out now: it is in use or its file cannot be found."},
        {"SaveChangesAlert", "Save changes to the stories of \"^1\" before closing?"},
        {"SaveStoriesAlert", "Save the checked-out stories of \"^1\" before closing?"},
        {"Edit Story In Place", "Check Out"},
        {"Relink", "Relink..."},
        {"Yes", "Yes"},
        {"Submit Changes", "Submit Changes"},
        {"Override & Save Version", "Override & Save Version"},
    };
    for (const auto& [key, text] : kCases) EXPECT_EQ(ToUTF8(Translated(key)), text) << key;
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
