// The sets, the set list and the repository as the host runs them.
#include "ModularyHost.h"
#include "harness/Recorder.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/IDataBase.h"

#include <algorithm>
#include <fstream>
#include <map>

using namespace modulary_testing;

using SetsStartup = ModularyHost;

// The built-in sets hold indexes 0 to 2 in this order, and later tests lean on that: set(1) is
// taken as the Tolvo set, and the first set a test creates lands at index 3.
TEST_F(SetsStartup, EmptyWorkspaceGetsTheThreeBuiltInSetsFirstCurrent) {
    EXPECT_EQ(session->Plugin("Modulary.dll").state, kLintelPluginStarted);
    EXPECT_TRUE(session->Plugin("Modulary.dll").firstQuery);
    EXPECT_EQ(setNames(),
              (std::vector<std::wstring>{L"All Plug-ins", L"Tolvo Plug-ins", L"Required Plug-ins"}));
    EXPECT_EQ(list()->GetCurrentIndex(), 0);
    for (std::int32_t index = 0; index < 3; ++index) EXPECT_TRUE(set(index)->IsBuiltIn());
}

TEST_F(SetsStartup, RegistersWhatItBuildsWithReadWriteForThePersistentOnes) {
    const auto plugin = session->Plugin("Modulary.dll");
    EXPECT_EQ(plugin.id, kModularyPlugin.Get());
    std::map<std::uint32_t, bool> registered;
    // Keyed by implementation ID, the registrations compare as one map, so a missing ID, an extra
    // one or a flipped read-write flag each fails the test, whatever order they were registered
    // in.
    for (const auto& registration : plugin.registrations)
        registered[registration.implementation] = registration.readWrite != 0;
    const std::map<std::uint32_t, bool> expected = {
        {0xB102, false}, {0xB103, true},  {0xB104, true},  {0xB105, true},  {0xB106, false}, {0xB107, false},
        {0xB108, false}, {0xB109, true},  {0xB10B, true},  {0xB10C, false}, {0xB10D, false}, {0xB10E, false},
        {0xB10F, true},  {0xB110, true},  {0xB111, false}, {0xB112, false}, {0xB113, false}, {0xB114, false},
        {0xB115, false}, {0xB116, false}, {0xB118, false}, {0xB11E, false}, {0xB120, false}, {0xB122, false},
        {0xB124, false}, {0xB126, false}, {0xB127, false}, {0xB128, false}, {0xB12A, false}, {0xB12B, false},
        {0xB12C, false}, {0xB132, false}, {0xB133, false}};
    EXPECT_EQ(registered, expected);
    // The map folds a repeated ID into one entry, so only this size check notices an
    // implementation that is registered twice.
    EXPECT_EQ(plugin.registrations.size(), expected.size());
}

TEST_F(SetsStartup, StoredSetsAndCurrentIndexSurviveARestart) {
    createSet(L"Mine \u00e9");
    InterfacePtr<IPluginConfig> mine(current());
    EXPECT_EQ(enable(kChainTop, mine.get(), false), 0u);
    // Dropped before the restart so that the test holds no pointer to an object of the session
    // that is about to end; the set is fetched afresh afterwards.
    mine.reset();
    ASSERT_EQ(session->Restart(), "");
    EXPECT_EQ(setNames(), (std::vector<std::wstring>{L"All Plug-ins", L"Tolvo Plug-ins", L"Required Plug-ins",
                                                     L"Mine \u00e9"}));
    // Three built-in sets come first, so index 3 is the created set. It was current before the
    // restart and has to be current again.
    EXPECT_EQ(list()->GetCurrentIndex(), 3);
    InterfacePtr<IPluginConfig> now(current());
    ASSERT_TRUE(now);
    EXPECT_EQ(disabledIn(now.get()), std::vector<PluginID>{kChainTop});
}

using SetsModel = ModularyHost;

// Probes both edges of the range: 1 and 0x400FF are inside, 0 and 0x40100 are just outside.
// 0x50F01 counts on its own, which its neighbour 0x50F02 shows by being refused.
TEST_F(SetsModel, TolvoRangeAndTheOneIdBeyondIt) {
    InterfacePtr<IPluginConfig> tolvo(set(1));
    struct Case {
        std::uint32_t id;
        bool tolvo;
    };
    // Plug-ins the repository does not know have no clients: only the ID decides.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{0x400FF, true}, Case{0x40100, false},
                         Case{0x50F01, true}, Case{0x50F02, false}, Case{0xFFFFFFFF, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(tolvo->IsEnabled(PluginID(c.id), TSString()) != kFalse, c.tolvo);
    }
}

