/*
 * Writes the HTML page that goes beside an exported movie by filling in a template from the
 * plug-in's resources. WriteMovieHTMLPage prepares each value for the place it lands in,
 * ExpandTemplate copies the template with the values put in, and the result takes the page's name
 * only after a complete write. Text is handled as UTF-8 bytes throughout.
 */
#include "vividoc_exporter/MovieHTMLPage.h"

#include "PageEscapes.h"
#include "lintel/FileUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "vividoc_helpers/NumericHelpers.h"
#include "vividoc_yrf/OutputFolder.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace vividoc {
namespace {

constexpr PluginID kVividocPlugin{0x20501};
// The host's file type and creator for a file whose kind it does not know.
constexpr std::uint32_t kUnknownFileCode = 0x3F3F3F3F;
constexpr std::uint8_t kPageColor = 153;

bool writeAll(ITSStream* output, const void* bytes, std::uint32_t count) {
    return count == 0 || output->Write(bytes, count) == count;
}

std::filesystem::path pathOf(const BVFile& file) {
    const auto text = file.GetPathText();
    if (!text.Data()) return {};
    return std::filesystem::path(std::wstring(text.Data(), text.UnitLength()));
}

BVFile fileOf(const std::filesystem::path& path) {
    BVFile file;
    file.SetTString(path.wstring().c_str());
    return file;
}

std::string utf8Of(const std::wstring& text) {
    TSString string;
    string.SetTString(text.c_str());
    return ToUTF8(string);
}

// Each URL on a line of its own after the comment's heading, UTF-8, written
// so that nothing of it can end the comment early.
std::string CommentLines(const std::vector<TSString>& urls) {
    std::string lines;
    for (const TSString& url : urls) lines += "\r\n" + CommentSafeURL(ToUTF8(url));
    // The closing line break puts whatever follows in the template on its own line; with no URLs
    // the whole value is empty.
    return urls.empty() ? lines : lines + "\r\n";
}

}  // namespace

// Copies the template a byte at a time, holding back each caret until the next byte shows whether
// it is a marker. With "640" in parameters[1], "^2" becomes 640, while "^x" or a digit whose
// parameter is unset comes out unchanged. Inserted values are not scanned again, so a caret in a
// movie's name stays as it is.
bool ExpandTemplate(ITSStream* templateStream, const TemplateParameters& parameters, ITSStream* output) {
    bool marked = false;
    char byte = 0;
    while (templateStream->Read(&byte, 1) == 1) {
        if (!marked && byte == '^') {
            marked = true;
            continue;
        }
        if (marked) {
            marked = false;
            const int index = byte - '1';
            if (index >= 0 && index < int(parameters.size()) && parameters[index]) {
                const std::string& value = *parameters[index];
                if (!writeAll(output, value.data(), std::uint32_t(value.size()))) return false;
                continue;
            }
            if (!writeAll(output, "^", 1)) return false;
        }
        if (!writeAll(output, &byte, 1)) return false;
    }
    return true;
}

bool WriteMovieHTMLPage(const BVFile& movieFile, IDataBase*, std::int32_t width, std::int32_t height,
                        BVFile* outPageFile, const std::vector<TSString>& urls) {
    const std::filesystem::path movie = pathOf(movieFile);
    if (movie.empty()) return false;
    const InterfacePtr<ITSStream> page(StreamUtil::CreateResourceStreamRead(
        kVividocPlugin, kHTMLTemplateResourceType, kHTMLTemplateResourceID));
    if (!page) return false;
    // The page shares the movie's folder and stem: Intro.swf gives Intro.html.
    const std::wstring base = movie.stem().wstring();
    const std::filesystem::path pagePath = movie.parent_path() / (base + L".html");
    const BVFile pageFile = fileOf(pagePath);

    TemplateParameters parameters;
    // The same name is escaped twice, by different rules, because the template uses it both as
    // HTML text and within script.
    const std::string name = utf8Of(base);
    parameters[0] = HtmlEscaped(name);
    parameters[1] = std::to_string(width);
    parameters[2] = std::to_string(height);
    char color[8];
    std::snprintf(color, sizeof color, "#%02X%02X%02X", kPageColor, kPageColor, kPageColor);
    parameters[3] = color;
    parameters[4] = ScriptStringEscaped(name);
    parameters[5] = CommentLines(urls);

    // The page is written whole under a spare name beside it and only then
    // takes the page's name, so a page that cannot be written completely
    // leaves the user's previous page as it was.
    wchar_t spare[MAX_PATH + 1] = {};
    // Passing 0 makes Windows pick a unique name and create the file at once, which is why each
    // later failure has to delete it.
    if (GetTempFileNameW(OutputFolder(pagePath).wstring().c_str(), L"bvp", 0, spare) == 0) return false;
    bool written = false;
    {
        // The block ends the stream's life before the move below, as an open handle could keep
        // Windows from renaming the file.
        const InterfacePtr<ITSStream> output(StreamUtil::CreateFileStreamWrite(
            fileOf(spare), kStreamOpenWrite | kStreamOpenTruncate, kUnknownFileCode, kUnknownFileCode));
        if (output) {
            written = ExpandTemplate(page.get(), parameters, output.get());
            output->Close();
            // The state is read after Close, so an error that shows up only when the last data
            // goes out still counts as a failed write.
            written = written && output->GetState() == kStreamGood;
        }
    }
    if (!written || !MoveFileExW(spare, pagePath.wstring().c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(spare);
        return false;
    }
    // Set only on success, so a caller's file keeps its old value when the page fails.
    if (outPageFile) *outPageFile = pageFile;
    return true;
}

// Takes the diagonal of half the width by the full height, and doubles what it has beyond the
// height, for a margin on both sides. For 600 by 400 the diagonal of 300 and 400 is 500, which is
// 100 over, so the result is 200.
std::int32_t PageCurlMargin(std::int32_t width, std::int32_t height) {
    const double halfWidth = width / 2;
    const double diagonal = std::sqrt(halfWidth * halfWidth + double(height) * height);
    return 2 * std::int32_t(RoundUpReal(diagonal - height));
}

bool OpenFileInEditor(const BVFile& file) { return FileUtils::OpenFileInEditor(file) != kFalse; }

}  // namespace vividoc
