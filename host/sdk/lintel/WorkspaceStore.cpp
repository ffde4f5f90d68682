/*
 * Carries the session workspace between the live objects and Workspace.bws. Loading parses the
 * whole file, fills the root object the host already has, creates the other objects under their
 * saved UIDs and hands each block to the part that owns it. What does not read is gathered as
 * faults, and a single fault is enough to set the file aside. Saving walks the live objects and
 * writes their parts afresh. The two directions share kept_, which holds blocks from load until
 * save, so load has to run first for the data of an absent plug-in to survive.
 */
#include "WorkspaceStore.h"

#include "Host.h"
#include "HostLog.h"
#include "ModuleResources.h"
#include "PersistentData.h"
#include "PersistentSchema.h"
#include "byteorder/LittleEndian.h"
#include "resources/ByteReader.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

namespace lintel {
namespace {

constexpr std::uint32_t kHostFormatMajor = 1;

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    LARGE_INTEGER size{};
    DWORD done = 0;
    // The limit of 0x40000000 bytes (1 GiB) keeps the size within the DWORD that ReadFile takes.
    // An empty file gives an empty vector, not a failure.
    bool read = GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000;
    if (read) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        read = bytes.empty() ||
               (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                done == bytes.size());
    }
    CloseHandle(file);
    if (!read) return std::nullopt;
    return bytes;
}

bool writeWholeFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    // A short write counts as a failure. The flush belongs here because save renames the file
    // next, and the final name should not go to data still waiting in the system's cache.
    const bool written = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                         done == bytes.size() && FlushFileBuffers(file);
    // CloseHandle stands first in the condition so that the handle is closed even when the write
    // failed.
    return CloseHandle(file) && written;
}

// A record that is not loaded gives null, just as an unknown ID does.
const PluginRecord* pluginRecord(PluginID id) {
    for (const PluginRecord& record : Host::plugins()) {
        if (record.loaded() && record.id() == id) return &record;
    }
    return nullptr;
}

// The major and minor format that blocks of this plug-in are written in now. An ID without a
// loaded record falls back to the host's own format, 1.0.
std::pair<std::uint32_t, std::uint32_t> formatOf(PluginID plugin) {
    if (const PluginRecord* record = pluginRecord(plugin))
        return {record->version.formatMajor, record->version.formatMinor};
    return {kHostFormatMajor, 0};
}

// Brings a block of another format to the owner's current one, through the
// plug-in's schema resource (LINTEL_SCHEMA 1).
bool convertOlderFormat(const WorkspaceBlock& block, std::uint32_t major, std::uint32_t minor,
                        std::vector<std::uint8_t>& data) {
    // Each early return leaves data untouched; it is replaced only once the whole conversion has
    // succeeded.
    const PluginRecord* record = pluginRecord(block.plugin);
    if (!record || !record->module) return false;
    const auto schema = findResource(record->module, L"LINTEL_SCHEMA", 1);
    if (!schema) return false;
    auto converted = convertBySchema(std::string_view(reinterpret_cast<const char*>(schema->data()), schema->size()),
                                     block.implementation, block.formatMajor, block.formatMinor, major, minor, data);
    if (!converted) return false;
    data = std::move(*converted);
    return true;
}

// The host's own block: the alerts the user silenced.
WorkspaceBlock alertChoices(Host& host) {
    // Layout: a 32-bit count, then one 32-bit alert ID each, all little-endian. With only 0xFE0201
    // silenced the bytes are 01 00 00 00 01 02 FE 00; with none silenced the block is four zero
    // bytes. readAlertChoices has to accept exactly this.
    WorkspaceBlock choices{kAlertChoicesImpl, kHostPlugin, kHostFormatMajor, 0, {}};
    const auto put = [&](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            choices.bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    const auto& silenced = host.alerts().silenced();
    put(static_cast<std::uint32_t>(silenced.size()));
    for (const std::uint32_t id : silenced) put(id);
    return choices;
}

}  // namespace

