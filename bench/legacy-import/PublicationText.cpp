#include "PublicationText.h"

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kObjectsPerPage = 20;
constexpr int kStoryLength = 2000;
constexpr int kRunLength = 100;

std::string hexOf(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// A drawing object's start: every object is on the skeleton's layer, and names
// no other object of its table (0 would be a RID the table does not hold).
std::string drawingObject(int rid, int kind) {
    return "record named rid=" + hexOf(rid) + "\nset layer 1\nu32 220 0xFFFFFFFF\nset kind " +
           std::to_string(kind) + "\n";
}

std::string rectangle(int left, int top) {
    return "set left " + std::to_string(left) + "\nset top " + std::to_string(top) + "\nset right " +
           std::to_string(left + 400) + "\nset bottom " + std::to_string(top + 300) + "\n";
}

// The publication has facing pages from page 1: page 1 stands alone, then each
// even page faces the page after it. The objects of a spread are one table,
// named by the page record the spread is read from, its right page's; its
// left page's record names the same table.
int spreadOf(int p, int pages) { return p % 2 == 0 && p < pages ? p + 1 : p; }

// Page p's objects; its story and text block share the RID 0x1000 + p, its
// objects follow from 0x100000 + 32 p. A left page's objects lie left of the
// spine. The picture shows the publication's one linked picture, with a
// preview of its own, as the legacy application keeps one for each picture.
std::string objects(int p, int pages) {
    const int x = spreadOf(p, pages) != p ? -12240 : 0;
    const int story = 0x1000 + p;
    std::string text = drawingObject(0x100000 + 32 * p, 1) + rectangle(x + 1000, 1000) + "set story " +
                       hexOf(story) + "\nset textBlock " + hexOf(story) + "\n";
    for (int o = 1; o < kObjectsPerPage - 1; ++o)
        text += drawingObject(0x100000 + 32 * p + o, 4) +
                rectangle(x + 1000 + 450 * (o % 10), 4000 + 350 * (o / 10));
    text += drawingObject(0x100000 + 32 * p + kObjectsPerPage - 1, 7) + rectangle(x + 6000, 1000) +
            "set link 1\nset picture.visible.right 40\nset picture.visible.bottom 30\n"
            "set picture.full.right 40\nset picture.full.bottom 30\nset picture.preview preview" +
            std::to_string(p) + "\n";
    return text;
}

// Page p's story: its text, runs and text block.
std::string story(int p) {
    const std::string n = std::to_string(p);
    const int story = 0x1000 + p;
    std::string text = "table 27 label=holes" + n + "\nrecord named rid=" + hexOf(story) +
                       "\nset textBlock " + hexOf(story) + "\ntable 13 label=text" + n + "\nbytes \"" +
                       std::string(kStoryLength - 1, static_cast<char>('a' + p % 26)) + "\\x0D\"\n";
    text += "table 28 label=characterRuns" + n + "\n";
    for (int r = 0; r < kStoryLength / kRunLength; ++r)
        text += "record named\nset length " + std::to_string(kRunLength) + "\nset size " +
                std::to_string(200 + 20 * (r % 4)) + "\n";
    text += "table 11 label=paragraphRuns" + n + "\nrecord named\nset length " +
            std::to_string(kStoryLength) + "\n";
    return text;
}

}  // namespace

std::string publicationText(int pages) {
    if (pages < 1 || pages > kMostPages)
        throw std::invalid_argument("a publication holds 1 to " + std::to_string(kMostPages) +
                                    " pages, not " + std::to_string(pages));
    std::string text =
        "layout 7J\npublication\nset firstPageNumber 1\nset stories storyList\nset regularPages pages\n"
        "set table10 links\n";
    text +=
        "table 16 label=links\nrecord named rid=1\nset fileType \"PNG\"\nset path \"C:\\\\art\\\\ramp.png\"\n"
        "set dataTable png\ntable 14 label=png\nbytes-picture png 40 30\n";
    text += "table 5 label=pages\n";
    for (int p = 1; p <= pages; ++p)
        text += "record named rid=" + std::to_string(p) + "\nset drawingObjects objects" +
                std::to_string(spreadOf(p, pages)) + "\n";
    text += "table 26 label=storyList\n";
    // A story's link field names no link (a RID of 0 would be one the link table lacks).
    for (int p = 1; p <= pages; ++p) {
        const std::string n = std::to_string(p);
        text += "record named rid=" + hexOf(0x1000 + p) + "\nset holes holes" + n + "\nset text text" + n +
                "\nset characterRuns characterRuns" + n + "\nset paragraphRuns paragraphRuns" + n +
                "\nu32 26 0xFFFFFFFF\n";
    }
    for (int p = 1; p <= pages; ++p) {
        if (spreadOf(p, pages) != p) continue;
        text += "table 25 label=objects" + std::to_string(p) + "\n";
        if (p > 1 && spreadOf(p - 1, pages) == p) text += objects(p - 1, pages);
        text += objects(p, pages);
    }
    for (int p = 1; p <= pages; ++p) text += story(p);
    for (int p = 1; p <= pages; ++p)
        text += "table 14 label=preview" + std::to_string(p) + "\nbytes-picture png 40 30\n";
    return text;
}
