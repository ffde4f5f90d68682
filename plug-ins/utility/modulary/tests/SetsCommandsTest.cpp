// The set commands and the sequences that run them, with the host's undo and rollback.
#include "ModularyHost.h"
#include "harness/Recorder.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IDataBase.h"
#include "lintel/IIntData.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

using namespace modulary_testing;

namespace {

// The index travels in the command's own IIntData, so it has to be set before ProcessCommand runs.
// The result is the error code as a plain number, with 0 for success.
std::uint32_t selectSet(std::int32_t index) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSelectPluginConfigCmdBoss));
    InterfacePtr<IIntData> data(command, UseDefaultIID());
    data->Set(index);
    return CmdUtils::ProcessCommand(command.get()).Get();
}

// This runs the plug-in's exported sequence, which deletes and then settles the selection, so the
// tests below can check both from one call.
std::uint32_t deleteAt(std::int32_t index) {
    return ModularyHost::exported<DeleteSetAndReselectProc>("ModularyDeleteSetAndReselect")(index);
}

}  // namespace

using SetsCommands = ModularyHost;

TEST_F(SetsCommands, SelectOutOfRangeFailsAndKeepsTheCurrentSet) {
    // A new session holds three built-in sets at 0 to 2, so -1 and 3 are the nearest indices
    // outside the range on either side.
    for (const std::int32_t index : {-1, 3}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(selectSet(index), 1u);
        // Cleared in each round, so that an error code left by the refused command cannot carry
        // over into the next one.
        TSSetGlobalErrorCode(kSuccess);
        EXPECT_EQ(list()->GetCurrentIndex(), 0);
    }
    EXPECT_EQ(selectSet(2), 0u);
    EXPECT_EQ(list()->GetCurrentIndex(), 2);
}

TEST_F(SetsCommands, DeletingReselectsAndTakesTheSetOutOfTheWorkspace) {
    createSet(L"A");
    createSet(L"B");
    const std::int32_t c = createSet(L"C");
    IDataBase* workspace = GetWorkspaceDataBase();
    // Taken while the set still exists; the number alone can then be checked against the workspace
    // after the deletion and again after the undo.
    const UID lastUID = workspace->GetUID(set(c).get());

    // The current set last in the list: the new last one is selected.
    EXPECT_EQ(deleteAt(c), 0u);
    EXPECT_EQ(setNames().back(), L"B");
    EXPECT_EQ(list()->GetCurrentIndex(), 4);
    EXPECT_FALSE(workspace->IsValidUID(lastUID));

    // The current set elsewhere: the one now at its index.
    ASSERT_EQ(selectSet(3), 0u);
    // With C gone the list ends in A at 3 and B at 4. Deleting A moves B down to 3, so the index
    // stays and the set under it changes.
    EXPECT_EQ(deleteAt(3), 0u);
    EXPECT_EQ(nameOf(current().get()), L"B");
    EXPECT_EQ(list()->GetCurrentIndex(), 3);

    // Undo brings the set back, object and all.
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(setNames()[3], L"A");
    EXPECT_EQ(list()->GetCurrentIndex(), 3);
    ASSERT_TRUE(session->Undo());  // the selection
    // Undo runs backwards through the steps: first A's deletion, then the selection of 3, and here
    // C's deletion, which makes the old UID valid again.
    ASSERT_TRUE(session->Undo());
    EXPECT_TRUE(workspace->IsValidUID(lastUID));
    EXPECT_EQ(setNames().back(), L"C");
}

TEST_F(SetsCommands, DeletingASetBeforeTheCurrentOneKeepsItCurrent) {
    createSet(L"A");
    createSet(L"B");
    const std::int32_t c = createSet(L"C");
    // The sets are at 3, 4 and 5 with C current. Removing A shifts C to 4, so the current index
    // must drop by one to stay on the same set.
    EXPECT_EQ(deleteAt(3), 0u);
    EXPECT_EQ(list()->GetCurrentIndex(), c - 1);
    EXPECT_EQ(nameOf(current().get()), L"C");
    // One after it leaves the current index alone.
    ASSERT_EQ(selectSet(3), 0u);
    EXPECT_EQ(deleteAt(4), 0u);
    EXPECT_EQ(list()->GetCurrentIndex(), 3);
    EXPECT_EQ(nameOf(current().get()), L"B");
}

TEST_F(SetsCommands, DeletingABuiltInSetChangesNothing) {
    EXPECT_EQ(deleteAt(1), 0u);
    EXPECT_EQ(list()->Count(), 3);
    // Deleting a built-in set is a quiet no-op: neither the return value nor the global error code
    // reports a failure.
    EXPECT_EQ(harness::Recorder::GlobalErrorCode(), kSuccess);
}

