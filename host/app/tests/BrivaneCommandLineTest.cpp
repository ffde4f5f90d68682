// brivane as a new user meets it, run in a folder of the user's own files: a
// command without its arguments, or with wrong ones, changes nothing there;
// every command answers 0 done, 1 failed, 2 wrong command line, with its
// errors on standard error; an output never replaces an input, and a failed
// one leaves the file that was there.
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// A user's document: four layers, a button, two pages.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Mine",
  "layers": [{"uid": 1, "name": "A"}, {"uid": 2, "name": "B"}, {"uid": 3, "name": "C"}, {"uid": 4, "name": "D"}],
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [{"uid": 20, "button": "Go", "box": [0, 0, 60, 20]}]},
            {"uid": 11, "bounds": [0, 0, 300, 400]}]})";

// The user's files: the names every sample writes, a document, a folder.
const std::map<std::wstring, std::string> kUserFiles = {
    {L"doc.json", kDocument},
    {L"absurd.json", R"({"hostdoc": 1, "pages": [{"uid": 1, "bounds": [0, 0, 1e300, 1e300]}]})"},
    {L"broken.json", R"({"hostdoc": 1, "pages": [)"},
    {L"notes.txt", "my notes\n"},
    {L"han.txt", "U+4E00\tkRSUnicode\t1.0\nU+4E00\tkTotalStrokes\t1\n"},
    {L"book.epub", "mine"},          {L"book.script", "mine"},       {L"sources/page.xhtml", "mine"},
    {L"sample.swf", "mine"},         {L"sample.html", "mine"},       {L"sample.yrf", "mine"},
    {L"unihan-sample.txt", "mine"},  {L"unihan-sample.rdx", "mine"}, {L"buttons.png", "mine"},
    {L"layers.png", "mine"},         {L"canvas.png", "mine"},        {L"welcome.png", "mine"},
    {L"workflow.json", "mine"},      {L"workflow.png", "mine"},      {L"poster.jpg", "mine"},
    {L"frame.jpg", "mine"},          {L"sample.tsd", "mine"},        {L"sample.q65", "mine"},
    {L"kitchen_sink.q65", "mine"},   {L"configure-plugins.png", "mine"},
    {L"prefs-workspace.bws", "mine"}, {L"out.swf/inside.txt", "a folder where a movie could go"},
    {L"package.script", "p = CreatePackageFile(\"package.script\", undefined)\nEndPackageUpdate(p, true)\n"},
    {L"LIBRARY/keep.txt", "a file of mine where the YRF folder form puts its assets"},
};

// Names are taken lexically: the walk's paths all begin with the folder, and
// fs::relative would resolve every component of both on disk, a file
// operation each, for every file of every snapshot.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = testing_support::utf8(entry.path().lexically_relative(folder));
        files[name] = entry.is_directory() ? std::string("<folder>") : testing_support::readFileBytes(entry.path());
    }
    return files;
}

// Whether the text has the name as a word of its own.
bool namesAgain(const std::string& text, const std::string& name) {
    const auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const bool starts = at == 0 || !wordChar(text[at - 1]);
        const bool ends = at + name.size() == text.size() || !wordChar(text[at + name.size()]);
        if (starts && ends) return true;
    }
    return false;
}

std::wstring quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

std::wstring sampleMovie() {
    return quoted(testing_support::programBeside(L"samples") / L"movie" / L"sample.mov");
}

class BrivaneCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(user);
        for (const auto& [name, bytes] : kUserFiles) {
            fs::create_directories((user / name).parent_path());
            testing_support::writeFileBytes(user / name, bytes);
        }
        before = snapshot(user);
    }

    testing_support::SeparatedProgramResult brivane(const std::wstring& arguments) const {
        auto result = testing_support::runWindowsProgramIn(testing_support::programBeside(L"brivane.exe"), arguments,
                                                           user, scratch.path());
        std::erase(result.out, '\r');
        std::erase(result.err, '\r');
        return result;
    }

    // The user's folder as it was, but for the new files named.
    void expectUnchangedBut(const std::vector<std::string>& made, const std::string& what) const {
        auto now = snapshot(user);
        for (const auto& name : made) {
            EXPECT_TRUE(now.count(name)) << what << ": " << name << " was not made";
            now.erase(name);
        }
        EXPECT_EQ(now, before) << what;
    }

    const TempDir scratch{L"brivane-command-line"};
    const fs::path user = scratch / L"user's files";
    std::map<std::string, std::string> before;
};

