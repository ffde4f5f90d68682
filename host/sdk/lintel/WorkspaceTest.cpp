// The workspace file: persistence across a restart, its layout read from
// outside, and damaged files.
#include "ServicesContract.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "lintel/CAlert.h"
#include "lintel/CmdUtils.h"
#include "lintel/IIntData.h"
#include "lintel/SessionPreferences.h"
#include "support/FileBytes.h"
#include "support/TestDepth.h"
#include "support/WorkspaceWalk.h"
#include "testing/ResourceBytes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using harness::HostSession;
using lintel_testing::ResourceBytes;
using namespace services_sample;
using testing_support::readFileBytes;
using testing_support::writeFileBytes;

ErrorCode setLevel(std::int32_t level) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetLevelCmdBoss));
    InterfacePtr<IIntData>(command, UseDefaultIID())->Set(level);
    return CmdUtils::ProcessCommand(command.get());
}

std::int32_t level() {
    InterfacePtr<IServicesPrefs> prefs(QuerySessionPreferences<IServicesPrefs>());
    return prefs ? prefs->GetLevel() : -999;
}

std::string label() {
    InterfacePtr<IServicesPrefs> prefs(QuerySessionPreferences<IServicesPrefs>());
    return prefs ? ToUTF8(prefs->GetLabel()) : "?";
}

bool logSays(const HostSession& session, const std::string& part) {
    const auto log = session.Log();
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

class Workspace : public ::testing::Test {
protected:
    ~Workspace() override {
        if (session_.running()) {
            EXPECT_EQ(session_.Stop(), "");
        }
    }
    HostSession session_{{HostSession::plugin(L"ServicesSample.dll")}};
};

TEST_F(Workspace, APersistentImplementationAndSilencedAlertsSurviveARestart) {
    ASSERT_EQ(setLevel(6), kSuccess);
    session_.QueueAlertAnswer(1, true);
    CAlert::WarningAlertWithDontShowAgain(0xFE0201, TSString(L"Once"));
    ASSERT_EQ(session_.Restart(), "");
    EXPECT_TRUE(std::filesystem::exists(session_.workspaceFile()));
    EXPECT_EQ(level(), 6);
    EXPECT_EQ(label(), "Level 6");
    EXPECT_EQ(CAlert::WarningAlertWithDontShowAgain(0xFE0201, TSString(L"Once")), 1);
    EXPECT_TRUE(harness::Recorder::Alerts().empty());
}

TEST_F(Workspace, AnOutsideReaderWalksTheSavedFileByItsDocumentedLayout) {
    ASSERT_EQ(setLevel(258), kSuccess);
    ASSERT_EQ(session_.Restart(), "");
    const auto result = testing_support::walkWorkspace(session_.workspaceFile());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The level 258, then "Level 258" as a unit count and UTF-16 units.
    std::string label = "09000000";
    for (const char c : std::string("Level 258")) {
        char unit[5];
        std::snprintf(unit, sizeof unit, "%02x00", c);
        label += unit;
    }
    // The host's own blocks come first: the silenced alerts, the model's
    // flattener styles and the panels' detail levels, none kept yet.
    EXPECT_EQ(result.output, "header 31535742 1 1\n"
                             "object 2201 1 4\n"
                             "block ff0050 ff0001 1.0 00000000\n"
                             "block ff032a ff0001 1.0 000000000000\n"
                             "block ff061f ff0001 1.0 00000000\n"
                             "block fe0203 fe0201 1.0 02010000" +
                                 label + "\nend " +
                                 std::to_string(readFileBytes(session_.workspaceFile()).size()) + " of " +
                                 std::to_string(readFileBytes(session_.workspaceFile()).size()) + "\n");
}

// A workspace file with one block for the sample's preferences.
std::string fileWith(std::uint32_t objectClass, const ResourceBytes& block, std::uint32_t major = 1,
                     std::uint32_t objects = 1) {
    ResourceBytes file;
    file.u32(0x31535742).u32(1).u32(objects).u32(objectClass).u32(1).u32(1);
    file.u32(kServicesPrefsImpl.Get()).u32(kServicesPlugin.Get()).u32(major).u32(0);
    file.u32(static_cast<std::uint32_t>(block.bytes().size()));
    const auto bytes = file.bytes();
    return std::string(bytes.begin(), bytes.end()) + std::string(block.bytes().begin(), block.bytes().end());
}

ResourceBytes prefsBlock(std::int32_t level) {
    ResourceBytes block;
    return block.u32(static_cast<std::uint32_t>(level)).u32(1).u16('x');
}

TEST_F(Workspace, ADamagedFileIsKeptAsideAndTheHostStartsWithDefaults) {
    const std::string good = fileWith(0x2201, prefsBlock(5));
    ResourceBytes longer = prefsBlock(5);
    longer.u32(0);
    ResourceBytes shorter;
    shorter.u32(5).u32(3).u16('x');  // a string of 3 units with one there
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 3)},
        {"wrong object count", fileWith(0x2201, prefsBlock(5), 1, 2)},
        {"huge object count", fileWith(0x2201, prefsBlock(5), 1, 0x7FFFFFFF)},
        {"unknown class", fileWith(0x7777, prefsBlock(5))},
        {"reader stops early", fileWith(0x2201, longer)},
        {"reader reads past the block", fileWith(0x2201, shorter)},
        {"not a workspace file", "hello"},
    };
    // The good file reads.
    ASSERT_EQ(session_.Restart([&] { writeFileBytes(session_.workspaceFile(), good); }), "");
    ASSERT_EQ(level(), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bad = session_.workspaceFolder() / L"Workspace.bws.bad";
        std::filesystem::remove(bad);
        ASSERT_EQ(session_.Restart([&] { writeFileBytes(session_.workspaceFile(), c.bytes); }), "");
        EXPECT_EQ(level(), 0);
        EXPECT_EQ(label(), "");
        EXPECT_TRUE(logSays(session_, "workspace file damaged"));
        ASSERT_TRUE(std::filesystem::exists(bad));
        EXPECT_EQ(readFileBytes(bad), c.bytes);
    }
}

