#include "canvas_theme/KeyframeThemeParser.h"

#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>

namespace zelui::ui {
namespace {

using zelcore::xml::AttributeMap;

const std::wstring kThemeElement = L"Theme";
const std::wstring kKeyFrameElement = L"KeyFrame";
const std::wstring kName = L"name";
const std::wstring kPosition = L"t";
const std::wstring kValue = L"v";
const std::wstring kHue = L"h";
const std::wstring kSaturation = L"s";
const std::wstring kAlpha = L"a";
const std::wstring kHold = L"hold";
const std::wstring kTrue = L"true";

const std::wstring* find(const AttributeMap& attributes, const std::wstring& name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

// Numbers read as a stream extracts them: leading blanks skipped, whatever follows
// the number ignored. The classic locale keeps the decimal point a point whatever
// the process's locale says.
template <typename Number>
bool extract(const std::wstring& text, Number& number) {
    std::wistringstream stream(text);
    stream.imbue(std::locale::classic());
    return static_cast<bool>(stream >> number);
}

// A field keeps its value when the attribute is missing or does not begin with a
// number; the stream would have zeroed it.
void readFloat(const AttributeMap& attributes, const std::wstring& name, float& field) {
    const std::wstring* text = find(attributes, name);
    float number = 0;
    if (text && extract(*text, number)) field = number;
}

// A name beyond 2^32 - 1, or with a minus sign, names no colour; the stream would
// have wrapped a negative one round to a large id.
bool readColorID(const std::wstring& text, ColorID& id) {
    unsigned long long number = 0;
    if (!extract(text, number) || number > std::numeric_limits<ColorID>::max()) return false;
    if (text.find(L'-') < text.find_first_of(L"0123456789")) return false;
    id = static_cast<ColorID>(number);
    return true;
}

}  // namespace

void KeyframeThemeParser::StartElement(const std::wstring& name, const AttributeMap& attributes) {
    if (name == kKeyFrameElement) return startKeyFrame(attributes);
    if (name != kThemeElement) return;
    inTheme_ = true;
    readFloat(attributes, kPosition, themePosition_);
}

void KeyframeThemeParser::EndElement(const std::wstring& name) {
    if (name != kThemeElement) return;
    themePosition_ = 0;
    inTheme_ = false;
}

void KeyframeThemeParser::EndDocument() { editor_.LoadColors(editor_.GetBrightness()); }

void KeyframeThemeParser::startKeyFrame(const AttributeMap& attributes) {
    ColorKeyframe keyframe;
    float position = themePosition_;
    const std::wstring* name = find(attributes, kName);
    ColorID id = 0;
    if (!name || !readColorID(*name, id)) return;
    // The first mention of an id in this text replaces its track, even when the
    // keyframe itself turns out to lack what it needs.
    if (idsSeen_.insert(id).second) editor_.ClearTrack(id);
    if (!inTheme_) {
        if (!find(attributes, kPosition)) return;
        readFloat(attributes, kPosition, position);
    }
    if (!find(attributes, kValue)) return;
    readFloat(attributes, kValue, keyframe.v);
    readFloat(attributes, kHue, keyframe.h);
    readFloat(attributes, kSaturation, keyframe.s);
    readFloat(attributes, kAlpha, keyframe.a);
    const std::wstring* hold = find(attributes, kHold);
    keyframe.hold = hold && *hold == kTrue;
    editor_.SetKeyframe(id, position, keyframe);
}

}  // namespace zelui::ui
