// Every stream the 7J kitchen sink hands over, saved as the import hands it
// over, passes the outside tool for what it is: pictures their decoders or
// `file`, story text iconv from Shift-JIS, table-cell text iconv from UTF-16LE;
// and every object olefile finds in the document's pool shows in the dump.
#include "KitchenSink.h"
#include "marvosa/host/ImportRunner.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "tsmodule/FSINTF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::hostPath;
using testing_support::runHostTool;
using testing_support::runPython;
using testing_support::shellQuoted;

// The text stories a table cell carries ("+ ChildStory#n"), as against those
// the walk hands out.
std::set<std::string> cellStories(const std::string& dump) {
    std::set<std::string> labels;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find("+ ChildStory#");
        if (at != std::string::npos) labels.insert(line.substr(at + 2));
    }
    return labels;
}

bool startsWith(const std::string& bytes, const std::string& mark, size_t at = 0) {
    return bytes.size() >= at + mark.size() && bytes.compare(at, mark.size(), mark) == 0;
}

// The check of a picture stream by its first bytes; a Macintosh picture's
// 512-byte file header is passed over to the picture it holds.
std::string pictureCheck(const std::string& bytes, const std::string& path) {
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) return "pngcheck -q " + path;
    if (startsWith(bytes, "\xFF\xD8\xFF")) return "djpeg -fast " + path + " >/dev/null";
    if (startsWith(bytes, std::string("\x01\x00\x09\x00", 4)) || startsWith(bytes, "\xD7\xCD\xC6\x9A") ||
        startsWith(bytes, " EMF", 40))
        return "file -b " + path + " | grep -q -i metafile";
    if (bytes.size() > 512 && bytes.find_first_not_of('\0') == 512)
        return "tail -c +513 " + path + " > " + path + ".inner && " +
               pictureCheck(bytes.substr(512), path + ".inner");
    return {};
}

// The 7J kitchen sink imported once for the suite, every stream it hands over
// saved: both tests judge the same import's streams and dump.
class KitchenSinkOutsideCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new testing_support::TempDir(L"outside");
        document_ = new std::filesystem::path(kitchen_sink::write(folder_->path(), "7J"));
        mvhost::ImportOptions options = kitchen_sink::importOf(*document_);
        options.saveStreams = *folder_ / L"streams";
        std::filesystem::create_directory(*options.saveStreams);
        dump_ = new std::string(mvhost::runImport(options));
        tsmodule::releaseRecordBuffer();
    }
    static void TearDownTestSuite() {
        delete dump_;
        delete document_;
        delete folder_;
    }

    static std::filesystem::path streams() { return *folder_ / L"streams"; }

    static testing_support::TempDir* folder_;
    static std::filesystem::path* document_;
    static std::string* dump_;
};

testing_support::TempDir* KitchenSinkOutsideCheck::folder_ = nullptr;
std::filesystem::path* KitchenSinkOutsideCheck::document_ = nullptr;
std::string* KitchenSinkOutsideCheck::dump_ = nullptr;

constexpr const char* kJudgedMark = "@judged ";

// Every check in one host run, each in a subshell of its own: what a check
// prints is followed by a line of its own with the mark, its exit code and
// its name.
// Gives each name's exit code and output; a check the run never finished is
// missing.
std::map<std::string, testing_support::HostToolResult>
judgedAll(const std::vector<std::pair<std::string, std::string>>& checks) {
    std::string script;
    for (const auto& [name, check] : checks)
        script += "( " + check + "\n) 2>&1; printf '\\n" + kJudgedMark + "%d %s\\n' $? " + shellQuoted(name) + "\n";
    const auto run = runHostTool(script);
    std::map<std::string, testing_support::HostToolResult> judged;
    std::istringstream lines(run.output);
    std::string line, printed;
    while (std::getline(lines, line)) {
        if (!line.starts_with(kJudgedMark)) {
            printed += line + "\n";
            continue;
        }
        std::istringstream fields(line.substr(std::strlen(kJudgedMark)));
        testing_support::HostToolResult result;
        std::string name;
        fields >> result.exitCode;
        fields.get();
        std::getline(fields, name);
        result.output = std::move(printed);
        printed.clear();
        judged[name] = std::move(result);
    }
    return judged;
}

