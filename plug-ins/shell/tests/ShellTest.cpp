// The shell as a plug-in file carries it: the export, the plug-in object, the
// resource file captured at process attach and the registration walk.
#include "SampleContract.h"
#include "harness/HostSession.h"
#include "lintel/IPlugIn.h"
#include "shell/EntryGuard.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using harness::HostSession;
using namespace sample;

std::wstring modulePath(HMODULE module) {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::wstring text(const BVFile& file) {
    const auto path = file.GetPathText();
    return std::wstring(path.Data(), path.UnitLength());
}

// The sample plug-in loaded into the test by itself, with no host around.
class LoadedSample {
public:
    explicit LoadedSample(const std::wstring& path) : module_(LoadLibraryW(path.c_str())) {
        if (module_)
            getPlugIn_ = reinterpret_cast<GetPlugInProc>(GetProcAddress(module_, MAKEINTRESOURCEA(1)));
    }
    ~LoadedSample() {
        if (module_) FreeLibrary(module_);
    }
    LoadedSample(const LoadedSample&) = delete;
    LoadedSample& operator=(const LoadedSample&) = delete;

    HMODULE module() const { return module_; }
    IPlugIn* plugin() const { return getPlugIn_ ? getPlugIn_() : nullptr; }

private:
    HMODULE module_;
    GetPlugInProc getPlugIn_ = nullptr;
};

TEST(PlugInShell, GetPlugInIsOrdinalOneAndAnswersOneStaticObject) {
    const LoadedSample sample(HostSession::plugin(L"SampleShell.dll"));
    ASSERT_NE(sample.plugin(), nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(sample.module(), "GetPlugIn")),
              reinterpret_cast<void*>(GetProcAddress(sample.module(), MAKEINTRESOURCEA(1))));
    EXPECT_EQ(sample.plugin(), sample.plugin());
}

TEST(PlugInShell, PluginIDIsInvalidUntilTheHostSetsIt) {
    const LoadedSample sample(HostSession::plugin(L"SampleDependent.dll"));
    IPlugIn* plugin = sample.plugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->GetPluginID(), kInvalidPlugin);
    EXPECT_EQ(plugin->FirstQuery(), kFalse);
    EXPECT_EQ(plugin->SecondQuery(), kTrue);
    EXPECT_EQ(plugin->StartUp(0), kTrue);
    plugin->SetPluginID(kDependentPlugin);
    EXPECT_EQ(plugin->GetPluginID(), kDependentPlugin);
    EXPECT_EQ(plugin->ShutDown(), kTrue);
}

TEST(PlugInShell, ResourceFileRequestsGiveEqualIndependentCopies) {
    const LoadedSample sample(HostSession::plugin(L"SampleShell.dll"));
    BVFile first = sample.plugin()->GetResourceFile();
    const BVFile second = sample.plugin()->GetResourceFile();
    EXPECT_TRUE(first == second);
    first.SetTString(L"C:\\elsewhere\\Other.dll");
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(sample.plugin()->GetResourceFile() == second);
    EXPECT_EQ(text(second), modulePath(sample.module()));
}

TEST(PlugInShell, ResourceFileIsTheModulesPathWhateverTheCurrentFolder) {
    const testing_support::TempDir elsewhere(L"current");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(HostSession::pluginFolder());
    const LoadedSample sample(L".\\SampleShell.dll");
    std::filesystem::current_path(elsewhere.path());
    ASSERT_NE(sample.plugin(), nullptr);
    const std::wstring file = text(sample.plugin()->GetResourceFile());
    std::filesystem::current_path(before);
    EXPECT_EQ(file, modulePath(sample.module()));
    EXPECT_TRUE(std::filesystem::equivalent(file, HostSession::plugin(L"SampleShell.dll")));
}

// Folders nested past 260 units, made and removed through the long-path form,
// which the scratch folder's own clean-up does not use.
class DeepFolder {
public:
    explicit DeepFolder(const std::filesystem::path& base) {
        levels_.push_back(L"\\\\?\\" + std::filesystem::absolute(base).wstring());
        for (int level = 0; level < 6; ++level) {
            levels_.push_back(levels_.back() + L"\\" + std::wstring(48, static_cast<wchar_t>(L'a' + level)));
            CreateDirectoryW(levels_.back().c_str(), nullptr);
        }
    }
    ~DeepFolder() {
        for (const auto& file : files_) DeleteFileW(file.c_str());
        for (auto level = levels_.rbegin(); level + 1 != levels_.rend(); ++level)
            RemoveDirectoryW(level->c_str());
    }
    std::wstring add(const std::wstring& name) { return files_.emplace_back(levels_.back() + L"\\" + name); }

private:
    std::vector<std::wstring> levels_;
    std::vector<std::wstring> files_;
};

