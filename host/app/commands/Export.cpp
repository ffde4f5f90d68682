// `brivane export <doc.json> [--format SWF|PackagedYRF|YRF] [--out FILE]
// [--ui-flags N]`: starts the host with Vividoc, builds the document from the
// hostdoc description and exports it with the session's settings: SWF and
// PackagedYRF through the host's export to a file, YRF (the document with its
// assets in a folder beside it, which no export format offers) by processing
// the YRF export command with packaged off. Prints the files written, a
// movie's page count and frame size; or the error code and its text (exit 1).
// In the demo it exports a sample of two spreads with text, an image,
// transparency and a hyperlink with a fresh workspace, as a movie and as a
// package; scripts/demo has the movie, its page and the package judged.
#include "CommandRegistry.h"
#include "PanelCommands.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/ErrorUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "vividoc/IYRFExportPreferences.h"
#include "vividoc/YRFFolderExport.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <vector>

namespace brivane {
namespace {

// The host's painter draws the shown text, with markup in it, from the
// Liberation file scripts/setup installs; the story's frame it leaves out.
constexpr const char* kSample = R"({"hostdoc": 1, "name": "Export sample", "blendSpace": "rgb",
  "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"},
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
    std::int32_t uiFlags = 0;
};

// The folder form, with the session's YRF settings.
std::uint32_t exportFolder(IDataBase* document, const std::filesystem::path& file, std::int32_t uiFlags) {
    const InterfacePtr<IYRFExportPreferences> session(QuerySessionPreferences<IYRFExportPreferences>());
    return vividoc::ExportYRFFolder(document, BVFile(BVPath(file.c_str())), session.get(), uiFlags).Get();
}

// The files an export wrote; false (with the code said) for a failure.
bool reportExport(const ExportTarget& target, std::uint32_t result, std::ostream& out) {
    if (result != 0) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%X", result);
        out << "error " << code << ": " << ToUTF8(ErrorUtils::TSGetErrorString(ErrorCode(result))) << "\n";
        return false;
    }
    out << pathText(target.out) << "\n";
    std::filesystem::path page = target.out;
    page.replace_extension(L".html");
    if (target.format == "SWF" && std::filesystem::exists(page)) out << pathText(page) << "\n";
    const std::filesystem::path library = target.out.parent_path() / L"LIBRARY";
    if (target.format == "YRF" && std::filesystem::is_directory(library)) out << pathText(library) << "\n";
    if (const auto header = readMovieHeader(target.out); header)
        out << header->frames << " pages, frame " << header->width << " x " << header->height << "\n";
    return true;
}

int exportDocument(const ExportRequest& request, std::ostream& out) {
    harness::HostSession session({harness::HostSession::plugin(L"Vividoc.dll")});
    harness::BuiltDocument built;
    std::string error;
    if (!harness::DocumentBuilder::Build(request.description, request.name, built, error)) {
        out << error << "\n";
        closeAndStop(built, session, out);
        return 1;
    }
    bool good = true;
    for (const ExportTarget& target : request.targets) {
        const std::uint32_t result =
            target.format == "YRF"
                ? exportFolder(built.database, target.out, request.uiFlags)
                : session.Export(built.database, target.format, target.out, request.uiFlags);
        good = reportExport(target, result, out) && good;
    }
    return closeAndStop(built, session, out) && good ? 0 : 1;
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

int runExport(CommandContext& context) {
    ExportRequest request;
    const auto& arguments = context.arguments;
    if (arguments.empty()) {
        request.description = kSample;
        request.name = "sample.json";
        request.targets = {{"SWF", context.outputFolder / L"sample.swf"},
                           {"PackagedYRF", context.outputFolder / L"sample.yrf"}};
        return exportDocument(request, context.out);
    }
    ExportTarget target;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const bool hasValue = i + 1 < arguments.size();
        if (arguments[i] == "--format" && hasValue) {
            target.format = arguments[++i];
            if (!findFormat(target.format)) {
                context.out << "unknown format " << target.format << " (SWF, PackagedYRF or YRF)\n";
                return 1;
            }
        } else if (arguments[i] == "--out" && hasValue) {
            target.out = pathArgument(arguments[++i]);
        } else if (arguments[i] == "--ui-flags" && hasValue) {
            request.uiFlags = std::atoi(arguments[++i].c_str());
        } else {
            context.out << "unknown argument " << arguments[i] << "\n";
            return 1;
        }
    }
    const auto description = readDescription(arguments[0], context.out);
    if (!description) return 1;
    request.description = *description;
    request.name = pathText(pathArgument(arguments[0]).filename());
    if (target.out.empty())
        target.out = pathArgument(arguments[0]).replace_extension(findFormat(target.format)->extension);
    request.targets.push_back(target);
    return exportDocument(request, context.out);
}

const RegisterCommand
    registration({"export", "export <doc.json> [--format SWF|PackagedYRF|YRF] [--out FILE] [--ui-flags N]",
                  true, runExport});

}  // namespace
}  // namespace brivane
