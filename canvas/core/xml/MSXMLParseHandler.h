#pragma once

#include "MsxmlIdentifiers.h"
#include "canvas_core/xml/AbstractDocParser.h"

#include <exception>

namespace zelcore::xml {

// A document parser over the MSXML 6 SAX reader that is itself the reader's content
// handler. COM does not count it: it lives as long as its owner.
class MSXMLParseHandler : public AbstractDocParser, public ISAXContentHandler {
public:
    explicit MSXMLParseHandler(std::unique_ptr<AbstractParseHandler> handler)
        : AbstractDocParser(std::move(handler)) {}

    int ParseFile(const std::wstring& path) override;
    int ParseMemory(const std::string& document) override;

    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override;
    ULONG WINAPI AddRef() override { return 1; }
    ULONG WINAPI Release() override { return 1; }

    HRESULT WINAPI putDocumentLocator(ISAXLocator*) override { return S_OK; }
    HRESULT WINAPI startDocument() override;
    HRESULT WINAPI endDocument() override;
    HRESULT WINAPI startPrefixMapping(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI endPrefixMapping(const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI startElement(const wchar_t* namespaceUri, int namespaceUriLength, const wchar_t* localName,
                                int localNameLength, const wchar_t* qualifiedName, int qualifiedNameLength,
                                ISAXAttributes* attributes) override;
    HRESULT WINAPI endElement(const wchar_t* namespaceUri, int namespaceUriLength, const wchar_t* localName,
                              int localNameLength, const wchar_t* qualifiedName,
                              int qualifiedNameLength) override;
    HRESULT WINAPI characters(const wchar_t* text, int length) override;
    HRESULT WINAPI ignorableWhitespace(const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI processingInstruction(const wchar_t*, int, const wchar_t*, int) override { return S_OK; }
    HRESULT WINAPI skippedEntity(const wchar_t*, int) override { return S_OK; }

private:
    template <typename Action>
    HRESULT guarded(Action&& action);
    // Gives the reader to `parse`, then rethrows what the handler threw meanwhile.
    template <typename Parse>
    int runReader(bool refuseExternalEntities, Parse&& parse);

    // What the handler threw: it must not unwind through the reader, so it waits
    // here until the reader has returned.
    std::exception_ptr handlerFailure_;
};

}  // namespace zelcore::xml
