#pragma once

#include "swf/TagMatrix.h"
#include "swf/XMLStream.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace swf::yrf {

// The attributes of one start tag, in the order they are added.
class Attributes {
public:
    Attributes& add(const char* name, std::string value);
    bool empty() const { return values_.empty(); }
    // The list as XMLStream takes it, valid until the next add.
    const XMLAttribute* list();

private:
    std::vector<std::pair<const char*, std::string>> values_;
    std::vector<XMLAttribute> list_;
};

void StartElement(XMLStream& stream, const char* name, Attributes attributes = {});
// A start tag followed at once by its end tag.
void EmptyElement(XMLStream& stream, const char* name, Attributes attributes = {});
// Ends the elements in the order given.
void EndElements(XMLStream& stream, std::initializer_list<const char*> names);

std::string NumberText(double value);  // "%g"
std::string UnsignedText(uint32_t value);
// "#RRGGBB" of components from 0 to 1, each component x 255 truncated and kept to its low 8 bits.
std::string ColourText(float red, float green, float blue);
std::string ColourText(uint8_t red, uint8_t green, uint8_t blue);

// "matrix" > "Matrix" with a and d (unless 1) when the matrix has its scale part, b and c
// (unless 0) when it has its rotation part, tx and ty in drawing units unless 0; ty always when
// asked. Nothing when no attribute is left. The translation of `m` is in twips.
void WriteMatrix(XMLStream& stream, const TagMatrix::Matrix3& m, bool scalePart, bool rotationPart,
                 bool alwaysTy);

// Library item names and their files.
std::string BitmapName(uint16_t id);
std::string SymbolName(uint16_t id);
std::string SymbolPath(uint16_t id);

}  // namespace swf::yrf
