/*
 * Gives the elements of the fake document their fixed answers, mostly by making a new framework
 * value on each getter call. The kind of value often has nothing to do with the getter's name: a
 * margin may answer a character and a page width a list of references. The publication receives
 * its facts, identifiers and picture path when it is built, prepares its stream then, and draws on
 * them when its getters are called. One getter depends on how often it was called before, so extra
 * calls change what is seen.
 */
#include "FakeElements.h"

#include "marvosa/ValueUtil.h"

#include <stdexcept>

namespace fake {
namespace {

constexpr int32_t kRoman = 0;
constexpr int32_t kJapanese = 32;

// Breaks a line after a carriage return and every 64 bytes, escapes quotes, backslashes and
// bytes outside printable ASCII: all that the dump does to stream bytes.
std::string builtInStreamBytes() {
    // These 42 bytes hold two line ends, quotes, a backslash and a tab. With the 80 bytes added
    // below, the stream is 122 bytes long.
    std::string bytes = "Fake stream\r\nline \"two\" \\ and a tab\there\r\n";
    // Appends 0x00 to 0x4F. The last carriage return is 0x0D, and 66 bytes follow it (0x0E to
    // 0x4F), so the stretch is long enough to need the break at 64 bytes as well. A smaller limit
    // could lose that case.
    for (int byte = 0; byte < 0x50; ++byte) bytes += static_cast<char>(byte);
    return bytes;
}

ValueString* text(const char* bytes, int32_t script) {
    return ValueUtil::CreateValueString(CMVString(bytes, script));
}

}  // namespace

Publication::Publication(ImportFacts facts, References references, const std::string& picture)
    : Element(kElementType), facts_(std::move(facts)), references_(references) {
    // Exactly one source is set up: with a picture, bytes_ stays null and the stream reads the
    // file.
    if (!picture.empty()) {
        stream_.reset(MVStreamUtilRef::CreateFileStreamRead(MVSysFileRef(picture.c_str()), 0x504E4766, 0));
        return;
    }
    // The stream reads from this object through a plain pointer, so bytes_ must outlive stream_.
    // Members are destroyed in reverse order of declaration, which is why the header declares
    // bytes_ first.
    bytes_ = std::make_unique<MVMemXferBytes>();
    const std::string bytes = builtInStreamBytes();
    // The length is passed explicitly because the text contains a zero byte, where a C string
    // would end.
    bytes_->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream_.reset(MVStreamUtilRef::CreateMemoryStreamRead(bytes_.get()));
    // Not at the start: the framework reads a stream value from offset 0 all the same.
    stream_->Seek(5, MVSeekFromStart);
}

Publication::~Publication() = default;

Value* Publication::GetAuthorName() { return text(facts_.input.c_str(), kRoman); }
Value* Publication::GetBottomMargin() { return ValueUtil::CreateValueLength(10, 120); }
Value* Publication::GetCreationDateTime() { return ValueUtil::CreateValueDateTime(1998, 7, 14, 10, 22, 8); }
Value* Publication::GetDefaultTabWidth() { return ValueUtil::CreateValueLength(7, 36.25); }
Value* Publication::GetFileKind() { return ValueUtil::CreateValueFileKindEnum(2); }
Value* Publication::GetPublicationValue6() { return nullptr; }
Value* Publication::GetPublicationValue8() { return ValueUtil::CreateValueBool16(1); }
Value* Publication::GetIsFacingPage() { return ValueUtil::CreateValueInteger16(-2); }
Value* Publication::GetIsFirstPageRight() { return ValueUtil::CreateValueInteger32(831); }
// Above 2147483647, the largest signed 32-bit value; read as signed it would come out as
// -294967296.
Value* Publication::GetPublicationValue11() { return ValueUtil::CreateValueUInteger32(4000000000u); }
// 0.1 has no exact binary form, so the dump's rounding of real numbers shows here.
Value* Publication::GetLastPrintedDateTime() { return ValueUtil::CreateValueReal(0.1); }
// Percent is made from two whole numbers here and from one real number in GetLeftGutter, which
// covers both ways of creating it.
Value* Publication::GetLastSavedDateTime() { return ValueUtil::CreateValuePercent(978, 1000); }
Value* Publication::GetLeftGutter() { return ValueUtil::CreateValuePercent(0.5); }
Value* Publication::GetLeftMargin() { return ValueUtil::CreateValueChar('A'); }
Value* Publication::GetPagesPerSpread() { return ValueUtil::CreateValueKinsokuShoriEnum(2); }
Value* Publication::GetPublicationValue17() {
    return ValueUtil::CreateValueFileSpec(-1, -1, CMVString("C:\\pics\\a.tif", kJapanese));
}
Value* Publication::GetPublicationValue18() { return ValueUtil::CreateValueRectangle(10, 0, 0, 720.5, 1440); }
Value* Publication::GetPageHeight() { return ValueUtil::CreateValuePoint(10, 5, 7); }
Value* Publication::GetPageKind() { return ValueUtil::CreateValueAngle(1, -45); }

// The first two identifiers belong to elements of the document; the third belongs to one that was
// destroyed before the publication was built.
Value* Publication::GetPageWidth() {
    ValueIdRefList* list = ValueUtil::CreateValueIdRefList();
    list->Add(references_.color, EL::Color);
    list->Add(references_.font, 44);
    list->Add(references_.gone, EL::ColorList);
    return list;
}

// A plain string, one with quotes, a backslash and a byte beyond ASCII, and one made without any
// bytes.
Value* Publication::GetPublicationValue22() {
    ValueStringList* list = ValueUtil::CreateValueStringList();
    list->Add(CMVString("a", kRoman));
    list->Add(CMVString("b \"q\" \\ \xE9", kJapanese));
    list->Add(CMVString());
    return list;
}

// The higher range is added first, so the list is not in ascending order.
Value* Publication::GetPublicationValue23() {
    ValueRangeList* list = ValueUtil::CreateValueRangeList();
    list->Add(0x8140, 0x81FF);
    list->Add(0x20, 0x7E);
    return list;
}

Value* Publication::GetRightMargin() {
    // Create answers a general value, so the cast is right only as long as the type asked for is
    // kValueVertexList.
    auto* vertices = static_cast<ValueVertexList*>(ValueUtil::Create(kValueVertexList));
    vertices->Add({0, 0}, 7);
    vertices->Add({612, 0.5}, 7);
    vertices->Add({-1.25, 1e21}, 10);
    return vertices;
}

// stream_ keeps ownership and the value gets a plain pointer, so the publication must live as long
// as the value's stream is in use.
Value* Publication::GetIsReversedSides() { return ValueUtil::CreateValueStream(stream_.get()); }
Value* Publication::GetStartPageNum() { return ValueUtil::CreateValueMVID(references_.font, EL::Font); }
Value* Publication::GetPublicationValue27() {
    return ValueUtil::CreateValueMVID(references_.gone, EL::Color);
}
// Unlike the gone identifier, this one belongs to an element that still exists but that the reader
// never answers.
Value* Publication::GetPublicationValue28() {
    return ValueUtil::CreateValueMVID(references_.outside, EL::ColumnPosition);
}
Value* Publication::GetTopGutter() { return ValueUtil::CreateValueMVID(0xFFFFFFFF, EL::Font); }
Value* Publication::GetTopMargin() { return ValueUtil::CreateValueMVID(0, EL::MasterPage); }
// GetterError does not derive from std::exception, so a handler for that class alone would miss
// it; GetAccentForAllCaps throws the standard kind.
Value* Publication::GetVerticalAlignment() { throw GetterError(31); }
Value* Publication::GetTypographersQuotes() {
    // The old count is tested before it grows: the first call answers 0, every later one 1.
    return ValueUtil::CreateValueBool16(quotesAsked_++ > 0 ? 1 : 0);
}
Value* Publication::GetIsFauxFonts() { return ValueUtil::Create(3); }
Value* Publication::GetPublicationValue34() { return text(facts_.read.c_str(), kRoman); }

Value* GeneralPreferences::GetAccentForAllCaps() { throw std::runtime_error("no accent here"); }
Value* GeneralPreferences::GetAccurateBlends() { return nullptr; }
Value* GeneralPreferences::GetPreference3() { return ValueUtil::CreateValueInteger32(0); }

Color::Color(const char* name, uint32_t baseColor, bool tintThrows)
    : Element(kElementType), name_(name), baseColor_(baseColor), tintThrows_(tintThrows) {}

// 0 stands for no base colour and gives no value, not a reference to identifier 0.
Value* Color::GetBaseColor() {
    return baseColor_ ? ValueUtil::CreateValueMVID(baseColor_, EL::Color) : nullptr;
}
Value* Color::GetName() {
    return ValueUtil::CreateValueString(name_ ? CMVString(name_, kJapanese) : CMVString());
}
Value* Color::GetTint() {
    // The code differs from the publication's 31, so the two throwing getters can be told apart.
    if (tintThrows_) throw GetterError(23);
    return ValueUtil::CreateValuePercent(1000, 1000);
}

Value* Font::GetName() { return text("Nowhere Sans", kJapanese); }
Value* Font::GetWritingScript() { return ValueUtil::CreateValueWritingScriptEnum(0); }

Value* ColumnPosition::GetStartPosition() { return ValueUtil::CreateValueLength(10, 0); }

}  // namespace fake
