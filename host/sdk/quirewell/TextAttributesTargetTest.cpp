// A text target over attributes on a small counted boss: what it reads, what
// applying writes back, and when it lets the boss go.
#include "quirewell/TextAttributesTarget.h"

#include "quirewell_testing/MapTextAttributes.h"

#include <gtest/gtest.h>

namespace {

// A boss that answers the text attributes, or nothing.
class TextBoss final : public ITSUnknown {
public:
    explicit TextBoss(bool withAttributes) : withAttributes_(withAttributes) {}
    ITSUnknown* QueryInterface(TSIID iid) override {
        if (iid != ITextAttributes::kDefaultIID || !withAttributes_) return nullptr;
        // The reference goes on the boss because attributes is built with it and passes its
        // counting on; the caller's Release on the interface therefore comes back here.
        AddRef();
        return &attributes;
    }
    void AddRef() override { ++references; }
    // Counts down without deleting, since the tests keep the boss as a member or a local.
    void Release() override { --references; }

    quirewell_testing::MapTextAttributes attributes{this};
    int references = 0;

private:
    bool withAttributes_;
};

// Begins each test with 1 = 10 and 2 = 20 on the boss. Both target and base point at one object;
// base gives the calls made on the concrete class.
struct Target : ::testing::Test {
    void SetUp() override {
        boss.attributes.SetAttribute(1, 10);
        boss.attributes.SetAttribute(2, 20);
        target = ITextTargetAttributes::CreateTargetAttributes(&boss);
        ASSERT_NE(target, nullptr);
        base = static_cast<TextAttributesTarget*>(target);
    }
    void TearDown() override {
        if (target) target->Release();
        // Zero shows that the target's destruction gave back its reference.
        EXPECT_EQ(boss.references, 0);
    }
    std::int32_t value(std::int32_t id) const {
        // Here -1 means no value, which works because the tests store only positive ones.
        std::int32_t found = -1;
        return target->GetValue(id, found) ? found : -1;
    }

    TextBoss boss{true};
    ITextTargetAttributes* target = nullptr;
    TextAttributesTarget* base = nullptr;
};

TEST_F(Target, HoldsTheValuesAsTheyWereWhenMadeAndWritesOnlyChangedOnesBack) {
    boss.attributes.SetAttribute(1, 11);
    EXPECT_EQ(target->CountValues(), 2);
    EXPECT_EQ(value(1), 10);
    EXPECT_EQ(value(3), -1);
    // Three sets have been counted by now, two in SetUp and one above, so before is 3 and the
    // single real write below makes it 4.
    const std::int32_t before = boss.attributes.GetChangeCount();
    target->SetValue(2, 20);  // the value it holds: no change
    EXPECT_EQ(base->ApplyToTarget(), kSuccess);
    EXPECT_EQ(boss.attributes.GetChangeCount(), before);
    target->SetValue(2, 21);
    EXPECT_EQ(base->ApplyToTarget(), kSuccess);
    // The target still holds the older 10 but never edited it, so applying must not overwrite 11.
    EXPECT_EQ(boss.attributes.GetAttribute(1), 11);
    EXPECT_EQ(boss.attributes.GetAttribute(2), 21);
    EXPECT_EQ(boss.attributes.GetChangeCount(), before + 1);
    // Applied changes are not applied again.
    boss.attributes.SetAttribute(2, 5);
    EXPECT_EQ(base->ApplyToTarget(), kSuccess);
    EXPECT_EQ(boss.attributes.GetAttribute(2), 5);
}

TEST_F(Target, AppliesValuesTheBossDoesNotHoldOnlyWhenAcceptingUnknownValues) {
    EXPECT_FALSE(base->IsAcceptingUnknownValues());
    target->SetValue(3, 30);
    EXPECT_EQ(value(3), 30);
    // A skipped id is not an error: applying succeeds and writes nothing.
    EXPECT_EQ(base->ApplyToTarget(), kSuccess);
    EXPECT_FALSE(boss.attributes.HasAttribute(3));
    base->SetAcceptingUnknownValues(kTrue);
    // A new value is needed: the first apply emptied the list of edits but the copy still holds
    // 30, so setting 30 again would count as no change.
    target->SetValue(3, 31);
    EXPECT_EQ(base->ApplyToTarget(), kSuccess);
    EXPECT_EQ(boss.attributes.GetAttribute(3), 31);
}

TEST_F(Target, KeepsTheBossUntilTheLastReleaseAndNamesItsDataBase) {
    EXPECT_EQ(boss.references, 1);
    target->AddRef();
    // This pair moves only the target's own count; its hold on the boss stays at one reference.
    target->Release();
    EXPECT_EQ(boss.references, 1);
    EXPECT_EQ(base->GetTargetDataBase(), nullptr);
    // Only an address to compare is needed, so the boss's is borrowed.
    auto* database = reinterpret_cast<IDataBase*>(&boss);
    base->SetTargetDataBase(database);
    EXPECT_EQ(base->GetTargetDataBase(), database);
}

TEST(TargetAttributes, NoBossOrABossWithoutTextAttributesGivesNoTarget) {
    TextBoss plain(false);
    EXPECT_EQ(ITextTargetAttributes::CreateTargetAttributes(&plain), nullptr);
    EXPECT_EQ(ITextTargetAttributes::CreateTargetAttributes(nullptr), nullptr);
}

}  // namespace
