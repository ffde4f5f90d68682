// `brivane export <doc.json> [--format SWF|PackagedYRF|YRF] [--out FILE]
// [--ui-flags N]`: starts the host with Vividoc, builds the document from the
// hostdoc description and exports it with the session's settings: SWF and
// PackagedYRF through the host's export to a file, YRF (the document with its
// assets in a folder beside it, which no export format offers) by processing
// the YRF export command with packaged off. Every output is written under a
// temporary name and moved into place once whole, so a failed export leaves
// what was there; an output that names the document is refused. Prints the
// files written and a movie's frame count and size; or the error code and its
// text (exit 1). The sample (the demo, --sample) exports a sample of two spreads with text, an image,
// transparency and a hyperlink with a fresh workspace, as a movie and as a
// package; scripts/demo has the movie, its page and the package judged.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "PanelCommands.h"
#include "StagedOutput.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "vividoc_settings/IYRFExportPreferences.h"
#include "vividoc_settings/YRFFolderExport.h"
#include "vividoc_settings/YRFLibraryClaims.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace brivane {
namespace {

// The host's painter draws the story's frame and the shown text, with markup
// in it, from the Liberation file scripts/setup installs.
constexpr const char* kSample = R"({"hostdoc": 1, "name": "Export sample", "blendSpace": "rgb",
  "fonts": {"Sans": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "face": "Liberation Sans"},
    "Shown": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "face": "Liberation Sans"}},
  "images": {"Checker": {"generate": "checker", "size": [8, 8], "bits": 24}},
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 100, "rect": [0, 0, 100, 50], "matrix": [1, 0, 0, 1, 20, 30], "fill": "Red"},
      {"uid": 101, "frame": [0, 0, 200, 100], "matrix": [1, 0, 0, 1, 50, 100], "story": 300, "lines": [12, 11]},
      {"uid": 102, "text": "Shown <text> & more", "font": "Shown", "size": 18, "fill": "Blue", "at": [20, 300]}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 110, "image": "Checker", "box": [0, 0, 80, 80], "matrix": [1, 0, 0, 1, 40, 60]},
      {"uid": 111, "rect": [0, 0, 120, 60], "matrix": [1, 0, 0, 1, 100, 200], "fill": "Blue", "alpha": 0.5}]},
    {"uid": 12, "name": "3", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 120, "rect": [0, 0, 60, 60], "matrix": [1, 0, 0, 1, 30, 30], "fill": "Blue"}]}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11, 12]}],
  "stories": [{"uid": 300, "paragraphs": ["Hello world", "Second one"],
    "runs": [{"length": 23, "font": "Sans", "size": 12, "fill": "Blue"}]}],
  "hyperlinks": [{"uid": 400, "source": {"item": 100}, "url": "example.org", "visible": true, "borderWidth": 1,
    "borderColor": [255, 0, 0], "highlight": "invert"}]})";

struct MovieHeader {
    int width = 0;  // pixels
    int height = 0;
    int frames = 0;
};

// The frame size and count a movie's header gives; none for a file that is not one.
std::optional<MovieHeader> readMovieHeader(const std::filesystem::path& movie) {
    std::ifstream file(movie, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    if (bytes.size() < 9 || bytes[1] != 'W' || bytes[2] != 'S') return std::nullopt;
    std::vector<unsigned char> body(bytes.begin() + 8, bytes.end());
    if (bytes[0] == 'C') {
        std::vector<unsigned char> inflated(64);
        uLongf size = static_cast<uLongf>(inflated.size());
        // The header's first bytes are enough: a full buffer is no failure here.
        const int inflatedResult =
            uncompress(inflated.data(), &size, body.data(), static_cast<uLong>(body.size()));
        if ((inflatedResult != Z_OK && inflatedResult != Z_BUF_ERROR) || size < 17) return std::nullopt;
        inflated.resize(size);
        body = inflated;
    } else if (bytes[0] != 'F') {
        return std::nullopt;
    }
    std::size_t bit = 0;
    const auto take = [&](int count) {
        long value = 0;
        for (int i = 0; i < count; ++i, ++bit) {
            if (bit / 8 >= body.size()) return 0L;
            value = value << 1 | (body[bit / 8] >> (7 - bit % 8) & 1);
        }
        return value;
    };
    const int bits = static_cast<int>(take(5));
    const long xMin = take(bits), xMax = take(bits), yMin = take(bits), yMax = take(bits);
    const std::size_t after = (bit + 7) / 8;
    if (after + 4 > body.size()) return std::nullopt;
    return MovieHeader{static_cast<int>((xMax - xMin) / 20), static_cast<int>((yMax - yMin) / 20),
                       body[after + 2] | body[after + 3] << 8};
}

struct ExportTarget {
    std::string format = "SWF";
    std::filesystem::path out;
};

struct ExportRequest {
    std::string description;
    std::string name = "export.json";
    std::vector<ExportTarget> targets;
    std::int32_t uiFlags = kSuppressUI;
};

// The folder form, with the session's YRF settings.
std::uint32_t exportFolder(IDataBase* document, const std::filesystem::path& file, std::int32_t uiFlags) {
    const InterfacePtr<IYRFExportPreferences> session(QuerySessionPreferences<IYRFExportPreferences>());
    return vividoc::ExportYRFFolder(document, BVFile(BVPath(file.c_str())), session.get(), uiFlags).Get();
}

void sayExportError(std::uint32_t result, std::ostream& err) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%X", result);
    err << "error " << code << ": " << ToUTF8(ErrorUtils::TSGetErrorString(ErrorCode(result))) << "\n";
}