TEST_F(SetsModel, TolvoSetEnablesWhatATolvoPluginNeedsAndEndsOnCycles) {
    InterfacePtr<IPluginInfoRepository> plugins(repository());
    std::int32_t found = 0;
    ASSERT_EQ(exported<RescanPluginsProc>("ModularyRescanPlugins")(&found), 0u);
    // The cycle plug-ins are not loaded, so they become known only through the rescan. Without
    // this check the two cycle expectations below could pass simply because an unknown plug-in has
    // no clients to walk.
    ASSERT_TRUE(plugins->IsKnown(kCycleA));
    InterfacePtr<IPluginConfig> tolvo(set(1));
    EXPECT_TRUE(tolvo->IsEnabled(kTolvoSample, TSString()));
    EXPECT_TRUE(tolvo->IsEnabled(kChainBase, TSString()));  // the Tolvo sample needs it
    EXPECT_FALSE(tolvo->IsEnabled(kChainTop, TSString()));
    // Each depends on the other and nothing Tolvo needs them: the walk ends.
    EXPECT_FALSE(tolvo->IsEnabled(kCycleA, TSString()));
    EXPECT_FALSE(tolvo->IsEnabled(kCycleB, TSString()));
    EXPECT_TRUE(tolvo->IsEnabled(kModularyPlugin, TSString()));  // required
}

// A custom set keeps its disabled plug-ins by ID alone. Disabling under the name "A" is therefore
// seen under "B", and enabling under "B" removes the entry made under "A", taking the count from 1
// to 0. Were the name part of the key, that entry would stay behind.
TEST_F(SetsModel, CustomSetIgnoresNamesAndNeverDisablesARequiredPlugin) {
    InterfacePtr<IPluginConfig> mine(set(createSet(L"Custom")));
    mine->SetEnabled(kChainTop, text(L"A"), kFalse);
    EXPECT_FALSE(mine->IsEnabled(kChainTop, text(L"B")));
    EXPECT_EQ(mine->CountEntries(), 1);
    mine->SetEnabled(kChainTop, text(L"B"), kTrue);
    EXPECT_EQ(mine->CountEntries(), 0);

    // Disabling the required plug-in changes nothing and takes no snapshot.
    ASSERT_EQ(enable(kModularyPlugin, mine.get(), false), 0u);
    EXPECT_TRUE(mine->IsEnabled(kModularyPlugin, TSString()));
    const auto undo = harness::Recorder::UndoStack();
    // Stops the test before front() is called on an empty stack, which would be undefined
    // behaviour.
    ASSERT_FALSE(undo.empty());
    EXPECT_EQ(undo.front().snapshots, 0);
}

TEST_F(SetsModel, RepositoryListsLoadedThenFoundPlugins) {
    InterfacePtr<IPluginInfoRepository> plugins(repository());
    // Starts at -1 so that the check below also fails if the export returns success without
    // writing the number.
    std::int32_t found = -1;
    ASSERT_EQ(exported<RescanPluginsProc>("ModularyRescanPlugins")(&found), 0u);
    EXPECT_GT(found, 0);
    const std::int32_t count = plugins->Count();
    // The count is one past the last index. Both this and -1 must answer kInvalidPlugin, and a
    // caller that does not want the name may pass null.
    EXPECT_EQ(plugins->GetAt(count, nullptr), kInvalidPlugin);
    EXPECT_EQ(plugins->GetAt(-1, nullptr), kInvalidPlugin);
    TSString name;
    EXPECT_EQ(plugins->GetAt(0, &name), kModularyPlugin);  // loaded ones first, ascending
    EXPECT_EQ(wide(name), L"Modulary");
    EXPECT_EQ(plugins->GetAt(1, nullptr), kTolvoSample);
    EXPECT_TRUE(plugins->IsLoaded(kChainTop, TSString()));
    EXPECT_TRUE(plugins->IsLoaded(PluginID(0x101), TSString()));
    EXPECT_FALSE(plugins->IsLoaded(kCycleA, TSString()));
    ASSERT_TRUE(plugins->GetName(kCycleA, &name));
    // A plug-in that is known but not loaded goes by its file name, whereas the loaded one at
    // index 0 has a name of its own, "Modulary".
    EXPECT_EQ(wide(name), L"SetsCycleA.dll");
    std::int32_t major = 0, minor = 0;
    TSString version;
    ASSERT_TRUE(plugins->GetVersion(kVersioned, TSString(), &major, &minor, &version));
    EXPECT_EQ(wide(version), L"7.1.2.3");
    EXPECT_FALSE(plugins->GetVersion(PluginID(0x123456), TSString(), &major, &minor, &version));
    EXPECT_TRUE(plugins->IsRequired(kModularyPlugin, TSString()));
    EXPECT_FALSE(plugins->IsRequired(kChainBase, TSString()));

    // Clients, whatever the order the plug-ins were found in.
    EXPECT_EQ(plugins->CountClients(kChainBase), 2);
    // The cycle seen from one side: kCycleB needs kCycleA, so kCycleA has one client at index 0,
    // and index 1 is already past the end.
    EXPECT_EQ(plugins->CountClients(kCycleA), 1);
    EXPECT_EQ(plugins->GetClient(kCycleA, 0), kCycleB);
    EXPECT_EQ(plugins->GetClient(kCycleA, 1), kInvalidPlugin);

    // A second rescan finds nothing new.
    ASSERT_EQ(exported<RescanPluginsProc>("ModularyRescanPlugins")(&found), 0u);
    // Plug-ins found by the first rescan must be recognised by the second, not appended again.
    EXPECT_EQ(plugins->Count(), count);
}

