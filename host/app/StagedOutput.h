#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace brivane {

// An output written in a hidden folder beside its place and moved into place
// only once it is complete, so that a failure part way leaves the file that
// was there as it was. The folder is the output's own, made new for it. The file keeps its own name while it is written, for
// writers that choose by the extension or write the name into a companion (a
// movie's HTML page names the movie). Companions the writer puts beside it
// move with it.
class StagedOutput {
public:
    explicit StagedOutput(std::filesystem::path target);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    const std::filesystem::path& target() const { return target_; }
    // Why nothing can be written there (its folder is missing or not
    // writable); empty when the writer may start.
    std::string problem() const;
    // Where the writer writes.
    std::filesystem::path temporary() const { return staging_ / target_.filename(); }

    // Moves the written file into place, with its companions where the writer
    // made them: ".html" names the file beside it with that extension, any
    // other name a file or folder of that name beside it (into a folder that
    // is there already, file by file). False with the reason in `error` when nothing was
    // written or it cannot be moved.
    [[nodiscard]] bool commit(std::string& error, const std::vector<std::wstring>& companions = {});

private:
    std::filesystem::path target_;
    std::filesystem::path staging_;
    std::error_code staged_;
};

// True when the two paths name one file: the same path however spelt
// (case, "..", a link to it), or, when both exist, the same file.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Makes the folder a sample is written into: a new folder, an empty one, or
// one an earlier sample made (it carries a mark), never a folder of the
// user's files. False with the reason in `error`.
[[nodiscard]] bool prepareSampleFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace brivane