// Why the folder form's library may not go beside the output: a file of it
// that another document of that folder refers to stays that document's
// (empty when none does).
std::string libraryClaimed(const StagedOutput& output) {
    const std::filesystem::path staged = output.temporary().parent_path() / L"LIBRARY";
    std::filesystem::path place = output.target().parent_path();
    if (place.empty()) place = L".";
    std::error_code failed;
    if (!std::filesystem::is_directory(staged, failed) || !std::filesystem::is_directory(place / L"LIBRARY", failed))
        return {};
    const vividoc::YRFLibraryClaims claims(place, output.target());
    for (std::filesystem::recursive_directory_iterator entry(staged, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        const std::wstring relative = L"LIBRARY/" + std::filesystem::relative(entry->path(), staged, failed).generic_wstring();
        std::error_code ignored;
        if (!entry->is_regular_file(ignored) || !std::filesystem::exists(place / relative, ignored)) continue;
        if (const std::filesystem::path owner = claims.ClaimedBy(relative); !owner.empty())
            return cannotWrite(output.target(), pathText((place / relative).make_preferred()) + " is the library of " +
                                                    pathText(owner) +
                                                    "; a folder holds the library of one YRF document");
    }
    return {};
}

// A movie, a package or the folder form's document, written out of sight and
// moved into place once whole, with what the export puts beside it: a movie's
// HTML page, the folder form's LIBRARY.
bool exportStaged(harness::HostSession& session, IDataBase* document, const ExportTarget& target,
                  std::int32_t uiFlags, std::ostream& err) {
    StagedOutput output(target.out);
    if (const std::string problem = output.problem(); !problem.empty()) {
        err << problem << "\n";
        return false;
    }
    const std::uint32_t result =
        target.format == "YRF" ? exportFolder(document, output.temporary(), uiFlags)
                               : session.Export(document, target.format, output.temporary(), uiFlags);
    std::string error;
    if (result != 0) {
        sayExportError(result, err);
        return false;
    }
    if (target.format == "YRF") {
        if (const std::string claimed = libraryClaimed(output); !claimed.empty()) {
            err << claimed << "\n";
            return false;
        }
    }
    const std::vector<std::wstring> companions =
        target.format == "SWF" ? std::vector<std::wstring>{L".html"}
        : target.format == "YRF" ? std::vector<std::wstring>{L"LIBRARY"}
                                 : std::vector<std::wstring>{};
    if (output.commit(error, companions)) return true;
    err << error << "\n";
    return false;
}

// The files an export wrote, and what a movie's header says.
void reportExport(const ExportTarget& target, std::ostream& out) {
    out << pathText(target.out) << "\n";
    std::filesystem::path page = target.out;
    page.replace_extension(L".html");
    if (target.format == "SWF" && std::filesystem::exists(page)) out << pathText(page) << "\n";
    const std::filesystem::path library = target.out.parent_path() / L"LIBRARY";
    if (target.format == "YRF" && std::filesystem::is_directory(library)) out << pathText(library) << "\n";
    // The movie has a frame per page or per spread, as the export settings say.
    if (const auto header = readMovieHeader(target.out); header)
        out << header->frames << (header->frames == 1 ? " frame" : " frames") << " of " << header->width
            << " x " << header->height << " pixels\n";
}

int exportDocument(const ExportRequest& request, std::ostream& out, std::ostream& err) {
    harness::HostSession session({harness::HostSession::plugin(L"Vividoc.dll")});
    harness::BuiltDocument built;
    std::string error;
    if (!harness::DocumentBuilder::Build(request.description, request.name, built, error)) {
        err << error << "\n";
        closeAndStop(built, session, err);
        return kFailed;
    }
    bool good = true;
    for (const ExportTarget& target : request.targets) {
        const bool written = exportStaged(session, built.database, target, request.uiFlags, err);
        if (written) reportExport(target, out);
        good = written && good;
    }
    return closeAndStop(built, session, err) && good ? kDone : kFailed;
}

// The formats, with the extension of the file each gets when none is given.
struct Format {
    const char* name;
    const wchar_t* extension;
};
constexpr Format kFormats[] = {{"SWF", L".swf"}, {"PackagedYRF", L".yrf"}, {"YRF", L".xml"}};

const Format* findFormat(const std::string& name) {
    for (const Format& format : kFormats)
        if (name == format.name) return &format;
    return nullptr;
}

// How much the export may ask: by name or by the flag's number.
std::optional<std::int32_t> readUIFlags(const std::string& text) {
    constexpr std::pair<const char*, std::int32_t> kNames[] = {
        {"suppress", kSuppressUI}, {"minimum", kMinimumUI}, {"full", kFullUI}};
    for (const auto& [name, flags] : kNames)
        if (text == name) return flags;
    const auto number = wholeNumber<std::int32_t>(text);
    if (number && *number >= kSuppressUI && *number <= kFullUI) return number;
    return std::nullopt;
}

int runSample(CommandContext& context) {
    ExportRequest request;
    request.description = kSample;
    request.name = "sample.json";
    request.targets = {{"SWF", context.outputFolder / L"sample.swf"},
                       {"PackagedYRF", context.outputFolder / L"sample.yrf"}};
    return exportDocument(request, context.out, context.err);
}

int runExport(CommandContext& context) {
    if (context.sample) return runSample(context);
    ExportRequest request;
    ExportTarget target;
    std::optional<std::string> document;
    const auto& arguments = context.arguments;
    int status = kDone;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--format" || word == "--out" || word == "--ui-flags") {
            const auto value = optionValue(context, i, status);
            if (!value) return status;
            if (word == "--format") {
                target.format = *value;
                if (!findFormat(target.format))
                    return usageError(context, "unknown format " + target.format + " (SWF, PackagedYRF or YRF)");
            } else if (word == "--out") {
                target.out = pathArgument(*value);
            } else if (const auto flags = readUIFlags(*value); flags) {
                request.uiFlags = *flags;
            } else {
                return usageError(context, "--ui-flags takes suppress (0), minimum (1) or full (2), not \"" +
                                               *value + "\"");
            }
        } else if (word.rfind("--", 0) == 0) {
            return usageError(context, "unknown option " + word);
        } else if (document) {
            return usageError(context, "one document at a time, not also " + word);
        } else {
            document = word;
        }
    }
    if (!document) return usageError(context, "no document to export");
    const std::filesystem::path input = pathArgument(*document);
    if (target.out.empty()) target.out = std::filesystem::path(input).replace_extension(findFormat(target.format)->extension);
    if (sameFile(target.out, input))
        return usageError(context, "the output " + pathText(target.out) + " is the document itself");
    if (target.format == "SWF" && sameFile(std::filesystem::path(target.out).replace_extension(L".html"), input))
        return usageError(context, "the movie's page " + pathText(std::filesystem::path(target.out).replace_extension(L".html")) + " is the document itself");
    const auto description = readDescription(context, *document);
    if (!description) return kFailed;
    request.description = *description;
    request.name = pathText(input.filename());
    request.targets.push_back(target);
    return exportDocument(request, context.out, context.err);
}

const RegisterCommand registration(
    {.name = "export",
     .usage = "<doc.json> [--format SWF|PackagedYRF|YRF] [--out FILE] [--ui-flags suppress|minimum|full]",
     .inDemo = true,
     .run = runExport,
     .summary = "a hostdoc document as an interactive movie, a YRF package or a YRF folder",
     .details = "  --format SWF          an interactive movie, with its HTML page beside it (the default)\n"
                "  --format PackagedYRF  a YRF authoring document in one zip package\n"
                "  --format YRF          the YRF document, with its LIBRARY folder beside it\n"
                "  --out FILE            where to write (default: the document's name with .swf, .yrf or .xml);\n"
                "                        never the document itself; an existing file is replaced only once\n"
                "                        the new one is whole\n"
                "  --ui-flags            how much the export may ask: suppress (0, the default), minimum (1)\n"
                "                        or full (2)\n"
                "The document format: host/hostdoc/docs/format.md. The sample: three pages in two spreads\n"
                "with text, an image, transparency and a hyperlink, as sample.swf and sample.yrf."});

}  // namespace
}  // namespace brivane
