/*
 * Runs the brivane program's doc command on description files and checks its output from outside.
 * One test compares its counts with those a separate Python script takes from the same file, so a
 * mistake shared by the model and its own tests would still show. The other feeds it a broken
 * description and expects a refusal that names the place.
 */
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace model_testing {
namespace {

// Counts read from the description by python alone, from the format's rules:
// every entry of "items" lists at any depth is an item, pages without a name
// are named by their place in "pages", and "spreads" give the page order.
const char* const kCounts = R"(import json, sys
with open(sys.argv[1], encoding='utf-8') as f:
    doc = json.load(f)
items = buttons = 0
def walk(entries):
    global items, buttons
    for entry in entries:
        items += 1
        buttons += 'button' in entry
        walk(entry.get('items', []))
names = {}
for number, page in enumerate(doc['pages'], 1):
    names[page['uid']] = page.get('name', str(number))
    walk(page.get('items', []))
order = [uid for spread in doc['spreads'] for uid in spread['pages']] if 'spreads' in doc else [p['uid'] for p in doc['pages']]
print('pages: %d' % len(doc['pages']))
print('page names: ' + ', '.join(names[uid] for uid in order))
print('items: %d' % items)
print('hyperlinks: %d' % len(doc.get('hyperlinks', [])))
print('buttons: %d' % buttons)
)";

// Picks the lines in the order of the prefixes, not of the text, so two programs may print them in
// different order or among other lines and still compare equal.
std::string countLines(const std::string& text) {
    std::istringstream lines(text);
    std::string line, counts;
    for (const char* prefix : {"pages: ", "page names: ", "items: ", "hyperlinks: ", "buttons: "}) {
        // Reading to the end leaves the stream failed, and seekg does nothing on a failed stream;
        // without the clear, the second prefix would find no lines.
        lines.clear();
        lines.seekg(0);
        while (std::getline(lines, line)) {
            // Windows programs may end lines with CR LF; the CR would make equal counts differ.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind(prefix, 0) == 0) counts += line + "\n";
        }
    }
    return counts;
}

TEST(ModelOutsideCheck, BrivaneDocCountsWhatPythonCounts) {
    testing_support::TempDir scratch(L"doc");
    for (const char* name : {"spread.json", "pages.json"}) {
        const auto file = std::filesystem::absolute(fixture(name));
        const auto python = testing_support::runPython(kCounts, {testing_support::hostPath(file)});
        ASSERT_EQ(python.exitCode, 0) << python.output;
        const auto brivane =
            testing_support::runWindowsProgram(testing_support::programBeside(L"brivane.exe"),
                                               L"doc \"" + file.wstring() + L"\"", scratch.path());
        ASSERT_EQ(brivane.exitCode, 0ul) << brivane.output;
        EXPECT_EQ(countLines(brivane.output), countLines(python.output)) << name;
        // Two empty texts would also be equal, so this makes sure there was something to compare.
        EXPECT_NE(countLines(python.output).find("items: "), std::string::npos);
    }
}

TEST(ModelOutsideCheck, BrivaneDocRefusesWithThePosition) {
    testing_support::TempDir scratch(L"doc");
    const auto bad = scratch / L"bad.json";
    {
        std::ofstream out(bad, std::ios::binary);
        // The zero is the 20th character of the second line, which is where the refusal below must
        // point: 2:20.
        out << "{\"hostdoc\": 1,\n \"pages\": [{\"uid\": 0}]}";
    }
    const auto brivane = testing_support::runWindowsProgram(
        testing_support::programBeside(L"brivane.exe"), L"doc \"" + bad.wstring() + L"\"", scratch.path());
    EXPECT_EQ(brivane.exitCode, 1ul) << brivane.output;
    EXPECT_NE(brivane.output.find("refused: bad.json:2:20: expected a whole number from 1"),
              std::string::npos)
        << brivane.output;
}

}  // namespace
}  // namespace model_testing