TEST_F(SetsModel, SortModesOrderThePluginList) {
    std::int32_t found = 0;
    ASSERT_EQ(exported<RescanPluginsProc>("ModularyRescanPlugins")(&found), 0u);
    const auto sorted = exported<SortedPluginsProc>("ModularySortedPlugins");
    // With a null buffer and no room the export only reports how many plug-ins there are. That
    // count sizes each buffer below, so the list must not change between the calls.
    const std::int32_t count = sorted(2, nullptr, 0);
    ASSERT_GT(count, 3);
    std::vector<std::uint32_t> byID(static_cast<std::size_t>(count));
    sorted(2, byID.data(), count);
    // Mode 2 sorts by ascending ID. Equal neighbours would also pass, since is_sorted does not
    // reject duplicates.
    EXPECT_TRUE(std::is_sorted(byID.begin(), byID.end()));
    std::vector<std::uint32_t> tolvoFirst(static_cast<std::size_t>(count));
    sorted(3, tolvoFirst.data(), count);
    // Mode 3 has to put every Tolvo ID ahead of every other one. The check says nothing about
    // order within the two groups, and it would also hold for a list with no Tolvo plug-in, which
    // is why the sample is looked up next.
    EXPECT_TRUE(std::is_partitioned(tolvoFirst.begin(), tolvoFirst.end(),
                                    [](std::uint32_t id) { return id <= 0x400FF || id == 0x50F01; }));
    EXPECT_NE(std::find(tolvoFirst.begin(), tolvoFirst.end(), kTolvoSample.Get()), tolvoFirst.end());
    std::vector<std::uint32_t> byState(static_cast<std::size_t>(count));
    sorted(0, byState.data(), count);
    EXPECT_EQ(byState.front(), kModularyPlugin.Get());  // required first
}

// Covers two naming schemes: a numbered pattern for new sets, and a "copy" suffix for duplicates
// that is counted up until the name is free.
TEST_F(SetsModel, NewSetNamesCountUpAndCopiesGetCopyNames) {
    createSet(L"New Set 1");
    createSet(L"New Set 2");
    TSString unique;
    // The "^1" in the pattern is where the number goes. 1 and 2 are taken by the sets above, so 3
    // is the first free one.
    exported<UniqueSetNameProc>("ModularyUniqueSetName")("New Set ^1", &unique);
    EXPECT_EQ(wide(unique), L"New Set 3");

    for (const wchar_t* taken : {L"Alpha", L"Alpha copy", L"Alpha copy 5", L"Alpha copy x", L"Beta copy 05"})
        createSet(taken);
    struct Case {
        const wchar_t* name;
        const wchar_t* expected;
    };
    // A free name is only trimmed. "Alpha" would become "Alpha copy", which is taken, so it gets
    // 2, and "Alpha copy" continues to the same result. "Alpha copy 5" counts on to 6 instead of
    // going back to the free 2. Neither "x" nor "05", with its leading zero, is read as a counter,
    // so those names get a fresh " copy" at the end.
    for (const Case c :
         {Case{L"  Fresh  ", L"Fresh"}, Case{L"Alpha", L"Alpha copy 2"}, Case{L"Alpha copy", L"Alpha copy 2"},
          Case{L"Alpha copy 5", L"Alpha copy 6"}, Case{L"Alpha copy x", L"Alpha copy x copy"},
          Case{L"Beta copy 05", L"Beta copy 05 copy"}}) {
        // Narrows the name one character at a time for the trace message, which works because the
        // names here are plain ASCII.
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        const TSString name = text(c.name);
        TSString result;
        exported<DuplicateSetNameProc>("ModularyDuplicateSetName")(&name, &result);
        EXPECT_EQ(wide(result), c.expected);
    }
}