TEST_F(Workspace, DataOfAPlugInNotThereThisTimeIsKeptForItsReturn) {
    ASSERT_EQ(setLevel(9), kSuccess);
    ASSERT_EQ(session_.Stop(), "");
    {
        // The same folders without the plug-in: its block passes through untouched.
        HostSession without({}, harness::kEnglish);
        const auto copy = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
            writeFileBytes(to, readFileBytes(from));
        };
        ASSERT_EQ(without.Restart([&] { copy(session_.workspaceFile(), without.workspaceFile()); }), "");
        EXPECT_FALSE(std::filesystem::exists(without.workspaceFolder() / L"Workspace.bws.bad"));
        ASSERT_EQ(without.Stop(), "");
        copy(without.workspaceFile(), session_.workspaceFile());
    }
    EXPECT_EQ(session_.Restart(), "the host was not running");  // it was stopped above
    EXPECT_EQ(level(), 9);
}

TEST_F(Workspace, AReaderThatThrowsIsSurvivedAsDamage) {
    const std::string file = fileWith(0x2201, prefsBlock(kUnreadableLevel));
    ASSERT_EQ(session_.Restart([&] { writeFileBytes(session_.workspaceFile(), file); }), "");
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(readFileBytes(session_.workspaceFolder() / L"Workspace.bws.bad"), file);
    const auto violations = session_.Violations();
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_NE(violations[0].find("cannot read this level"), std::string::npos);
    EXPECT_EQ(session_.Stop(), "protocol violation: " + violations[0]);
}

