// Every stream the 7J kitchen sink hands over, saved as the import hands it
// over, passes the outside tool for what it is: pictures their decoders or
// `file`, story text iconv from Shift-JIS, table-cell text iconv from UTF-16LE.
#include "KitchenSink.h"
#include "marvosa/host/ImportRunner.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "tsmodule/FSINTF.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

using testing_support::hostPath;
using testing_support::runHostTool;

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

TEST(KitchenSinkOutsideCheck, EveryStreamHandedOverPassesItsTool) {
    const testing_support::TempDir folder(L"outside");
    const auto document = kitchen_sink::write(folder.path(), "7J");
    mvhost::ImportOptions options = kitchen_sink::importOf(document);
    options.saveStreams = folder / L"streams";
    std::filesystem::create_directory(*options.saveStreams);
    const std::string dump = mvhost::runImport(options);
    tsmodule::releaseRecordBuffer();
    const std::set<std::string> cells = cellStories(dump);
    ASSERT_FALSE(cells.empty()) << dump;

    size_t pictures = 0, stories = 0, cellTexts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*options.saveStreams)) {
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
        const auto judged = runHostTool(check);
        EXPECT_EQ(judged.exitCode, 0) << name << ": " << check << "\n" << judged.output;
    }
    // Pictures of every source, the Japanese stories and the cells' texts.
    EXPECT_GE(pictures, 8u);
    EXPECT_GE(stories, 4u);
    EXPECT_GE(cellTexts, 2u);
}

}  // namespace
