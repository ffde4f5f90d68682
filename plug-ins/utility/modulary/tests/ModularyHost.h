#pragma once

// A host session with Modulary's test build and the plug-in sets samples
// loaded, and short ways to reach the sets, the repository and the test
// build's exports.
#include "harness/HostSession.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "lintel/inspect/ServicesControl.h"
#include "modulary/ModularyExports.h"
#include "modulary/ModularyInterfaces.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace modulary_testing {

using namespace modulary;
using harness::HostSession;

inline constexpr PluginID kChainBase{0xFD0001};
inline constexpr PluginID kChainMiddle{0xFD0101};
inline constexpr PluginID kChainTop{0xFD0201};
inline constexpr PluginID kTolvoSample{0x30001};
inline constexpr PluginID kVersioned{0xFD0301};
inline constexpr PluginID kCycleA{0xFD0401};
inline constexpr PluginID kCycleB{0xFD0501};

inline constexpr const wchar_t* kSetsPluginFiles[] = {L"Modulary.dll",     L"SetsChainBase.dll",
                                                      L"SetsChainMiddle.dll", L"SetsChainTop.dll",
                                                      L"SetsTolvo.dll",     L"SetsVersioned.dll"};

// The test build of Modulary, which exports its set operations; the shipped
// file exports GetPlugIn alone.
inline std::filesystem::path modularyTestBuild() {
    return HostSession::pluginFolder().parent_path() / L"TestPlug-Ins" / L"Modulary.dll";
}

inline std::vector<std::filesystem::path> setsPlugins() {
    std::vector<std::filesystem::path> files;
    for (const wchar_t* name : kSetsPluginFiles)
        files.push_back(name == std::wstring(L"Modulary.dll") ? modularyTestBuild() : HostSession::plugin(name));
    return files;
}

// The same plug-ins copied into `folder`, so that the folder the host scans
// for plug-ins it did not load holds them and nothing else, whatever the
// build put beside them.
inline std::vector<std::filesystem::path> setsPluginsCopiedTo(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& file : setsPlugins()) {
        files.push_back(folder / file.filename());
        std::filesystem::copy_file(file, files.back(), std::filesystem::copy_options::overwrite_existing);
    }
    return files;
}

inline TSString text(const wchar_t* units) {
    TSString value(units);
    value.SetTranslatable(kFalse);
    return value;
}

inline std::wstring wide(const TSString& value) { return value.GrabTString(); }

// The messages of the alerts shown from the one numbered `first` on.
inline std::vector<std::string> alertsSince(std::int32_t first) {
    std::vector<std::string> messages;
    for (std::int32_t n = std::max(first, 0); n < LintelAlertCount(); ++n) {
        LintelAlertRecord record{};
        if (LintelAlertAt(n, &record)) messages.push_back(record.message);
    }
    return messages;
}

struct ModularyHost : ::testing::Test {
    void SetUp() override { session = std::make_unique<HostSession>(plugins()); }
    void TearDown() override {
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }

    // The plug-in files the session starts with.
    virtual std::vector<std::filesystem::path> plugins() const { return setsPlugins(); }

    static InterfacePtr<IPluginConfigList> list() {
        return InterfacePtr<IPluginConfigList>(QuerySessionPreferences<IPluginConfigList>());
    }
    static InterfacePtr<IPluginInfoRepository> repository() {
        return InterfacePtr<IPluginInfoRepository>(GetExecutionContextSession(), UseDefaultIID());
    }
    static InterfacePtr<IPluginConfig> set(std::int32_t index) {
        return InterfacePtr<IPluginConfig>(list()->GetConfig(index));
    }
    static InterfacePtr<IPluginConfig> current() { return InterfacePtr<IPluginConfig>(list()->GetCurrent()); }
    static std::wstring nameOf(IPluginConfig* set) {
        TSString name;
        set->GetName(&name);
        return wide(name);
    }
    static std::vector<std::wstring> setNames() {
        std::vector<std::wstring> names;
        for (std::int32_t index = 0; index < list()->Count(); ++index)
            names.push_back(nameOf(set(index).get()));
        return names;
    }
    template <class Proc>
    static Proc exported(const char* name) {
        const HMODULE module = GetModuleHandleW(L"Modulary.dll");
        return module ? reinterpret_cast<Proc>(GetProcAddress(module, name)) : nullptr;
    }
    // A new custom set by the plug-in's own sequence, selected; its index.
    static std::int32_t createSet(const wchar_t* name) {
        const TSString value = text(name);
        EXPECT_EQ(
            exported<CreateSetAndSelectProc>("ModularyCreateSetAndSelect")(&value, kCustomSetBoss.Get()), 0u);
        return list()->GetCurrentIndex();
    }
    static std::uint32_t enable(PluginID id, IPluginConfig* target, bool on, bool clients = false,
                                bool dependencies = false) {
        return exported<EnablePluginProc>("ModularyEnablePlugin")(
            id.Get(), target, on ? kTrue : kFalse, clients ? kTrue : kFalse, dependencies ? kTrue : kFalse);
    }
    // The session's first rescan settles the current set with what the
    // launch excluded, so a later one (the menu action's) changes nothing.
    static void settleWithLaunch() {
        std::int32_t found = 0;
        ASSERT_EQ(exported<RescanPluginsProc>("ModularyRescanPlugins")(&found), 0u);
    }
    // After that, a custom set "Mine" that disables the top of the chain, current.
    static void currentMineWithoutTop() {
        settleWithLaunch();
        createSet(L"Mine");
        ASSERT_EQ(enable(kChainTop, current().get(), false), 0u);
    }
    static std::vector<PluginID> disabledIn(IPluginConfig* target) {
        std::vector<PluginID> ids;
        for (std::int32_t n = 0; n < target->CountEntries(); ++n) {
            TSString name;
            const PluginID id = target->GetEntry(n, &name);
            if (!target->IsEnabled(id, name)) ids.push_back(id);
        }
        return ids;
    }

    std::unique_ptr<HostSession> session;
};

}  // namespace modulary_testing
