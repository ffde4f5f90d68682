/*
 * Has JPEG streams judged by a decoder other than the one that wrote them. Each case is written to
 * a temporary folder as numbered files, a Python script using Pillow decodes the last stream and
 * compares it with the source pixels, and the lines it prints are parsed back into one verdict per
 * case. The number at the start of a line ties it to its case.
 */
#include "JpegJudge.h"

#include "SwfTesting.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <sstream>

namespace swf::testing {
namespace {

// argv: a folder holding <n>.jpg, <n>.rgb and <n>.size ("width height") for n from 0.
// Prints for each n: "<n> ok <w> <h> <streams> <tablesOnlyFirst> <mean> <lumaMean> <64 luma> <64
// chroma>" or "<n> fail <reason>".
constexpr const char* kJudge = R"PY(
import io, os, sys
from PIL import Image, ImageChops, ImageStat

folder = sys.argv[1]
n = 0
while os.path.exists(os.path.join(folder, f"{n}.jpg")):
    data = open(os.path.join(folder, f"{n}.jpg"), "rb").read()
    raw = open(os.path.join(folder, f"{n}.rgb"), "rb").read()
    width, height = map(int, open(os.path.join(folder, f"{n}.size")).read().split())
    try:
        if data[:2] != b"\xff\xd8":
            raise ValueError("no start of image")
        # Entropy-coded data stuff every 0xFF, so an end of image followed by a start of image
        # only ever separates two streams.
        cuts = []
        at = data.find(b"\xff\xd9\xff\xd8")
        while at >= 0:
            cuts.append(at + 2)
            at = data.find(b"\xff\xd9\xff\xd8", at + 2)
        bounds = [0] + cuts + [len(data)]
        streams = [data[a:b] for a, b in zip(bounds, bounds[1:])]
        if not streams[-1].endswith(b"\xff\xd9"):
            raise ValueError("the last stream has no end of image")
        tables_only = len(streams) == 2 and b"\xff\xc0" not in streams[0] and b"\xff\xdb" in streams[0] and b"\xff\xc4" in streams[0]
        image = Image.open(io.BytesIO(streams[-1]))
        image.load()
        if image.mode != "RGB":
            raise ValueError(f"mode {image.mode}")
        source = Image.frombytes("RGB", (width, height), raw)
        if image.size != source.size:
            raise ValueError(f"size {image.size}")
        mean = sum(ImageStat.Stat(ImageChops.difference(image, source)).mean) / 3
        luma = ImageStat.Stat(ImageChops.difference(image.convert("L"), source.convert("L"))).mean[0]
        q = image.quantization
        tables = " ".join(str(v) for v in list(q.get(0, [0] * 64)) + list(q.get(1, [0] * 64)))
        print(n, "ok", image.size[0], image.size[1], len(streams), int(tables_only), f"{mean:.4f}", f"{luma:.4f}", tables)
    except Exception as error:
        print(n, "fail", repr(error).replace("\n", " "))
    n += 1
)PY";

}  // namespace

// Entries run row by row through the 8 x 8 block, not in zigzag order. The source lines do not end
// where the rows do: the first row is 16 to 61, the second 12 to 55.
const std::vector<int> kAnnexKLuminance = {
    16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
    69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};
const std::vector<int> kAnnexKChrominance = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                             24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Verdicts come back in the order of the cases, and output receives the script's raw text, which
// helps when a line is missing. Each case needs a source image, as its pointer is followed without
// a check.
std::vector<JpegVerdict> judgeJpegs(const std::vector<JpegCase>& cases, std::string& output) {
    testing_support::TempDir folder(L"jpegjudge");
    // Names count up from 0 without a gap, because the script stops at the first number that has
    // no .jpg file.
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::wstring stem = std::to_wstring(i);
        writeFile(folder / (stem + L".jpg"), cases[i].stream);
        writeFile(folder / (stem + L".rgb"), cases[i].source->pixels);
        const std::string size =
            std::to_string(cases[i].source->width) + " " + std::to_string(cases[i].source->height);
        writeFile(folder / (stem + L".size"), Bytes(size.begin(), size.end()));
    }
    const auto result = testing_support::runPython(kJudge, {testing_support::hostPath(folder.path())});
    output = result.output;
    // One verdict per case from the start: if the script ends early, the cases it did not reach
    // keep a default verdict and the indexes still match.
    std::vector<JpegVerdict> verdicts(cases.size());
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        size_t index = 0;
        std::string status;
        // Skips output that is not a verdict, such as a Python traceback, and numbers beyond the
        // cases, so that neither can write outside the vector.
        if (!(in >> index >> status) || index >= verdicts.size()) continue;
        JpegVerdict& verdict = verdicts[index];
        if (status != "ok") {
            // Takes the rest of the line, including the space after the status word.
            std::getline(in, verdict.failure);
            continue;
        }
        int tablesOnly = 0;
        in >> verdict.width >> verdict.height >> verdict.streams >> tablesOnly >> verdict.meanError >>
            verdict.meanLumaError;
        // The script prints 1 only for exactly two streams whose first has quantization and
        // Huffman tables but no baseline frame header.
        verdict.firstIsTablesOnly = tablesOnly != 0;
        verdict.lumaTable.resize(64);
        verdict.chromaTable.resize(64);
        // The script prints 64 values for each table, with zeros for a table the image lacks, so
        // the chroma values start at a fixed place.
        for (int& value : verdict.lumaTable) in >> value;
        for (int& value : verdict.chromaTable) in >> value;
        // A failed read makes all later ones fail too, so this one test covers the six leading
        // fields and all 128 table values.
        verdict.decoded = static_cast<bool>(in);
        if (!verdict.decoded) verdict.failure = "unreadable verdict line";
    }
    return verdicts;
}

}  // namespace swf::testing
