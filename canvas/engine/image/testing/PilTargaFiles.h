/*
 * Produces Targa files with an independent encoder, together with the pixels expected from them,
 * for comparison with this engine's reader. The embedded Python program receives the output folder
 * as its first argument and writes pairs of files there, and pil_targa_names lists the pairs for a
 * test to walk through. The files have to be written before the names are used. Reference rows
 * start at the top of the picture while image_t keeps the bottom row first, so a comparison has to
 * reverse the row order.
 */
#pragma once

#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

namespace tolvo_test {

// Targa files that Python's imaging library writes, each beside the RGBA bytes
// it decodes them to: "<name>.tga" and "<name>.rgba" (width and height as
// little-endian words, then the rows from the top of the picture).
inline const char pil_targa_program[] = R"(
import sys, os, struct
from PIL import Image
out = sys.argv[1]

def picture(mode, w, h):
    im = Image.new(mode, (w, h))
    px = []
    for y in range(h):
        for x in range(w):
            # runs of equal pixels beside noise, so packets of both kinds occur
            if (x // 5 + y) % 3 == 0:
                p = (10 * y % 256, 200, 30, 128)
            else:
                p = ((x * 37 + y * 11) % 256, (x * 5 + y * 91) % 256, (x * y) % 256, (x + 3 * y) % 256)
            px.append(p[:len(mode)])
    im.putdata(px)
    return im

def reference(name, path):
    back = Image.open(path).convert("RGBA")
    with open(os.path.join(out, name + ".rgba"), "wb") as f:
        f.write(struct.pack("<HH", back.width, back.height) + back.tobytes())

def save(name, im, **options):
    path = os.path.join(out, name + ".tga")
    im.save(path, **options)
    reference(name, path)

for mode, bits in (("RGB", 24), ("RGBA", 32)):
    for rle in (False, True):
        for top in (False, True):
            options = {"orientation": 1 if top else -1}
            if rle:
                options["compression"] = "tga_rle"
            name = "%d_%s_%s" % (bits, "rle" if rle else "raw", "top" if top else "bottom")
            save(name, picture(mode, 37, 23), **options)
save("24_raw_identifier", picture("RGB", 9, 4), id_section=b"made by the test")
save("32_rle_wide", picture("RGBA", 300, 2), compression="tga_rle")

# A true-colour file that carries a colour map it does not use. The library
# cannot decode such a file itself, so its reference is its reading of the same
# pixels without the map.
w, h = 3, 2
pixels = bytes(range(1, 1 + w * h * 3))
def header(map_type, map_length):
    return struct.pack("<BBBHHBHHHHBB", 0, map_type, 2, 0, map_length, 24, 0, 0, w, h, 24, 0)
open(os.path.join(out, "24_raw_colour_map.tga"), "wb").write(header(1, 4) + bytes([0xEE] * 4 * 3) + pixels)
plain = os.path.join(out, "plain.bin")
open(plain, "wb").write(header(0, 0) + pixels)
reference("24_raw_colour_map", plain)
)";

// Has to match the names the program saves, as nothing links the two lists. Two depths, raw or
// run-length, and bottom or top origin give 2 x 2 x 2 = 8 names; the identifier, wide and colour
// map files make 11.
inline const std::vector<std::string>& pil_targa_names() {
    static const std::vector<std::string> names = {
        "24_raw_bottom", "24_raw_top", "24_rle_bottom",     "24_rle_top",  "32_raw_bottom",    "32_raw_top",
        "32_rle_bottom", "32_rle_top", "24_raw_identifier", "32_rle_wide", "24_raw_colour_map"};
    // The list is static, so the reference stays valid after the call.
    return names;
}

// Writes the files into the folder; the tool's output when it failed, else empty.
inline std::string write_pil_targa_files(const testing_support::TempDir& folder) {
    // The folder's path becomes sys.argv[1] in the program, which joins each file name to it.
    const testing_support::HostToolResult result =
        testing_support::runPython(pil_targa_program, {testing_support::hostPath(folder.path())});
    // Success is judged by the exit code alone, so anything printed by a run that succeeded is
    // dropped.
    return result.exitCode == 0 ? std::string() : result.output;
}

}  // namespace tolvo_test
