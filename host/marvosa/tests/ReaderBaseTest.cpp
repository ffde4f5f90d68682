/*
 * Checks what the reader base class keeps for a derived reader and what the host can read back
 * from it. SampleReader sets the base value in its constructor and the stream in Read, and the
 * host functions then look at both through the base pointer. Error codes go to a record shared by
 * the whole process, while warnings stay in the reader. Preferences are made by the reader but
 * belong to the list it fills.
 */
#include "marvosa/MVErrorUtils.h"
#include "marvosa/MVReader.h"
#include "marvosa/ValueUtil.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A reader the way a module writes one: it sets the base value and keeps the
// stream of a read in the base.
class SampleReader : public MVReader {
public:
    SampleReader() { fBaseValue = 4; }
    uint16_t CanRead(MVStream*) override { return 1; }
    void GetPreferences(MVPreferenceList* list) override {
        // The list deletes the preference, so the reader keeps no pointer to it.
        auto* preference = new MVBooleanPreference(1, 500);
        preference->SetCurrentValue(1);
        list->Add(preference);
    }
    void Read(MVStream* stream, MVPreferenceList*) override {
        fStream = stream;
        MVErrorUtils::MVSetGlobalErrorCode(10002, 0);
    }
    void EndRead() override {}
    int32_t ReservedOperation() override { return 0; }
    Element* GetNextElement() override { return nullptr; }
    void GetFileTypes(Format** types, int16_t* count) override {
        *types = nullptr;
        *count = 0;
    }
};

TEST(ReaderBase, TheHostSeesTheBaseValueTheStreamAndTheErrorCodes) {
    // Drops error calls recorded earlier, so the count of 2 below is one call from Read and one
    // made directly by the test.
    mvhost::ResetImportState();
    std::unique_ptr<MVReader> reader(new SampleReader);
    EXPECT_EQ(mvhost::ReaderBaseValue(reader.get()), 4);
    EXPECT_EQ(mvhost::ReaderStream(reader.get()), nullptr);
    MVMemXferBytes bytes;
    MVMemStreamRead stream(&bytes);
    reader->Read(&stream, nullptr);
    MVErrorUtils::MVSetGlobalErrorCode(1, 1);
    EXPECT_EQ(mvhost::ReaderStream(reader.get()), &stream);
    ASSERT_EQ(mvhost::ErrorCallCount(), 2u);
    int32_t code = 0;
    // Starts at -1 so that the 0 expected after the first lookup must have been written by it.
    int32_t second = -1;
    EXPECT_TRUE(mvhost::ErrorCallAt(0, &code, &second));
    EXPECT_EQ(code, 10002);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(mvhost::ErrorCallAt(1, &code, &second));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(mvhost::ErrorCallAt(2, &code, &second));
}

TEST(ReaderBase, KeepsWarningsAndAnswersTheInheritedOperations) {
    SampleReader reader;
    reader.AddWarning(7);
    reader.AddWarning(9);
    EXPECT_EQ(reader.GetNoOfWarnings(), 2);
    EXPECT_EQ(reader.GetNthWarningCode(1), 9);
    // Two warnings have the indexes 0 and 1; an index outside that range answers 0.
    EXPECT_EQ(reader.GetNthWarningCode(2), 0);
    EXPECT_EQ(reader.GetNthWarningCode(-1), 0);
    EXPECT_EQ(reader.GetMEPrefs(), nullptr);
    EXPECT_EQ(reader.GetFileVersion(), 0);
}

TEST(Preferences, ABooleanPreferenceKeepsItsArgumentsAndValue) {
    SampleReader reader;
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    {
        // The inner scope destroys the value and then the list before the block count is compared,
        // which shows that the list frees its preference.
        MVPreferenceList list;
        reader.GetPreferences(&list);
        MVPreference* preference = list.GetNthPreference(0);
        ASSERT_NE(preference, nullptr);
        EXPECT_EQ(list.GetNthPreference(1), nullptr);
        EXPECT_EQ(list.GetNthPreference(-1), nullptr);
        int16_t first = 0;
        uint32_t second = 0;
        uint16_t current = 0;
        ASSERT_TRUE(mvhost::BooleanPreferenceState(preference, &first, &second, &current));
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 500u);
        EXPECT_EQ(current, 1);
        std::unique_ptr<Value> value(preference->GetCurrentValue());
        ASSERT_NE(dynamic_cast<ValueBool16*>(value.get()), nullptr);
        EXPECT_EQ(static_cast<ValueBool16*>(value.get())->GetValue(), 1);
    }
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
}

}  // namespace
