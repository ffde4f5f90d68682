// A started host with Vividoc and this program's binding client, the session's
// SWF preferences, documents built for the test, SWF context factories over
// memory streams, and python's reading of a written movie's main timeline.
#pragma once

#include "HostWithClientTest.h"
#include "SWFContextFactory.h"
#include "SettingsTesting.h"
#include "ShortStream.h"
#include "harness/DocumentBuilder.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vividoc_testing {

using namespace vividoc;

// The main timeline's placements, removals and frames, then the SymbolClass
// entries as "id name" pairs.
constexpr const char* kTimelineScript = R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
body = zlib.decompress(data[8:])
nbits = body[0] >> 3
at = (5 + 4 * nbits + 7) // 8 + 4
events, symbols = [], []
while at < len(body):
    code, = struct.unpack('<H', body[at:at + 2]); at += 2
    kind, length = code >> 6, code & 0x3F
    if length == 0x3F:
        length, = struct.unpack('<I', body[at:at + 4]); at += 4
    tag = body[at:at + length]; at += length
    if kind == 0: break
    if kind == 1: events.append('show')
    if kind == 26:
        flags = tag[0]; depth, = struct.unpack('<H', tag[1:3])
        char = struct.unpack('<H', tag[3:5])[0] if flags & 2 else '-'
        events.append('place %d %s' % (depth, char))
    if kind == 28: events.append('remove %d' % struct.unpack('<H', tag[0:2]))
    if kind == 5: events.append('remove %d' % struct.unpack('<H', tag[2:4]))
    if kind == 76:
        count, = struct.unpack('<H', tag[0:2]); p = 2
        for _ in range(count):
            ident, = struct.unpack('<H', tag[p:p + 2]); end = tag.index(0, p + 2)
            symbols.append('%d %s' % (ident, tag[p + 2:end].decode())); p = end + 1
print(', '.join(events))
print(' '.join(symbols))
)";

// Takes a document from JSON text to a written SWF for the tests built on it. build() makes the
// document and keeps it for closing, factory() turns the current preferences into an exporter over
// a stream, and exportPages() drives that exporter page by page and collects the matrices. save()
// puts the bytes on disk, where timeline() reads them back. SetUp has to fetch the preferences
// before factory() can be used, and stopClients gives up documents and preferences before the base
// class stops the clients.
class SWFExportTest : public vividoc_testing::HostWithClientTest {
protected:
    void SetUp() override {
        HostWithClientTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be
        // noticed here before the session is used.
        if (HasFatalFailure()) return;
        preferences = vividoc_testing::sessionPreferences<ISWFExportPreferences>();
        ASSERT_TRUE(preferences);
    }
    void stopClients() override {
        // Closing documents and dropping the interface pointer come first, while the clients are
        // still running; the base call has to stay last.
        for (const harness::BuiltDocument& document : documents) harness::DocumentBuilder::Close(document);
        documents.clear();
        preferences = {};
        HostWithClientTest::stopClients();
    }

    harness::BuiltDocument build(const std::string& text) {
        harness::BuiltDocument document;
        std::string error;
        // This does not end the test: a failed build returns a document without a database, so
        // callers assert on database before going on.
        EXPECT_TRUE(harness::DocumentBuilder::Build(text, "export.json", document, error)) << error;
        // Only documents that have a database are kept for closing. A test must not close the copy
        // it gets back, because stopClients closes the kept one.
        if (document.database) documents.push_back(document);
        return document;
    }

    GraphicsSmartPtr<SingleFileSWFContextFactory> factory(ITSStream* output) {
        VividocExportOptions options;
        SWFSettings settings;
        // The values are taken at this moment, so a preference changed after the factory is made
        // does not reach these options and settings.
        ReadSWFPreferences(*preferences.get(), options, settings);
        return GraphicsSmartPtr<SingleFileSWFContextFactory>(
            new SingleFileSWFContextFactory({}, options, settings, preferences.get(), output));
    }

    struct Run {
        // -1 stands for a call that was not reached, which keeps a run that stopped early apart
        // from success, 0.
        std::int32_t begun = -1, finished = -1;
        std::vector<TSMatrix> matrices;
    };
    // Every page begun, drawn into by nobody and ended; then finished.
    Run exportPages(SingleFileSWFContextFactory& made, const harness::BuiltDocument& built,
                    const std::vector<std::uint32_t>& pages) {
        Run run;
        std::vector<UID> uids;
        for (const std::uint32_t page : pages) uids.push_back(built.uid(page));
        const UIDList items{built.database, uids.data(), std::int32_t(uids.size())};
        run.begun = made.BeginExport(items);
        // No page has been started at this point, so the run ends without FinishExport and
        // finished keeps its -1.
        if (run.begun != 0) return run;
        for (const UID uid : uids) {
            GraphicsSmartPtr<IVividocExporter::ExportContext> context;
            EXPECT_EQ(made.ExportPage(UIDRef{built.database, uid}, context), 0);
            // The calls below need a context, so a page without one ends the run early, again with
            // finished at -1.
            if (!context) return run;
            EXPECT_FALSE(context->GetPort().empty());
            // Taken while the context is still open. Matrices are added in export order, so
            // matrices[i] belongs to pages[i].
            run.matrices.push_back(context->GetMatrix());
            EXPECT_EQ(context->EndContext(), 0);
        }
        run.finished = made.FinishExport();
        return run;
    }

    struct Timeline {
        std::string events, symbols;
    };
    // The movie written out, then its main timeline as python reads it.
    Timeline timeline(const std::filesystem::path& movie) {
        const testing_support::HostToolResult read =
            testing_support::runPython(kTimelineScript, {testing_support::hostPath(movie)});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        std::istringstream lines(read.output);
        Timeline result;
        // The script prints the events on its first line and the symbols on its second, so these
        // two reads must keep that order. With no output both strings stay empty.
        std::getline(lines, result.events);
        std::getline(lines, result.symbols);
        return result;
    }
    std::filesystem::path save(const CVirtualXferBytes& bytes, const std::wstring& name) {
        const std::filesystem::path movie = folder.path() / name;
        // The length is passed along with the data because a movie contains zero bytes, at which a
        // plain C string would end.
        testing_support::writeFileBytes(
            movie, std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size()));
        return movie;
    }

    InterfacePtr<ISWFExportPreferences> preferences;
    // GoogleTest makes a new fixture object for each test, so the list starts empty and holds only
    // the current test's documents.
    std::vector<harness::BuiltDocument> documents;
    testing_support::TempDir folder{L"swffactory"};
};

}  // namespace vividoc_testing