TEST_F(Workspace, DataOfAnotherFormatKeepsTheDefaultsWithoutCallingTheFileDamaged) {
    ASSERT_EQ(session_.Restart(
                  [&] { writeFileBytes(session_.workspaceFile(), fileWith(0x2201, prefsBlock(5), 0)); }),
              "");
    EXPECT_EQ(level(), 0);
    EXPECT_TRUE(logSays(session_, "has format 0.0, not 1.0"));
    EXPECT_FALSE(std::filesystem::exists(session_.workspaceFolder() / L"Workspace.bws.bad"));
}

// One or more random edits of a good file: a byte changed, the file cut short
// or a byte put in.
std::string damage(const std::string& good, std::mt19937& random) {
    std::string damaged = good;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int edit = 0; edit < edits && !damaged.empty(); ++edit) {
        const std::size_t at = random() % damaged.size();
        switch (random() % 3) {
        case 0:
            damaged[at] = static_cast<char>(random());
            break;
        case 1:
            damaged.resize(at);
            break;
        default:
            damaged.insert(at, 1, static_cast<char>(random()));
        }
    }
    return damaged;
}

// Restarts cost seconds each under emulation, so they run as four suites the
// test run can spread over the processors. Each part replays the damage of the
// parts before it without restarting, so together they try the same files one
// run would: four hundred under CI, twenty thousand under `scripts/test --long`,
// in the same four parts.
const int kDamageRounds = testing_support::testDepth(400, 20000);
constexpr int kDamageParts = 4;

// Each start loads the document model, the user interface and the sample
// plug-in, and each stop frees them; mapping and fixing up those images again
// was most of a round, and is not what the storm is after. Held by the suite,
// they stay mapped: the host still loads, registers and frees them every round.
class WorkspaceDamageStorm : public Workspace, public ::testing::WithParamInterface<int> {
public:
    static void SetUpTestSuite() {
        const auto folder = HostSession::pluginFolder().parent_path();
        for (const auto& file : {folder / L"BrivaneModel.dll", folder / L"Trellis.dll",
                                 HostSession::plugin(L"ServicesSample.dll")}) {
            held().push_back(LoadLibraryW(file.c_str()));
        }
    }
    static void TearDownTestSuite() {
        for (HMODULE module : held()) {
            if (module) FreeLibrary(module);
        }
        held().clear();
    }

private:
    static std::vector<HMODULE>& held() {
        static std::vector<HMODULE> modules;
        return modules;
    }
};

TEST_P(WorkspaceDamageStorm, RandomlyDamagedFilesNeverCrashOrLeak) {
    ASSERT_EQ(setLevel(77), kSuccess);
    session_.QueueAlertAnswer(1, true);
    CAlert::WarningAlertWithDontShowAgain(0xAB, TSString(L"x"));
    ASSERT_EQ(session_.Restart(), "");
    const std::string good = readFileBytes(session_.workspaceFile());
    std::mt19937 random(2024);
    const int first = GetParam() * kDamageRounds / kDamageParts;
    const int last = (GetParam() + 1) * kDamageRounds / kDamageParts;
    for (int round = 0; round < first; ++round) damage(good, random);
    for (int round = first; round < last; ++round) {
        const std::string damaged = damage(good, random);
        const std::string problems =
            session_.Restart([&] { writeFileBytes(session_.workspaceFile(), damaged); });
        ASSERT_EQ(problems, "") << "round " << round;
        ASSERT_TRUE(session_.Violations().empty()) << "round " << round;
        const bool setAside = std::filesystem::exists(session_.workspaceFolder() / L"Workspace.bws.bad");
        if (setAside) {
            std::filesystem::remove(session_.workspaceFolder() / L"Workspace.bws.bad");
        } else {
            ASSERT_NE(level(), -999);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(First, WorkspaceDamageStorm, ::testing::Values(0));
INSTANTIATE_TEST_SUITE_P(Second, WorkspaceDamageStorm, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Third, WorkspaceDamageStorm, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Fourth, WorkspaceDamageStorm, ::testing::Values(3));

}  // namespace