std::wstring WorkspaceStore::path(Host& host) const {
    return host.files().folders().workspace + L"\\Workspace.bws";
}

void WorkspaceStore::load(Host& host) {
    // Blocks of an earlier load must not reach the next save.
    kept_.clear();
    const std::wstring file = path(host);
    const auto bytes = readWholeFile(file);
    if (!bytes) return;  // none yet: defaults
    std::vector<std::string> faults;
    std::string error;
    const auto content = parseWorkspace(*bytes, error);
    if (!content) {
        faults.push_back(error);
    } else {
        // A fault in one object does not stop the others from being read, so the log can name
        // every cause at once.
        for (const WorkspaceObject& object : content->objects) readObject(host, object, faults);
    }
    if (faults.empty()) return;
    std::string causes;
    for (const auto& fault : faults) causes += (causes.empty() ? "" : "; ") + fault;
    const std::wstring bad = file + L".bad";
    // Moving the file away keeps its bytes from being replaced by the next save. An earlier .bad
    // file is overwritten, so only the latest one remains.
    const bool kept = MoveFileExW(file.c_str(), bad.c_str(), MOVEFILE_REPLACE_EXISTING);
    hostLog().note("workspace file damaged (" + causes + "): " +
                   (kept ? "kept as Workspace.bws.bad" : "could not be set aside") + ", defaults used");
}

void WorkspaceStore::readObject(Host& host, const WorkspaceObject& object, std::vector<std::string>& faults) {
    Database& database = host.workspaceDatabase();
    const std::string which =
        "object " + std::to_string(object.uid.Get()) + " of class " + hexID(object.objectClass.Get());
    // The root exists before the load, so it is filled in place and never created. Its class has
    // to match, or its blocks would go to the wrong kind of object.
    if (object.uid == kRootUID) {
        if (object.objectClass != kSessionWorkspaceBoss) {
            faults.push_back(which + " as the root");
            return;
        }
        readBlocks(host, *host.workspace(), object, faults);
        return;
    }
    // This also catches a UID that occurs twice in the file: the first object was adopted under
    // it, so the second finds it taken.
    if (object.uid == kInvalidUID || database.IsValidUID(object.uid)) {
        faults.push_back(which + ": its UID is taken");
        return;
    }
    auto* boss = static_cast<Boss*>(host.createObject(object.objectClass, kBossIID));
    if (!boss) {
        faults.push_back(which + ": an unknown class");
        return;
    }
    // The object takes its saved UID before its blocks are read, and save later writes it under
    // that same UID.
    database.adopt(boss, object.uid);
    readBlocks(host, *boss, object, faults);
}

void WorkspaceStore::readBlocks(Host& host, Boss& boss, const WorkspaceObject& object,
                                std::vector<std::string>& faults) {
    const auto parts = boss.persistentParts();
    for (const WorkspaceBlock& block : object.blocks) {
        // Handled before the block can enter kept_. Save builds this block anew from the host's
        // alerts, and no part of the root need carry its implementation, so a kept copy could be
        // written as a second one.
        if (block.implementation == kAlertChoicesImpl && block.plugin == kHostPlugin &&
            object.uid == kRootUID) {
            if (!readAlertChoices(host, block)) faults.push_back("the host's alert choices do not read");
            continue;
        }
        // Kept before it is known whether the owner is there. Save drops the copy if the object
        // then has a part with this implementation.
        kept_.emplace_back(object.uid, block);
        const auto part = std::find_if(parts.begin(), parts.end(),
                                       [&](const Boss::PartView& p) { return p.id == block.implementation; });
        if (part == parts.end() || part->plugin != block.plugin)
            continue;  // its plug-in is not here this time
        const auto [major, minor] = formatOf(block.plugin);
        std::vector<std::uint8_t> data = block.bytes;
        // Any difference in format calls for conversion, a newer block as well as an older one. A
        // block of 0.0 against a current 1.0 has to go through the schema before the part sees it.
        if ((block.formatMajor != major || block.formatMinor != minor) &&
            !convertOlderFormat(block, major, minor, data)) {
            // Logged but not added to the faults: the file itself is sound, so it must not be set
            // aside as damaged.
            hostLog().note("workspace data of implementation " + hexID(block.implementation.Get()) +
                           " has format " + std::to_string(block.formatMajor) + "." +
                           std::to_string(block.formatMinor) + ", not " + std::to_string(major) + "." +
                           std::to_string(minor) + ": defaults used");
            continue;
        }
        // A read that fails midway may have changed part of the state already, so the state before
        // it is saved and then read back to undo that.
        const std::vector<std::uint8_t> defaults = writePersistent(*part);
        if (!readPersistent(*part, data)) {
            readPersistent(*part, defaults);
            faults.push_back("the data of implementation " + hexID(block.implementation.Get()) +
                             " does not read as its " + std::to_string(block.bytes.size()) + " bytes");
        }
    }
}

