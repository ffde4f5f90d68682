#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace swf {

class XMLStreamFactory;

// One attribute of a start tag. A list of them ends with a pair whose name is null.
struct XMLAttribute {
    const char* name;
    const char* value;
};

// Writes one XML document of a package. Texts are UTF-8; the document is stored in the package
// when the stream is closed.
class XMLStream {
public:
    virtual ~XMLStream() = default;
    // Character data, escaped.
    virtual void Text(const char* data, size_t length) = 0;
    virtual void EndDocument() {}
    virtual void EndElement(const char* name) = 0;
    virtual void ProcessingInstruction(const char* target, const char* data) = 0;
    virtual void StartDocument() {}
    // `attributes` ends with a pair whose name is null; null stands for none.
    virtual void StartElement(const char* name, const XMLAttribute* attributes) = 0;
    virtual void Comment(const char* text) = 0;
    // Stores the document in the package; raises what the package raised. Closing twice stores once.
    virtual void Close() = 0;
    virtual XMLStreamFactory& GetFactory() = 0;
};

// Makes the document streams of one package and writes its other files.
class XMLStreamFactory {
public:
    virtual ~XMLStreamFactory() = default;
    // A new, empty document for the entry at the package path.
    virtual std::unique_ptr<XMLStream> CreateStream(const std::string& name) = 0;
    // Stores the bytes as the entry at the package path, with the package's default compression.
    virtual void WriteFile(const std::string& path, const uint8_t* data, size_t size) = 0;
    // The main document's name.
    virtual const std::string& GetName() const = 0;
};

}  // namespace swf
