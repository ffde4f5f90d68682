/*
 * Checks what picture elements and their link elements answer, from records built byte by byte.
 * The first tests build a TS65Picture or a link element directly from a record; those that need
 * table data open a document first, since the element holds just TIDs and finds the bytes through
 * the open document. The last two place objects in a whole document, walk it and check which
 * children and rows come out. Values are compared as the text that answer makes of them.
 */
#include "DrawingTesting.h"
#include "PictureTesting.h"

#include "RecordFields.h"
#include "kttables/KTTable.h"
#include "kttables/KTTableBuilder.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/PlaceData.h"
#include "tsmodule/TS65LinkInformation.h"
#include "tsmodule/TS65Picture.h"
#include "tsmodule/TS65Stroke.h"
#include "marvosa/ValueUtil.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "tsfixture/TableStreamWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

using picture_testing::Bytes;
using picture_testing::PictureDocument;
using structure_testing::answer;

namespace {

// A picture record's crop fields, with defaults that keep the scale at 1 for the crop used most:
// 100 by 200 visible pixels at 72 dpi are 2000 by 4000 units of 1/1440 inch, the size of the box.
struct Crop {
    // Left, top, right and bottom of the part shown; the whole image follows in the same order and
    // pixels.
    int16_t visible[4];
    int16_t full[4];
    uint16_t resolution = 72;
    uint8_t kind = 7;
    // Bit 0x08 makes the resolution count in tenths: 720 with it gives the same bounds as 72
    // without.
    uint8_t flags = 0;
    int16_t boxWidth = 2000, boxHeight = 4000;
};

// OwnedBytes takes over a block from allocateOrThrow, so the bytes are copied into one and the
// caller's vector stays usable.
tsmodule::OwnedBytes owned(const Bytes& bytes) {
    tsmodule::OwnedBytes copy(static_cast<uint8_t*>(tsmodule::allocateOrThrow(bytes.size(), "test")));
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return copy;
}

Bytes pictureRecord(uint8_t kind) {
    Bytes record(drawing_object::kSize, 0);
    record[0] = kind;
    return record;
}

std::unique_ptr<TS65Picture> pictureOf(const Bytes& record, const PictureLink& link = {}) {
    return std::make_unique<TS65Picture>(
        std::make_unique<DrawingGeometry>(owned(record), tsmodule::OwnedBytes(), DrawingGeometry::Placement{}), link);
}

std::unique_ptr<TS65Picture> croppedPicture(const Crop& crop) {
    Bytes record = pictureRecord(crop.kind);
    record[drawing_object::kFlags] = crop.flags;
    for (int i = 0; i < 4; ++i) {
        record_fields::setS16(record.data(), 32 + 2 * i, crop.visible[i]);
        record_fields::setS16(record.data(), 40 + 2 * i, crop.full[i]);
    }
    record_fields::setU16(record.data(), 64, crop.resolution);
    record_fields::setU16(record.data(), 66, crop.resolution);
    // The record is zeroed, so left and top stay 0 and right and bottom are the box's width and
    // height.
    record_fields::setS16(record.data(), drawing_object::kRight, crop.boxWidth);
    record_fields::setS16(record.data(), drawing_object::kBottom, crop.boxHeight);
    return pictureOf(record);
}

}  // namespace