// A path longer than 260 units is stored whole, not cut to name another file.
TEST(PlugInShell, LongModulePathIsStoredWhole) {
    const testing_support::TempDir folder(L"long");
    DeepFolder deep(folder.path());
    const std::wstring copy = deep.add(L"SampleShell.dll");
    ASSERT_TRUE(CopyFileW(HostSession::plugin(L"SampleShell.dll").c_str(), copy.c_str(), TRUE));
    const LoadedSample sample(copy);
    ASSERT_NE(sample.module(), nullptr);
    const std::wstring module = modulePath(sample.module());
    EXPECT_GT(module.size(), static_cast<std::size_t>(MAX_PATH));
    EXPECT_EQ(text(sample.plugin()->GetResourceFile()), module);
}

TEST(PlugInShell, OperatorNewOfAPlugInTakesMortarBlocks) {
    const LoadedSample sample(HostSession::plugin(L"SampleShell.dll"));
    const auto newIsMortar =
        reinterpret_cast<SampleCountProc>(GetProcAddress(sample.module(), kNewIsMortarExport));
    ASSERT_NE(newIsMortar, nullptr);
    EXPECT_EQ(newIsMortar(), 1);
}

TEST(PlugInShell, EntryGuardAnswersTheFallbackWhenTheCallThrows) {
    EXPECT_EQ(plugin_shell::answerOrFallback(kFalse, [] { return kTrue; }), kTrue);
    EXPECT_EQ(plugin_shell::answerOrFallback(kFalse, []() -> bool16 { throw std::runtime_error("no"); }),
              kFalse);
    EXPECT_EQ(plugin_shell::answerOrFallback(-1, []() -> int { throw 3; }), -1);
}

// The second chain is offered too: pairs with a value reach the registry's second operation.
TEST(PlugInShell, ValuePairsAreOfferedWhenNotZero) {
    HostSession session({HostSession::plugin(L"SampleShell.dll")});
    const auto log = session.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "value 0x7 for implementation 0xFE0003 of plug-in 0xFE0001"),
              log.end());
    EXPECT_EQ(std::find_if(
                  log.begin(), log.end(),
                  [](const std::string& line) { return line.find("implementation 0xFE0002") != line.npos; }),
              log.end());
    EXPECT_EQ(session.Stop(), "");
}

TEST(PlugInShell, WithoutASessionNothingIsRegistered) {
    const LoadedSample sample(HostSession::plugin(L"SampleShell.dll"));
    sample.plugin()->RegisterImplementations(kSamplePlugin, 0);  // no host: no session, no registry

    HostSession session({HostSession::plugin(L"SampleShell.dll")});
    EXPECT_EQ(session.Plugin("SampleShell.dll").registrations.size(), 3u);  // each once, from the host's call
    EXPECT_EQ(session.Stop(), "");
}

// The registry gets exactly the implementation list, each ID once, newest
// registration first, with read-write only for the persistent one and the two
// reserved words 0.
TEST(PlugInShell, RegistrationsAreTheImplementationListNewestFirst) {
    HostSession session({HostSession::plugin(L"SampleShell.dll")});
    const auto registrations = session.Plugin("SampleShell.dll").registrations;
    ASSERT_EQ(registrations.size(), 3u);
    struct Expected {
        std::uint32_t id;
        bool readWrite;
    };
    // The sample's file builds the counter's node, then the marker's; the generated
    // file's stub node is built before both.
    const Expected expected[] = {
        {kMarkerImpl.Get(), false}, {kCounterImpl.Get(), true}, {kPendingStub.Get(), false}};
    for (std::size_t i = 0; i < registrations.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(registrations[i].implementation, expected[i].id);
        EXPECT_EQ(registrations[i].readWrite != 0, expected[i].readWrite);
        EXPECT_EQ(registrations[i].reserved1, 0u);
        EXPECT_EQ(registrations[i].reserved2, 0u);
    }
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