TEST_F(KitchenSinkOutsideCheck, EveryStreamHandedOverPassesItsTool) {
    const std::set<std::string> cells = cellStories(*dump_);
    ASSERT_FALSE(cells.empty()) << *dump_;

    size_t pictures = 0, stories = 0, cellTexts = 0;
    std::vector<std::pair<std::string, std::string>> checks;
    for (const auto& entry : std::filesystem::directory_iterator(streams())) {
        const std::string name = entry.path().filename().string();
        const std::string label = name.substr(0, name.find('.'));
        const std::string path = hostPath(entry.path());
        std::string check;
        if (name.ends_with(".GetTextStream.bin")) {
            const bool cell = cells.count(label) > 0;
            (cell ? cellTexts : stories)++;
            check = std::string("iconv -f ") + (cell ? "UTF-16LE" : "SHIFT_JIS") + " -t UTF-8 " + path + " >/dev/null";
        } else if (label.starts_with("Picture#")) {
            ++pictures;
            check = pictureCheck(testing_support::readFileBytes(entry.path()), path);
        }
        ASSERT_FALSE(check.empty()) << name << " is a stream no tool judges";
        checks.emplace_back(name, check);
    }
    const auto judged = judgedAll(checks);
    for (const auto& [name, check] : checks) {
        const auto found = judged.find(name);
        ASSERT_NE(found, judged.end()) << name << ": " << check << " gave no verdict";
        EXPECT_EQ(found->second.exitCode, 0) << name << ": " << check << "\n" << found->second.output;
    }
    // Pictures of every source, the Japanese stories and the cells' texts.
    EXPECT_GE(pictures, 8u);
    EXPECT_GE(stories, 4u);
    EXPECT_GE(cellTexts, 2u);
}

// olefile's view of the pool: a line per object, "native <name> <hex>" with
// the picture its native stream holds behind its size, "contents <name> <hex>"
// for a table editor's whole stream, "other <name> <streams>" for the rest.
// The hyperlinks' object list shares the pool but is no embedded object.
constexpr const char* kPoolListing = R"(import sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
objects = {}
for entry in ole.listdir(streams=True, storages=True):
    if entry[0] != "ObjectPool" or len(entry) < 2 or entry[1] == "HyperContent":
        continue
    streams = objects.setdefault(entry[1], {})
    if len(entry) == 3 and ole.get_type(entry) == olefile.STGTY_STREAM:
        streams[entry[2]] = ole.openstream(entry).read()
for name, streams in sorted(objects.items()):
    if "\x01OLE10Native" in streams:
        data = streams["\x01OLE10Native"]
        print("native", name, data[4:4 + int.from_bytes(data[:4], "little")].hex())
    elif "CONTENTS" in streams:
        print("contents", name, streams["CONTENTS"].hex())
    else:
        print("other", name, "/".join(sorted(repr(s) for s in streams)))
)";

std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    return bytes;
}

// A cell's UTF-16LE text split at its paragraph ends, each paragraph as the
// table editor keeps its characters: a 16-bit code and two zero bytes each.
std::vector<std::string> editorParagraphs(const std::string& utf16) {
    std::vector<std::string> paragraphs(1);
    for (size_t at = 0; at + 1 < utf16.size(); at += 2) {
        const std::string unit = utf16.substr(at, 2);
        if (unit == std::string("\r\0", 2)) {
            paragraphs.emplace_back();
            continue;
        }
        paragraphs.back() += unit + std::string(2, '\0');
    }
    std::erase_if(paragraphs, [](const std::string& paragraph) { return paragraph.empty(); });
    return paragraphs;
}

TEST_F(KitchenSinkOutsideCheck, EveryPoolObjectOlefileListsShowsInTheDump) {
    const std::set<std::string> cells = cellStories(*dump_);

    std::set<std::string> pictureData;
    std::vector<std::string> cellParagraphs;
    for (const auto& entry : std::filesystem::directory_iterator(streams())) {
        const std::string name = entry.path().filename().string();
        const std::string label = name.substr(0, name.find('.'));
        if (label.starts_with("Picture#") && name.ends_with(".GetData.bin"))
            pictureData.insert(testing_support::readFileBytes(entry.path()));
        if (cells.count(label) && name.ends_with(".GetTextStream.bin")) {
            for (auto& paragraph : editorParagraphs(testing_support::readFileBytes(entry.path())))
                cellParagraphs.push_back(std::move(paragraph));
        }
    }

    const auto listing = runPython(kPoolListing, {hostPath(*document_)});
    ASSERT_EQ(listing.exitCode, 0) << listing.output;
    std::map<std::string, size_t> kinds;
    std::istringstream lines(listing.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind, name, hex;
        fields >> kind >> name >> hex;
        ++kinds[kind];
        if (kind == "native") {
            EXPECT_TRUE(pictureData.count(fromHex(hex))) << "pool object " << name << "'s native picture is no picture's data";
        } else if (kind == "contents") {
            const std::string bytes = fromHex(hex);
            const bool shown = std::any_of(cellParagraphs.begin(), cellParagraphs.end(), [&](const std::string& text) {
                return bytes.find(text) != std::string::npos;
            });
            EXPECT_TRUE(shown) << "no cell of the dump holds text of pool object " << name;
        } else {
            ADD_FAILURE() << "pool object " << name << " is of no kind the import reads: " << line;
        }
    }
    // The description's pool: three pictures' objects and a table editor's.
    EXPECT_EQ(kinds["native"], 3u) << listing.output;
    EXPECT_EQ(kinds["contents"], 1u) << listing.output;
}

}  // namespace
