#pragma once

#include "swf/XMLStream.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace swf {

class WriteXMLFactory;

// An XML document written into memory: 4 spaces of indentation a level, an element without
// content on one line, and the text stored as the factory's package entry when closed. A stream
// deleted unclosed stores itself too, and an error it meets then is kept by its factory, whose
// Finish raises it; one deleted unclosed while an exception unwinds is not stored, and its factory's
// Finish fails.
class WriteXML : public XMLStream {
public:
    WriteXML(WriteXMLFactory& factory, std::string entryName);
    ~WriteXML() override;
    WriteXML(const WriteXML&) = delete;
    WriteXML& operator=(const WriteXML&) = delete;

    void Text(const char* data, size_t length) override;
    void EndElement(const char* name) override;
    void ProcessingInstruction(const char* target, const char* data) override;
    void StartElement(const char* name, const XMLAttribute* attributes) override;
    void Comment(const char* text) override;
    void Close() override;
    XMLStreamFactory& GetFactory() override;

    const std::string& document() const { return document_; }
    const std::string& entryName() const { return entryName_; }

    int32_t depth = 0;
    bool lastWasStart = false;
    bool compact = false;  // no line breaks and no indentation; nothing sets it

private:
    void indent();
    void lineBreak();

    WriteXMLFactory& factory_;
    std::string entryName_;
    std::string document_;
    bool closed_ = false;
    int uncaughtAtStart_;
};

// Texts as XML carries them. Both escape the five markup characters and turn what XML cannot
// carry (bytes that are not UTF-8, code 0 and the other characters XML does not allow) into "?";
// an attribute value keeps its tabs and line breaks as character references.
void AppendEscapedText(std::string& out, std::string_view text);
void AppendEscapedAttribute(std::string& out, std::string_view value);

}  // namespace swf