TEST_F(SetsCommands, DuplicatingRequiredSetDisablesEveryOptionalPlugin) {
    std::int32_t found = 0;
    // Rescanned before the copy is made, so that the copy's entries and the repository's count
    // below cover the same plug-ins.
    ASSERT_EQ(exported<RescanPluginsProc>("ModularyRescanPlugins")(&found), 0u);
    InterfacePtr<IPluginConfig> required(set(2));
    const TSString name = text(L"Just required");
    ASSERT_EQ(exported<DuplicateSetAndSelectProc>("ModularyDuplicateSetAndSelect")(&name, required.get(),
                                                                                   kCustomSetBoss.Get()),
              0u);
    InterfacePtr<IPluginConfig> copy(current());
    EXPECT_FALSE(copy->IsBuiltIn());
    EXPECT_EQ(nameOf(copy.get()), L"Just required");
    InterfacePtr<IPluginInfoRepository> plugins(repository());
    // The copy holds one entry for each disabled plug-in. The one missing from the count is
    // Modulary itself, which is required and stays enabled.
    EXPECT_EQ(copy->CountEntries(), plugins->Count() - 1);
    EXPECT_TRUE(copy->IsEnabled(kModularyPlugin, TSString()));
    EXPECT_FALSE(copy->IsEnabled(kCycleA, TSString()));
}

TEST_F(SetsCommands, EnablingFollowsDependenciesAndDisablingFollowsClients) {
    InterfacePtr<IPluginConfig> mine(set(createSet(L"Mine")));
    // Disabling the chain's bottom with its clients takes the whole chain and
    // the Tolvo sample, depth first in client order.
    ASSERT_EQ(enable(kChainBase, mine.get(), false, true), 0u);
    const auto disabled = disabledIn(mine.get());
    EXPECT_EQ(disabled, (std::vector<PluginID>{kChainBase, kTolvoSample, kChainMiddle, kChainTop}));
    // Enabling the top with its dependencies brings back what it needs, and only that.
    ASSERT_EQ(enable(kChainTop, mine.get(), true, false, true), 0u);
    EXPECT_EQ(disabledIn(mine.get()), std::vector<PluginID>{kTolvoSample});
    // Alone, only the one plug-in changes.
    ASSERT_EQ(enable(kChainMiddle, mine.get(), false), 0u);
    // Middle joins at the end of the entries, and Top stays enabled although it needs Middle.
    EXPECT_EQ(disabledIn(mine.get()), (std::vector<PluginID>{kTolvoSample, kChainMiddle}));
}

TEST_F(SetsCommands, WalksOverADependencyCycleEnd) {
    std::int32_t found = 0;
    ASSERT_EQ(exported<RescanPluginsProc>("ModularyRescanPlugins")(&found), 0u);
    InterfacePtr<IPluginConfig> mine(set(createSet(L"Cycle")));
    // A and B need each other, so a walk that did not remember the plug-ins it had visited would
    // never return. Each must turn up just once.
    ASSERT_EQ(enable(kCycleA, mine.get(), false, true), 0u);
    EXPECT_EQ(disabledIn(mine.get()), (std::vector<PluginID>{kCycleA, kCycleB}));
    ASSERT_EQ(enable(kCycleB, mine.get(), true, false, true), 0u);
    EXPECT_TRUE(disabledIn(mine.get()).empty());
}

TEST_F(SetsCommands, RenameNamesTheSetAndUndoPutsTheOldNameBack) {
    InterfacePtr<IPluginConfig> mine(set(createSet(L"Before")));
    const TSString name = text(L"After \"quoted\"");
    ASSERT_EQ(exported<RenameSetProc>("ModularyRenameSet")(&name, mine.get()), 0u);
    EXPECT_EQ(nameOf(mine.get()), L"After \"quoted\"");
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(nameOf(mine.get()), L"Before");
}

TEST_F(SetsCommands, ASequenceEndedWithAnErrorRestoresTheSets) {
    createSet(L"Kept");
    const auto before = setNames();
    IDataBase* workspace = GetWorkspaceDataBase();
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    {
        const TSString name = text(L"Gone");
        EXPECT_EQ(exported<CreateSetAndSelectProc>("ModularyCreateSetAndSelect")(&name, kCustomSetBoss.Get()),
                  0u);
    }
    // Read while the new set is current, since the rollback removes its object and only the UID is
    // left to test.
    const UID gone = workspace->GetUID(current().get());
    EXPECT_EQ(deleteAt(3), 0u);
    // The sequence looks at the global error code when it ends, so the error must be set before
    // EndCommandSequence. Both inner calls succeeded, yet the creation and the deletion are rolled
    // back together.
    TSSetGlobalErrorCode(ErrorCode(2));
    CmdUtils::EndCommandSequence(sequence);
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(setNames(), before);
    // Kept is back at 3 and current, as it was before the sequence began.
    EXPECT_EQ(list()->GetCurrentIndex(), 3);
    EXPECT_FALSE(workspace->IsValidUID(gone));
}