TEST_F(BrivaneCommandLine, EveryCommandWithoutArgumentsChangesNoFile) {
    // Those that need arguments print their usage and exit 2; those whose
    // arguments are all optional run and only read.
    const struct {
        const wchar_t* command;
        unsigned long exitCode;
    } commands[] = {
        {L"buttons", 2}, {L"canvas", 2},  {L"configure-plugins", 2}, {L"doc", 2},        {L"export", 2},
        {L"import", 2},  {L"layers", 2},  {L"movie", 2},             {L"packager", 2},   {L"radixa", 2},
        {L"tsimport", 2}, {L"tsread", 2}, {L"welcome", 2},           {L"workflow", 2},   {L"platform-check", 0},
        {L"plugins", 0}, {L"plugin-sets", 0}, {L"prefs", 0},
    };
    for (const auto& c : commands) {
        const std::string name = testing_support::utf8(c.command);
        const auto run = brivane(c.command);
        EXPECT_EQ(run.exitCode, c.exitCode) << name << "\n" << run.out << run.err;
        if (c.exitCode == 2) {
            EXPECT_EQ(run.out, "") << name;
            EXPECT_NE(run.err.find("usage: brivane " + name + " "), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.err, "") << name;
        }
        expectUnchangedBut({}, name);
    }
    const auto bare = brivane(L"");
    EXPECT_EQ(bare.exitCode, 2u);
    EXPECT_NE(bare.err.find("usage: brivane <command>"), std::string::npos) << bare.err;
    expectUnchangedBut({}, "brivane alone");
}

TEST_F(BrivaneCommandLine, HelpIsAskedThreeWaysAndListsOneShortLineACommand) {
    for (const wchar_t* asked : {L"--help", L"help", L"-h"}) {
        const auto run = brivane(asked);
        EXPECT_EQ(run.exitCode, 0u);
        EXPECT_EQ(run.err, "");
        ASSERT_EQ(run.out.rfind("usage: brivane <command>", 0), 0u) << run.out;
        std::istringstream lines(run.out.substr(run.out.find("commands:\n")));
        int listed = 0;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 100u) << line;
            const auto name = line.substr(2, line.find(' ', 2) - 2);
            if (line.rfind("  ", 0) != 0 || name.empty()) continue;
            ++listed;
            EXPECT_FALSE(namesAgain(line.substr(2 + name.size()), name)) << line;
        }
        EXPECT_EQ(listed, 20) << run.out;  // demo, the 18 commands, help
    }
    // Each command's own help has every verb, kind and value it takes.
    const struct {
        const wchar_t* arguments;
        std::vector<const char*> says;
    } helps[] = {
        {L"buttons --help", {"usage: brivane buttons <doc.json>", "sound, exit, close, url,", "open-file, page,",
                             "first-page, view-zoom, anchor, showhide", "eye-drag <from> <to>"}},
        {L"help export", {"usage: brivane export <doc.json>", "suppress (0, the default), minimum (1)", "full (2)"}},
        {L"layers -h", {"options <row> show|lock", "hide-others"}},
        {L"workflow --help", {"check-out-by-other", "0x18F02 to 0x18F12"}},
        {L"tsread --help", {"tsread.exe FILE --records"}},
        // The default module reads file streams only, so --stream memory reads nothing with it.
        {L"import --help", {"--force-read", "--save-streams DIR", "reads file streams only: can-read 0 for memory"}},
    };
    for (const auto& help : helps) {
        const auto run = brivane(help.arguments);
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        for (const char* said : help.says) EXPECT_NE(run.out.find(said), std::string::npos) << said << "\n" << run.out;
    }
    expectUnchangedBut({}, "help");
}

