// The getters' answers an import keeps in its temporary file come back as they went in: a
// dump rendered from the spool is the dump of the same answers held in memory.
#include "marvosa/host/CaptureSpool.h"

#include "marvosa/MVG.h"
#include "marvosa/host/TreeDump.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using mvhost::GetterAnswer;
using mvhost::ImportEvent;
using Kind = GetterAnswer::Kind;

// A stream with a zero byte in it.
std::string previewBytes(uint32_t n) { return std::string("PNG\0bytes ", 10) + std::to_string(n); }

// Answers of every kind: references (one to a root pulled later, one gone), detail lines, a
// stream's bytes with a zero byte in them, a second answer that differs, and events.
mvhost::ElementCapture captureNumber(uint32_t n) {
    const auto stream = std::make_shared<const std::string>(previewBytes(n));
    GetterAnswer colour{
        Kind::Value, {{{"element ", std::nullopt}, {"", mvhost::ElementRef{3, EL::Color}}}, {}, {}}, {}, {}};
    GetterAnswer gone{Kind::Value, {{{"", mvhost::ElementRef{9, EL::Font}}}, {}, {}}, {}, {}};
    GetterAnswer picture{Kind::Value,
                         {{{"stream 14 bytes", std::nullopt}}, {"| \"PNG\\x00bytes\"", "| more"}, stream},
                         {},
                         {{ImportEvent::Kind::ErrorCode, "-108 (" + std::to_string(n) + ")"}}};
    GetterAnswer thrown{Kind::Exception, {}, "std::runtime_error \"no tint\"", {}};
    return {{{1, "GetBaseColor", colour, gone},
             {4, "GetPreview", picture, picture},
             {10, "GetTint", thrown, {Kind::FrameworkDefault, {}, {}, {}}},
             {11, "GetName", {Kind::None, {}, {}, {}}, {Kind::None, {}, {}, {}}}},
            {{ImportEvent::Kind::ContractNote, "AddChild of element 3 (type 27) to element 9 (type 28)"},
             {ImportEvent::Kind::Exception, "std::bad_alloc out of GetNextElement"}}};
}

// A colour list whose colours carry the answers, then a colour pulled on its own; enough of
// them that some are read back from the file and the last from what waits to be written.
mvhost::ImportRecord recordHeldInMemory(uint32_t lists) {
    mvhost::ImportRecord record;
    record.issuedBefore = 0;
    record.lastIssued = 10;
    for (uint32_t i = 0; i < lists; ++i) {
        const std::size_t list = record.nodes.size();
        record.roots.push_back(list);
        record.nodes.push_back({1 + i * 10, EL::ColorList, false, {}, {}, {list + 1, list + 2}});
        for (uint32_t c = 0; c < 2; ++c) {
            mvhost::ElementCapture capture = captureNumber(i * 2 + c);
            record.nodes.push_back({2 + c + i * 10,
                                    EL::Color,
                                    c == 1,
                                    std::move(capture.events),
                                    std::move(capture.getters),
                                    {}});
        }
        record.entries.emplace_back(
            mvhost::PullEntry{i + 1, 1, 1 + i * 10, EL::ColorList, mvhost::PullEntry::Fate::Taken, {}});
    }
    return record;
}

mvhost::ImportRecord spooled(mvhost::ImportRecord record) {
    auto spool = std::make_shared<mvhost::CaptureSpool>();
    for (mvhost::ElementNode& node : record.nodes) {
        node.spooled = spool->put({std::move(node.getters), std::move(node.events)});
        node.getters.clear();
        node.events.clear();
    }
    record.spool = spool;
    return record;
}

// Sets the temporary folder the process names for as long as it lives.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::wstring& folder) {
        wchar_t text[MAX_PATH] = {};
        if (GetEnvironmentVariableW(L"TMP", text, MAX_PATH)) previous_ = text;
        SetEnvironmentVariableW(L"TMP", folder.c_str());
    }
    ~TemporaryFolder() { SetEnvironmentVariableW(L"TMP", previous_ ? previous_->c_str() : nullptr); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    std::optional<std::wstring> previous_;
};

// In the file, and in memory where the temporary folder cannot take it.
TEST(SpooledCaptures, RenderAsTheCapturesHeldInMemory) {
    // About 400 bytes a colour: more than one piece of the file is written.
    const uint32_t lists = 4000;
    const std::string expected = mvhost::TreeDump(recordHeldInMemory(lists), {}).render();
    EXPECT_NE(
        expected.find("[ 1] GetBaseColor = element Color#2 (again: gone (" + std::to_string(EL::Font) + "))"),
        std::string::npos);
    EXPECT_EQ(mvhost::TreeDump(spooled(recordHeldInMemory(lists)), {}).render(), expected);
    testing_support::TempDir folder(L"spoolnofolder");
    const TemporaryFolder missing((folder / L"missing").wstring());
    EXPECT_EQ(mvhost::TreeDump(spooled(recordHeldInMemory(lists)), {}).render(), expected);
}

TEST(SpooledCaptures, SaveEveryByteOfAStream) {
    testing_support::TempDir folder(L"spooledstreams");
    const auto held = folder / L"held";
    const auto fromSpool = folder / L"spooled";
    std::filesystem::create_directories(held);
    std::filesystem::create_directories(fromSpool);
    EXPECT_EQ(mvhost::TreeDump(spooled(recordHeldInMemory(2)), {{}, fromSpool}).render(),
              mvhost::TreeDump(recordHeldInMemory(2), {{}, held}).render());
    for (uint32_t colour = 1; colour <= 4; ++colour) {
        const std::string name = "Color#" + std::to_string(colour) + ".GetPreview.bin";
        SCOPED_TRACE(name);
        EXPECT_EQ(testing_support::readFileBytes(fromSpool / name), previewBytes(colour - 1));
        EXPECT_EQ(testing_support::readFileBytes(held / name), previewBytes(colour - 1));
    }
}

}  // namespace