bool WorkspaceStore::readAlertChoices(Host& host, const WorkspaceBlock& block) {
    const auto& bytes = block.bytes;
    // The size must be 4 + 4n bytes; testing for less than 4 first keeps the unsigned subtraction
    // from wrapping. Twelve bytes, for example, need a stored count of 2. All checks come before
    // the first silence call, so a malformed block silences nothing.
    if (bytes.size() < 4 || (bytes.size() - 4) % 4 != 0) return false;
    const auto u32 = [&](std::size_t at) { return byteorder::loadLE32(bytes.data() + at); };
    if (u32(0) != (bytes.size() - 4) / 4) return false;
    for (std::size_t at = 4; at < bytes.size(); at += 4) host.alerts().silence(u32(at));
    return true;
}

void WorkspaceStore::save(Host& host) {
    // Without a workspace there is nothing to save, and the file on disk stays as it is.
    if (!host.workspace()) return;
    WorkspaceFile content;
    for (const auto& [uid, boss] : host.workspaceDatabase().objects()) {
        WorkspaceObject& object = content.objects.emplace_back(WorkspaceObject{boss->GetClass(), uid, {}});
        if (uid == kRootUID) object.blocks.push_back(alertChoices(host));
        const auto parts = boss->persistentParts();
        for (const Boss::PartView& part : parts) {
            const auto [major, minor] = formatOf(part.plugin);
            object.blocks.push_back({part.id, part.plugin, major, minor, writePersistent(part)});
        }
        // Blocks read at load whose implementation this object lacks now go back byte for byte,
        // with the format version they came with.
        for (const auto& [owner, block] : kept_) {
            const bool live = std::any_of(parts.begin(), parts.end(), [&](const Boss::PartView& part) {
                return part.id == block.implementation;
            });
            if (owner == uid && !live) object.blocks.push_back(block);
        }
    }

    const std::wstring folder = host.files().folders().workspace;
    // The result is not checked: the folder usually exists already, and if it cannot be made,
    // creating the temporary file fails next and is logged.
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    wchar_t temporary[MAX_PATH] = {};
    const std::wstring file = path(host);
    // The temporary file is made in the target's own folder, since MoveFileExW without the copy
    // flag cannot move a file to another volume.
    if (!GetTempFileNameW(folder.c_str(), L"bws", 0, temporary)) {
        hostLog().note("workspace not saved: no temporary file in " + toUtf8(folder));
        return;
    }
    // The old file is replaced only after the new one is completely written. If either step fails,
    // the temporary file is removed and the previous workspace remains.
    if (!writeWholeFile(temporary, serializeWorkspace(content)) ||
        !MoveFileExW(temporary, file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary);
        hostLog().note("workspace not saved to " + toUtf8(file) + " (Windows error " +
                       std::to_string(GetLastError()) + ")");
    }
}

}  // namespace lintel