// Each wrong or failing command line: its exit code, what standard error
// says (never standard output), and the user's folder left as it was.
TEST_F(BrivaneCommandLine, RefusalsAndFailuresAreToldAndLeaveTheFilesAlone) {
    const struct {
        std::wstring arguments;
        unsigned long exitCode;
        std::string said;
    } cases[] = {
        {L"nonsense", 2, "unknown command 'nonsense'"},
        {L"export doc.json --out doc.json", 2, "the output doc.json is the document itself"},
        {L"export doc.json --out DOC.JSON", 2, "is the document itself"},
        {L"export doc.json --format SWF --out sources/../doc.json", 2, "is the document itself"},
        {L"export doc.json --out", 2, "--out needs a value"},
        {L"export doc.json --ui-flags abc", 2, "--ui-flags takes suppress (0), minimum (1) or full (2), not \"abc\""},
        {L"export doc.json --format swf", 2, "unknown format swf"},
        {L"export doc.json notes.txt", 2, "one document at a time"},
        {L"export absurd.json --out absurd.swf", 1, "absurd.json:1:47: a page's edges lie within"},
        {L"export broken.json --out broken.swf", 1, "broken.json:"},
        {L"export missing.json", 1, "cannot read missing.json: "},
        {L"export doc.json --out absent/doc.swf", 1, "cannot write absent/doc.swf: "},
        // The movie is written whole, then cannot take the place of a folder: nothing of it is left.
        {L"export doc.json --out out.swf", 1, "cannot write out.swf: "},
        {L"layers doc.json --do select 4", 1, "cannot do \"select\""},
        {L"layers doc.json --do eye x", 1, "cannot do \"eye\""},
        {L"layers doc.json --png doc.json", 2, "is the document itself"},
        // Errors in the user's document name the user's file.
        {L"layers broken.json", 1, "broken.json:1:"},
        {L"buttons broken.json --select 20", 1, "broken.json:1:"},
        {L"buttons doc.json --select 20 --do add-action page page 99999999999", 1, "cannot do \"page\""},
        {L"buttons doc.json --select 20x", 2, "--select takes a button's UID, not \"20x\""},
        {L"radixa han.txt U+FFFFFFFFFFFF", 2, "not a code point (U+0 to U+10FFFF) or a CID (cid:N): U+FFFFFFFFFFFF"},
        {L"radixa han.txt U+110000", 2, "not a code point"},
        {L"radixa han.txt cid:-1", 2, "not a code point"},
        {L"radixa absent.txt U+4E00", 1, "absent.txt: it does not exist"},
        {L"movie " + sampleMovie() + L" --poster absent/p.jpg", 1, "cannot write absent/p.jpg: "},
        {L"movie notes.txt --poster p.jpg", 1, " failed: 0x"},
        {L"movie " + sampleMovie() + L" --poster " + sampleMovie(), 2, "is the movie itself"},
        {L"plugins notes.txt", 1, "brivane plugins: "},
        {L"import notes.txt", 1, "the module did not read "},
        {L"import notes.txt --out notes.txt", 2, "is an input"},
        {L"prefs --workspace notes.txt pver", 1, "cannot read notes.txt: it is not a workspace file"},
        {L"prefs --workspace notes.txt pver=144", 1, "cannot read notes.txt: it is not a workspace file"},
        {L"tsread notes.txt", 1, "notes.txt: it is not a legacy document"},
        {L"packager absent.script", 1, "cannot read absent.script: "},
        {L"packager package.script", 2, "line 1 makes its package over the script package.script"},
        {L"packager -e \"p = = 1\"", 1, "brivane packager: "},
        // A script that stops at a failed call, or ends, with its package open: the package there
        // stays, and the package's staged copy goes.
        {L"packager -e \"p = CreatePackageFile(\\\"book.epub\\\", undefined)\" "
         L"\"AddFileToPackage(p, \\\"absent.xhtml\\\", \\\"page.xhtml\\\", true)\"",
         1, "script line 2: expected result 0, got 50; the package it had open was not written"},
        {L"packager -e \"CreatePackageFile(\\\"new.epub\\\", undefined)\"", 1,
         "the script ended with its package still open: it was not written"},
        {L"canvas notes.txt notes.txt --png notes.txt", 2, "is an input"},
        {L"workflow doc.json --png doc.json", 2, "is the document itself"},
        {L"welcome --click zz", 2, "--click takes a widget ID"},
        {L"packager --sample .", 1, "holds files brivane did not write"},
        {L"demo .", 1, "holds files brivane did not write"},
        {L"doc --sample", 2, "has no built-in sample"},
    };
    for (const auto& c : cases) {
        const std::string what = testing_support::utf8(c.arguments);
        const auto run = brivane(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.out << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << what << "\n" << run.err;
        if (!c.said.empty()) {
            EXPECT_EQ(run.out.find(c.said), std::string::npos) << what << "\n" << run.out;
        }
        // A poster not written is not reported as written.
        EXPECT_EQ(run.out.find("default poster:"), std::string::npos) << what << "\n" << run.out;
        expectUnchangedBut({}, what);
    }
}

// A script that fails after its EndPackageUpdate committed the package: the
// package is whole and stays, and the message says it was written; a package
// still open when the script fails is not written, nor is its staged copy left.
TEST_F(BrivaneCommandLine, AFailingScriptKeepsThePackageItCommittedAndSaysSo) {
    const std::wstring create = L"\"p = CreatePackageFile(\\\"book.epub\\\", undefined)\" ";
    const std::wstring add = L"\"AddFileToPackage(p, \\\"notes.txt\\\", \\\"notes.txt\\\", true)\" ";
    const std::wstring commit = L"\"EndPackageUpdate(p, true)\" ";
    const std::wstring createOther = L"\"q = CreatePackageFile(\\\"other.epub\\\", undefined)\" ";
    const std::string written = "; book.epub was written whole before the failure\n";
    const struct {
        std::wstring calls;
        std::string said;
    } cases[] = {
        {create + add + commit + commit, "script line 4: expected result 0, got 45" + written},
        {create + add + commit + add, "script line 4: expected result 0, got 45" + written},
        {create + add + commit + createOther +
             L"\"AddFileToPackage(q, \\\"absent.xhtml\\\", \\\"a.xhtml\\\", true)\"",
         "script line 5: expected result 0, got 50; the package it had open was not written" + written},
    };
    for (const auto& c : cases) {
        const std::string what = testing_support::utf8(c.calls);
        testing_support::writeFileBytes(user / L"book.epub", kUserFiles.at(L"book.epub"));
        const auto run = brivane(L"packager -e " + c.calls);
        EXPECT_EQ(run.exitCode, 1u) << what << "\n" << run.out << run.err;
        EXPECT_EQ(run.err, "brivane packager: " + c.said) << what;
        // Python's zip reader finds the committed package whole, with the script's entries.
        const auto check = testing_support::runPython("import sys, zipfile\n"
                                                      "with zipfile.ZipFile(sys.argv[1]) as z:\n"
                                                      "    print(z.testzip(), z.namelist())\n",
                                                      {testing_support::hostPath(user / L"book.epub")});
        EXPECT_EQ(check.exitCode, 0) << what << "\n" << check.output;
        EXPECT_EQ(check.output, "None ['mimetype', 'notes.txt']\n") << what;
        // Nothing else is made: no other.epub, no staged copy.
        auto now = snapshot(user);
        now.at("book.epub") = kUserFiles.at(L"book.epub");
        EXPECT_EQ(now, before) << what;
    }
}

TEST_F(BrivaneCommandLine, OptionsComeInAnyOrderAndAnOutputReplacesOnlyItsOwnFile) {
    testing_support::writeFileBytes(user / L"mine.swf", "an older movie");
    const auto run = brivane(L"export --format SWF --out mine.swf doc.json");
    ASSERT_EQ(run.exitCode, 0u) << run.out << run.err;
    EXPECT_NE(run.out.find("mine.swf\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 frames of 300 x 400 pixels"), std::string::npos) << run.out;
    EXPECT_EQ(testing_support::readFileBytes(user / L"mine.swf").substr(1, 2), "WS");
    // The movie's page beside it, where the export settings make one.
    std::vector<std::string> made{"mine.swf"};
    if (fs::exists(user / L"mine.html")) made.push_back("mine.html");
    expectUnchangedBut(made, "export");

    // The folder form's assets join the LIBRARY folder there; what it held stays.
    const auto folderForm = brivane(L"export doc.json --out mine.xml --format YRF");
    ASSERT_EQ(folderForm.exitCode, 0u) << folderForm.out << folderForm.err;
    auto now = snapshot(user);
    EXPECT_EQ(now.at("LIBRARY\\keep.txt"), kUserFiles.at(L"LIBRARY/keep.txt"));
    EXPECT_NE(now.at("mine.xml").find("DOMDocument"), std::string::npos);
    for (const auto& [name, bytes] : before) {
        if (name != "mine.swf") {
            EXPECT_EQ(now.at(name), bytes) << name;
        }
    }
    for (const auto& entry : now) {
        const std::string& name = entry.first;
        EXPECT_TRUE(before.count(name) || name.rfind("mine.", 0) == 0 || name.rfind("LIBRARY\\", 0) == 0) << name;
    }
}

TEST_F(BrivaneCommandLine, SamplesGoIntoANewFolderAndAgainIntoTheirOwn) {
    for (int time = 0; time < 2; ++time) {
        const auto run = brivane(L"tsread --sample legacy");
        EXPECT_EQ(run.exitCode, 0u) << run.out << run.err;
        EXPECT_TRUE(fs::exists(user / L"legacy" / L"sample.tsd"));
    }
    expectUnchangedBut({"legacy", "legacy\\.brivane-sample", "legacy\\sample.tsd"}, "tsread --sample");
}

}  // namespace
