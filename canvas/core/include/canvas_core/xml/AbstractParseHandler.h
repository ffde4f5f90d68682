#pragma once

#include <map>
#include <string>

namespace zelcore::xml {

using AttributeMap = std::map<std::wstring, std::wstring>;

// What a document parser tells as it reads. Names are local names: namespace URIs
// and prefixes are dropped, and of two attributes with one local name the later
// wins. A run of text may arrive in several Characters calls.
class AbstractParseHandler {
public:
    virtual ~AbstractParseHandler() = default;
    virtual void StartDocument() {}
    virtual void StartElement(const std::wstring& name, const AttributeMap& attributes) {}
    virtual void EndElement(const std::wstring& name) {}
    virtual void Characters(const std::wstring& text) {}
    virtual void EndDocument() {}
};

}  // namespace zelcore::xml