// Bounds tell how far the whole image reaches past the box on each side. At 72 dpi a pixel is 1440
// / 72 = 20 units, so a left crop of 10 gives -200 and a top crop of 20 gives -400, while right
// and bottom are (200 - 110) * 20 = 1800 and (300 - 220) * 20 = 1600.
TEST(PictureCrop, BoundsAndOffsetsFollowTheVisiblePart) {
    // The box scales the crop: a width of 4000 over 2000 visible units doubles -200 and 1800 to
    // -400 and 3600, while y stays as it was. At resolution 0 a pixel is 1440 units. Kind 11
    // divides by the resolution to get points of 20 units, 10 / 10 * 20 = 20, and the box does not
    // scale it. With equal extents the offsets answer none rather than 0.
    const struct {
        const char* name;
        Crop crop;
        const char* bounds;
        const char* x;
        const char* y;
    } cases[] = {
        {"equal extents", {{0, 0, 100, 200}, {0, 0, 100, 200}}, "rect u10 (0, 0, 0, 0)", "none", "none"},
        {"cropped at 72 dpi",
         {{10, 20, 110, 220}, {0, 0, 200, 300}},
         "rect u10 (-200, -400, 1800, 1600)",
         "length u10 real 200",
         "length u10 real 400"},
        {"resolution in tenths",
         {{10, 20, 110, 220}, {0, 0, 200, 300}, 720, 7, 0x08},
         "rect u10 (-200, -400, 1800, 1600)",
         "length u10 real 200",
         "length u10 real 400"},
        {"resolution 0 counts as 1",
         {{1, 2, 3, 4}, {0, 0, 5, 5}, 0, 7, 0, 2880, 2880},
         "rect u10 (-1440, -2880, 2880, 1440)",
         "length u10 real 1440",
         "length u10 real 2880"},
        {"box twice the visible width",
         {{10, 20, 110, 220}, {0, 0, 200, 300}, 72, 7, 0, 4000, 4000},
         "rect u10 (-400, -400, 3600, 1600)",
         "length u10 real 400",
         "length u10 real 400"},
        {"a PDF page in points",
         {{10, 20, 110, 220}, {0, 0, 200, 300}, 10, 11},
         "rect u10 (-20, -40, 180, 160)",
         "length u10 real 20",
         "length u10 real 40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = croppedPicture(c.crop);
        EXPECT_EQ(answer(picture->GetContentBounds()), c.bounds);
        EXPECT_EQ(answer(picture->GetBounds()), c.bounds);
        EXPECT_EQ(answer(picture->GetCropOffsetX()), c.x);
        EXPECT_EQ(answer(picture->GetCropOffsetY()), c.y);
    }
}

TEST(PictureCrop, CropBytesAndImageExtent) {
    Bytes record = pictureRecord(7);
    // Bytes 40 and 46 start the first and last words of the whole image's extent, so -3 and 90
    // must come back in those places, sign included.
    record_fields::setS16(record.data(), 40, -3);
    record_fields::setS16(record.data(), 46, 90);
    EXPECT_EQ(answer(pictureOf(record)->GetHasCropBytes()), "bool16 0");
    // One nonzero crop value among the four is enough to answer 1; byte 58 holds the third.
    record[58] = 4;
    const auto picture = pictureOf(record);
    EXPECT_EQ(answer(picture->GetHasCropBytes()), "bool16 1");
    EXPECT_EQ(answer(picture->GetCropBytes()), "rect u8 (0, 0, 4, 0)");
    EXPECT_EQ(answer(picture->GetImageExtent()), "rect u8 (-3, 0, 0, 90)");
}

TEST(PictureType, ComesFromTheLinkFileType) {
    auto jpeg = [] {
        Bytes payload{0, 0, 2, 0, 'J', 'P', 'E', 'G'};
        return picture_testing::placeTable(picture_testing::placeBlock(payload, 8));
    };
    PictureDocument document({}, {jpeg()});
    document.open();
    // Kinds 15 and 8 settle the type with no place data. Kind 6 depends on it: 0 without a table,
    // 5 when the table's letters say JPEG.
    const struct {
        uint8_t kind;
        uint16_t placeData;
        const char* type;
    } cases[] = {
        {15, 0xFFFF, "enum picture-type 9"},  // format 8
        {8, 0xFFFF, "enum picture-type 4"},   // format 3
        {6, 0xFFFF, "enum picture-type 0"},
        {6, picture_testing::kFirstByteTable, "enum picture-type 5"},  // JPEG, format 4
    };
    for (const auto& c : cases) {
        PictureLink link;
        link.placeDataTid = c.placeData;
        EXPECT_EQ(answer(pictureOf(pictureRecord(c.kind), link)->GetPictureType()), c.type) << int{c.kind};
    }
}

// The reads are counted after the first answer; a second GetData must give the same text without
// one more ReadRange call, so the picture has to keep what it read.
TEST(PictureData, StreamsTheDataTableOnceAndKeepsIt) {
    Bytes data(300);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
    PictureDocument document({}, {data});
    document.open();
    PictureLink link;
    link.dataTid = picture_testing::kFirstByteTable;
    const auto picture = pictureOf(pictureRecord(7), link);
    const std::string first = answer(picture->GetData());
    EXPECT_EQ(first.rfind("stream 300 bytes", 0), 0u) << first;
    const auto reads = document.reader().calls()->of(recovery_testing::MemoryTSReader::Call::ReadRange);
    EXPECT_EQ(answer(picture->GetData()), first);
    EXPECT_EQ(document.reader().calls()->of(recovery_testing::MemoryTSReader::Call::ReadRange), reads);
    EXPECT_EQ(answer(pictureOf(pictureRecord(7))->GetData()), "none");
}

namespace {

// Four letters are copied without a terminator; for a shorter name such as "GIF" the fourth byte
// is the string's own zero, so three letters is the least that may be passed.
Bytes linkBytes(int16_t kind, const char* letters, uint32_t date) {
    Bytes link(kLinkRecordSize, 0);
    std::memcpy(link.data() + 8, letters, 4);
    std::strcpy(reinterpret_cast<char*>(link.data() + 16), "C:\\art\\photo.jpg");
    record_fields::setU32(link.data(), 292, date);
    // Three bits in all, matching options 1, 2 and 5, which answer 1; option 3 stays 0.
    link[304] = 0x10 | 0x40;
    link[305] = 0x01;
    record_fields::setS16(link.data(), 306, kind);
    record_fields::setS16(link.data(), 310, 75);
    return link;
}

}  // namespace

TEST(LinkInformation, AnswersFromItsLinkRecord) {
    // 2003-07-15 13:45:58: seconds are kept halved.
    const uint32_t date = (23u << 25) | (7u << 21) | (15u << 16) | (13u << 11) | (45u << 5) | 29u;
    TS65LinkInformation link(owned(pictureRecord(7)), owned(linkBytes(0, "JPEG", date)));
    // The packed year counts from 1980, so 23 is 2003, and 29 halved seconds are 58.
    EXPECT_EQ(answer(link.GetFileDate()), answer(ValueUtil::CreateValueDateTime(2003, 7, 15, 13, 45, 58)));
    EXPECT_EQ(answer(link.GetFileKind()), "enum picture-type 5");
    EXPECT_EQ(answer(link.GetLinkOption1()), "bool16 1");
    EXPECT_EQ(answer(link.GetLinkOption2()), "bool16 1");
    EXPECT_EQ(answer(link.GetLinkOption3()), "bool16 0");
    EXPECT_EQ(answer(link.GetLinkOption5()), "bool16 1");
    EXPECT_EQ(answer(link.GetLinkPercent()), "percent 75/100");
    const std::string spec = answer(link.GetFileSpec());
    EXPECT_NE(spec.find("photo.jpg"), std::string::npos) << spec;
    // A nonzero kind decides alone: the same GIF letters give 1, 3 and 9 under kinds 3, 5 and 6.
    // Kind 0 falls back on the letters, where "GIFf" is 6, JPG is 5 just like JPEG, and TIFF and
    // PICT are 0.
    const struct {
        int16_t kind;
        const char* letters;
        const char* type;
    } kinds[] = {{2, "XXXX", "enum picture-type 4"}, {3, "GIF", "enum picture-type 1"},
                 {5, "GIF", "enum picture-type 3"},  {6, "GIF", "enum picture-type 9"},
                 {0, "GIFf", "enum picture-type 6"}, {0, "TIFF", "enum picture-type 0"},
                 {0, "JPG", "enum picture-type 5"},  {0, "BMP", "enum picture-type 7"},
                 {0, "PICT", "enum picture-type 0"}};
    for (const auto& k : kinds) {
        TS65LinkInformation other(owned(pictureRecord(7)), owned(linkBytes(k.kind, k.letters, 0)));
        EXPECT_EQ(answer(other.GetFileKind()), k.type) << k.kind << k.letters;
    }
    TS65LinkInformation missing(owned(pictureRecord(7)), tsmodule::OwnedBytes());
    EXPECT_EQ(answer(missing.GetFileDate()), "none");
    EXPECT_EQ(answer(missing.GetLinkOption1()), "none");
}

// The frame number is time / scale seconds at 30 frames a second: 45 / 30 * 30 = 45 and 100 / 600
// * 30 = 5. A scale of 0 has no such quotient and answers none.
TEST(LinkOptions, FrameNumberAndPdfOptions) {
    auto movie = [](uint32_t time, uint32_t scale) {
        Bytes options(kQTLinkDataSize, 0);
        record_fields::setU32(options.data(), 18, time);
        record_fields::setU32(options.data(), 22, scale);
        return owned(options);
    };
    EXPECT_EQ(answer(TS65QTLinkOptions(movie(45, 30)).GetFrameNumber()), "int32 45");
    EXPECT_EQ(answer(TS65QTLinkOptions(movie(100, 600)).GetFrameNumber()), "int32 5");
    EXPECT_EQ(answer(TS65QTLinkOptions(movie(45, 0)).GetFrameNumber()), "none");
    EXPECT_EQ(answer(TS65QTLinkOptions(tsmodule::OwnedBytes()).GetFrameNumber()), "none");
    Bytes pdf(kPdfLinkDataSize, 0);
    record_fields::setS16(pdf.data(), 0, -7);
    // Bits 0 and 2 are set and bit 1 is clear, so options 1 and 3 answer 1 and option 2 answers 0.
    pdf[2] = 0x05;
    record_fields::setS16(pdf.data(), 8, 12);
    pdf[10] = 'a';
    TS65PdfLinkOptions options(owned(pdf));
    EXPECT_EQ(answer(options.GetPdfValue1()), "int16 -7");
    EXPECT_EQ(answer(options.GetPdfOption1()), "bool16 1");
    EXPECT_EQ(answer(options.GetPdfOption2()), "bool16 0");
    EXPECT_EQ(answer(options.GetPdfOption3()), "bool16 1");
    EXPECT_EQ(answer(options.GetPdfValue4()), "int16 12");
    EXPECT_EQ(answer(TS65PdfLinkOptions(tsmodule::OwnedBytes()).GetPdfChar1()), "none");
}

TEST(PlacedImages, CarryTheirLinkInformationAndOptions) {
    using namespace drawing_testing;
    // The two tables are appended behind those of tables.all(), so they must be pushed in this
    // order to get these TIDs.
    constexpr uint16_t kLinksTable = kInlines + 1, kPlaceTable = kInlines + 2;
    Bytes movieOptions(kQTLinkDataSize, 0);
    std::memcpy(movieOptions.data(), "QTF071395WIN", 13);
    record_fields::setU32(movieOptions.data(), 18, 45);
    record_fields::setU32(movieOptions.data(), 22, 30);
    auto linkOf = [&](uint32_t rid, uint8_t flags) {
        picture_testing::Link link;
        link.rid = rid;
        link.kind = 6;
        link.placeDataTid = kPlaceTable;
        Bytes record = picture_testing::linkRecord(link);
        record[304] = flags;
        return record;
    };
    auto linked = [](uint32_t rid) { return [rid](uint8_t* r) { record_fields::setU32(r, 52, rid); }; };
    Tables tables;
    tables.objects = {objectRecord(6, 80, linked(500)), objectRecord(7, 81, linked(501))};
    auto all = tables.all();
    all.push_back({linkOf(500, 0x10), linkOf(501, 0x00)});
    all.push_back(picture_testing::byteTable(
        picture_testing::placeTable(picture_testing::placeBlock(movieOptions, 12))));
    Bytes publication = drawing_testing::publicationRecord();
    // Word 10 of the publication names the links table; without it the objects' link RIDs at byte
    // 52 lead nowhere.
    record_fields::setU16(publication.data(), 10, kLinksTable);
    structure_testing::Document document(publication, all);
    document.open();
    const auto elements = walkObjects();
    ASSERT_EQ(elements.size(), 3u);
    // Element 0 is the list, so the objects start at 1; the picture is the last child of its
    // frame.
    const Element* movie = structure_testing::childrenOf(*elements[1]).back();
    const auto movieChildren = structure_testing::childrenOf(*movie);
    ASSERT_EQ(movieChildren.size(), 2u) << "link information, then the fill";
    ASSERT_EQ(movieChildren[0]->GetElementType(), TS65LinkInformation::kElementType);
    const auto options = structure_testing::childrenOf(*movieChildren[0]);
    ASSERT_EQ(options.size(), 1u);
    auto& movieOptionsElement = dynamic_cast<TS65QTLinkOptions&>(*options[0]);
    EXPECT_EQ(answer(movieOptionsElement.GetFrameNumber()), "int32 45");
    // Without the flag there is no link information.
    const Element* image = structure_testing::childrenOf(*elements[2]).back();
    EXPECT_EQ(structure_testing::childrenOf(*image).size(), 1u);
}

// Two objects of kind 2 link to files beside the document, one a table stream and one plain text.
// The first must become a frame holding a KTTable, whose row list and row follow in the walk; the
// second stays a frame with a picture.
TEST(PlacedGraphics, AnEmbeddedTableIsItsFrameWithTheTableAndItsRowsFollow) {
    using namespace drawing_testing;
    constexpr uint16_t kLinksTable = kInlines + 1;
    const testing_support::TempDir folder(L"placed-table");
    tsfixture::TableStreamWriter writer;
    // Two columns, one row and two cells; the columns are written before the row and its cells,
    // and the end comes last.
    writer.columnExtra(0);
    writer.column(1 << 16);
    writer.column(1 << 16);
    writer.row(1 << 16);
    writer.cell({1, 1, 0, 0, 0, {}});
    writer.cell({1, 2, 0, 0, 0, {}});
    writer.tableEnd();
    testing_support::writeFileBytes(folder.path() / L"sheet.tbl", writer.bytes());
    const auto plain = folder.path() / L"photo.jpg";
    testing_support::writeFileBytes(plain, "not a table at all");
    auto linkTo = [](uint32_t rid, const std::string& path) {
        picture_testing::Link link;
        link.rid = rid;
        Bytes record = picture_testing::linkRecord(link);
        record_fields::setU16(record.data(), 320, 0x1000);
        std::strcpy(reinterpret_cast<char*>(record.data() + 16), path.c_str());
        return record;
    };
    auto linked = [](uint32_t rid) { return [rid](uint8_t* r) { record_fields::setU32(r, 52, rid); }; };
    Tables tables;
    tables.objects = {objectRecord(2, 80, linked(500)), objectRecord(2, 81, linked(501))};
    auto all = tables.all();
    // The table is found beside the document, not at its path.
    all.push_back({linkTo(500, "Q:\\gone\\sheet.tbl"), linkTo(501, plain.string())});
    Bytes publication = drawing_testing::publicationRecord();
    record_fields::setU16(publication.data(), 10, kLinksTable);
    structure_testing::Document document(publication, all);
    // Nothing here writes placed.q65; its path supplies the folder in which sheet.tbl is looked
    // for.
    TS65Support& support = document.openAt((folder.path() / L"placed.q65").string());
    const auto elements = walkObjects();
    std::vector<uint32_t> types;
    // A null element counts as 0, so it shows up in the comparison instead of being dereferenced.
    for (const auto& element : elements) types.push_back(element ? element->GetElementType() : 0);
    // The list, the table's frame, its row list and one row, the picture's frame.
    constexpr uint32_t kRectangle = 127;
    const std::vector<uint32_t> expected{36, kRectangle, 151, 150, kRectangle};
    ASSERT_EQ(types, expected);
    const auto tableChildren = structure_testing::childrenOf(*elements[1]);
    ASSERT_EQ(tableChildren.size(), 2u) << "the frame's stroke, then the table";
    EXPECT_EQ(tableChildren[0]->GetElementType(), TS65Stroke::kElementType);
    auto* table = dynamic_cast<KTTable*>(tableChildren[1]);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(answer(table->GetNumberOfColumns()), "int32 2");
    EXPECT_EQ(elements[3]->GetChildCount(), 1u) << "the row's cell list";
    EXPECT_EQ(structure_testing::childrenOf(*elements[4]).back()->GetElementType(), TS65Picture::kElementType);
    EXPECT_NE(dynamic_cast<KTTableBuilder*>(support.GetTableObjectConverter()), nullptr);
    // The next document starts without it, and the file is given back.
    support.Reset();
    EXPECT_EQ(support.GetTableObjectConverter(), nullptr);
    // Windows normally refuses to remove a file that is still open, so success shows that the
    // handle was closed.
    EXPECT_TRUE(std::filesystem::remove(folder.path() / L"sheet.tbl"));
}
