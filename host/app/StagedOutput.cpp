#include "StagedOutput.h"

#include "CommandLine.h"

#include <windows.h>

#include <fstream>

namespace brivane {
namespace {

// The file that marks a folder brivane made for its samples.
constexpr wchar_t kSampleMark[] = L".brivane-sample";
// Names tried for an output's staging folder before the place counts as unwritable.
constexpr unsigned kStagingAttempts = 1000;

std::filesystem::path companion(const std::filesystem::path& file, const std::wstring& name) {
    if (name.empty() || name.front() != L'.') return file.parent_path() / name;
    std::filesystem::path beside = file;
    beside.replace_extension(name);
    return beside;
}

bool moveInto(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    error = cannotWrite(to, systemReason(GetLastError()));
    return false;
}

// A folder the writer made beside its output goes into place file by file:
// what the folder there already holds and the writer did not write stays.
bool moveFolderInto(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code failed;
    if (!std::filesystem::exists(to, failed)) {
        std::filesystem::rename(from, to, failed);
        if (!failed) return true;
        error = cannotWrite(to, systemReason(failed));
        return false;
    }
    // Listed first: the walk does not see the folder change under it.
    std::vector<std::filesystem::directory_entry> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from, failed)) entries.push_back(entry);
    if (failed) {
        error = cannotWrite(to, systemReason(failed));
        return false;
    }
    for (const auto& entry : entries) {
        const std::filesystem::path place = to / std::filesystem::relative(entry.path(), from);
        if (entry.is_directory()) {
            std::filesystem::create_directories(place, failed);
            if (failed) {
                error = cannotWrite(place, systemReason(failed));
                return false;
            }
        } else if (!moveInto(entry.path(), place, error)) {
            return false;
        }
    }
    return true;
}

std::filesystem::path spelt(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path whole = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
    if (whole.empty()) whole = std::filesystem::absolute(path, ignored).lexically_normal();
    return whole;
}

}  // namespace

// The staging folder is made new, so it is this output's alone: a folder of that name already there
// belongs to another output of the same name in this run, or was left by an earlier process that had
// this one's id, and the removal of either must not take the file being written here.
StagedOutput::StagedOutput(std::filesystem::path target) : target_(std::move(target)) {
    const std::wstring prefix = L".~brivane-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (unsigned attempt = 1; attempt <= kStagingAttempts; ++attempt) {
        const std::wstring another = attempt == 1 ? L"" : std::to_wstring(attempt) + L"-";
        staging_ = target_.parent_path() / (prefix + another + target_.filename().wstring());
        // False without an error: a folder of that name is there already.
        if (std::filesystem::create_directory(staging_, staged_)) return;
        if (staged_ && staged_ != std::errc::file_exists) return;
    }
    staged_ = std::make_error_code(std::errc::file_exists);
}

StagedOutput::~StagedOutput() {
    std::error_code ignored;
    if (!staged_) std::filesystem::remove_all(staging_, ignored);
}

std::string StagedOutput::problem() const {
    return staged_ ? cannotWrite(target_, systemReason(staged_)) : std::string();
}

bool StagedOutput::commit(std::string& error, const std::vector<std::wstring>& companions) {
    std::error_code failed;
    if (staged_) {
        error = problem();
        return false;
    }
    if (!std::filesystem::is_regular_file(temporary(), failed)) {
        error = cannotWrite(target_, "nothing was written");
        return false;
    }
    // The output itself first: when it cannot take its place, nothing else does.
    if (!moveInto(temporary(), target_, error)) return false;
    for (const auto& name : companions) {
        const auto written = companion(temporary(), name);
        if (!std::filesystem::exists(written, failed)) continue;
        const bool moved = std::filesystem::is_directory(written, failed)
                               ? moveFolderInto(written, companion(target_, name), error)
                               : moveInto(written, companion(target_, name), error);
        if (!moved) return false;
    }
    return true;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code failed;
    if (std::filesystem::exists(a, failed) && std::filesystem::exists(b, failed) &&
        std::filesystem::equivalent(a, b, failed))
        return true;
    const std::wstring left = spelt(a).wstring(), right = spelt(b).wstring();
    return CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

bool prepareSampleFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code failed;
    if (std::filesystem::exists(folder, failed)) {
        if (!std::filesystem::is_directory(folder, failed)) {
            error = pathText(folder) + " is a file, not a folder for the samples";
            return false;
        }
        const bool empty = std::filesystem::is_empty(folder, failed);
        if (!empty && !std::filesystem::exists(folder / kSampleMark, failed)) {
            error = pathText(folder) +
                    " holds files brivane did not write; the samples go into a new or empty folder";
            return false;
        }
    } else if (!std::filesystem::create_directories(folder, failed)) {
        error = cannotWrite(folder, systemReason(failed));
        return false;
    }
    std::ofstream mark(folder / kSampleMark, std::ios::binary);
    mark << "This folder holds the outputs of brivane's samples; a new run of them replaces them.\n";
    if (!mark.flush()) {
        error = cannotWrite(folder / kSampleMark, "the folder is not writable");
        return false;
    }
    return true;
}

}  // namespace brivane