TEST_F(SetsModel, FilterPassesByStateRequirementAndTolvo) {
    InterfacePtr<IPluginListFilterData> filter(
        static_cast<IPluginListFilterData*>(CreateObject(kConfigureDialogBoss, kPluginListFilterDataIID)));
    ASSERT_TRUE(filter);
    InterfacePtr<IPluginConfig> mine(set(createSet(L"Filtered")));
    // Makes kChainTop the one disabled plug-in among those used below, giving the enabled and
    // disabled cases a row each.
    ASSERT_EQ(enable(kChainTop, mine.get(), false), 0u);
    // Every switch starts off, which hides every row.
    EXPECT_FALSE(filter->Passes(mine.get(), kChainBase, TSString()));
    filter->SetAll(kTrue);
    struct Case {
        IPluginListFilterData::Switch off;
        PluginID hidden, shown;
    };
    // A row shows only if the switch for each of its traits is on. kChainBase is enabled,
    // non-Tolvo and optional, so turning off any one of those three hides it while the other two
    // are still on. The second plug-in of each case lacks the trait being tested and must stay
    // visible.
    for (const Case c : {Case{IPluginListFilterData::kShowDisabled, kChainTop, kChainBase},
                         Case{IPluginListFilterData::kShowEnabled, kChainBase, kChainTop},
                         Case{IPluginListFilterData::kShowTolvo, kTolvoSample, kChainBase},
                         Case{IPluginListFilterData::kShowNonTolvo, kChainBase, kTolvoSample},
                         Case{IPluginListFilterData::kShowRequired, kModularyPlugin, kChainBase},
                         Case{IPluginListFilterData::kShowOptional, kChainBase, kModularyPlugin}}) {
        SCOPED_TRACE(c.off);
        filter->Set(c.off, kFalse);
        EXPECT_FALSE(filter->Passes(mine.get(), c.hidden, TSString()));
        EXPECT_TRUE(filter->Passes(mine.get(), c.shown, TSString()));
        // Turned back on so that the next case again starts with every switch on and tests one
        // switch alone.
        filter->Set(c.off, kTrue);
    }
}

TEST_F(SetsModel, LaunchStateIsReconciledOnceUntilANewFileTurnsUp) {
    const auto config = session->roamingFolder() / L"PlugInConfig.txt";
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // when the callback returns. Binary mode keeps each "\r\n" as written.
    ASSERT_EQ(session->Restart([&] {
        std::ofstream(config, std::ios::binary) << "=Exclude\r\n\"Plug-Ins\\SetsChainTop.dll\"\r\n";
    }),
              "");
    const auto rescan = exported<RescanPluginsProc>("ModularyRescanPlugins");
    std::int32_t found = 0;
    ASSERT_EQ(rescan(&found), 0u);
    // The file excludes a plug-in that the current set enables, so the rescan makes a set that
    // matches the launch state, appends it at index 3 and makes it current.
    EXPECT_EQ(setNames().back(), L"Custom Set 1");
    EXPECT_EQ(list()->GetCurrentIndex(), 3);
    // Back to a set that does not agree: no new file, so nothing is made.
    const TSString all = text(L"All Plug-ins");
    InterfacePtr<IPluginConfig> first(list()->FindByName(all));
    ASSERT_TRUE(first);
    list()->SetCurrent(0);
    ASSERT_EQ(rescan(&found), 0u);
    EXPECT_EQ(found, 0);
    // Three built-in sets plus "Custom Set 1". A second mismatch with the launch state must
    // neither add a fifth set nor move the current index away from 0.
    EXPECT_EQ(list()->Count(), 4);
    EXPECT_EQ(list()->GetCurrentIndex(), 0);
}
