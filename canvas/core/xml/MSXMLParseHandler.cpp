/*
 * Runs the MSXML SAX reader over a file or a string and forwards its events to the owned parse
 * handler. Both entry points go through runReader, which makes a new reader for the parse,
 * registers this object as its content handler and releases it afterwards. An exception from the
 * handler is stored in handlerFailure_ while the reader unwinds by error code, then thrown again
 * to the caller. Other failures come back as kParseFailed.
 */
#include "MSXMLParseHandler.h"

#include <cstring>
#include <utility>

namespace zelcore::xml {
namespace {

constexpr const wchar_t kExternalGeneralEntities[] = L"http://xml.org/sax/features/external-general-entities";
constexpr const wchar_t kExternalParameterEntities[] =
    L"http://xml.org/sax/features/external-parameter-entities";

// The caller owns the returned reference. COM must already be initialized on the calling thread,
// otherwise creation fails and the result is null.
ISAXXMLReader* createReader() {
    ISAXXMLReader* reader = nullptr;
    const HRESULT result = CoCreateInstance(kSaxXmlReader60, nullptr, CLSCTX_ALL, kISAXXMLReader,
                                            reinterpret_cast<void**>(&reader));
    if (FAILED(result)) return nullptr;
    return reader;
}

// The stream frees its copy when released.
IStream* memoryStream(const std::string& bytes) {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) return nullptr;
    // An empty document has no bytes to lock or copy, and still gets a stream.
    if (!bytes.empty()) {
        void* data = GlobalLock(memory);
        std::memcpy(data, bytes.data(), bytes.size());
        GlobalUnlock(memory);
    }
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        // The stream takes over the memory only when its creation succeeds, so on failure it is
        // freed here.
        GlobalFree(memory);
        return nullptr;
    }
    return stream;
}

// Keys are local names without prefix, so with a:x='1' followed by b:x='2' the map ends up with x
// as 2. An attribute that cannot be read is left out and the rest are kept.
AttributeMap readAttributes(ISAXAttributes* attributes) {
    AttributeMap map;
    int count = 0;
    if (!attributes || FAILED(attributes->getLength(&count))) return map;
    for (int i = 0; i < count; ++i) {
        const wchar_t* name = nullptr;
        const wchar_t* value = nullptr;
        int nameLength = 0;
        int valueLength = 0;
        if (FAILED(attributes->getLocalName(i, &name, &nameLength)) ||
            FAILED(attributes->getValue(i, &value, &valueLength))) {
            continue;
        }
        // The reader passes pointers with lengths and promises no terminating null, so the length
        // decides where the text ends.
        map[std::wstring(name, nameLength)] = std::wstring(value, valueLength);
    }
    return map;
}

}  // namespace

// Every forwarded event goes through here. The error code makes the reader stop parsing, and the
// stored exception tells runReader why.
template <typename Action>
HRESULT MSXMLParseHandler::guarded(Action&& action) {
    try {
        action();
        return S_OK;
    } catch (...) {
        handlerFailure_ = std::current_exception();
        return E_ABORT;
    }
}

template <typename Parse>
int MSXMLParseHandler::runReader(bool refuseExternalEntities, Parse&& parse) {
    ISAXXMLReader* reader = createReader();
    if (!reader) return kParseFailed;
    // The standard safe form: a document names no outside file or address to read.
    // Entities declared inside the document still expand.
    if (refuseExternalEntities) {
        reader->putFeature(kExternalGeneralEntities, VARIANT_FALSE);
        reader->putFeature(kExternalParameterEntities, VARIANT_FALSE);
    }
    // Clears what an earlier parse may have left, so that this parse reports its own failure.
    handlerFailure_ = nullptr;
    HRESULT result = reader->putContentHandler(this);
    if (SUCCEEDED(result)) result = parse(reader);
    // Detaches this object before the reader is released, whether or not the parse succeeded.
    reader->putContentHandler(nullptr);
    reader->Release();
    // Comes after the release, so throwing leaks no reader. The exchange empties the member first,
    // and a handler's exception takes precedence over the reader's result.
    if (handlerFailure_) std::rethrow_exception(std::exchange(handlerFailure_, nullptr));
    return SUCCEEDED(result) ? kParseSucceeded : kParseFailed;
}

int MSXMLParseHandler::ParseFile(const std::wstring& path) {
    return runReader(true, [&](ISAXXMLReader* reader) { return reader->parseURL(path.c_str()); });
}

int MSXMLParseHandler::ParseMemory(const std::string& document) {
    return runReader(false, [&](ISAXXMLReader* reader) {
        // A stream over a copy of the bytes rather than a byte array: Wine's reader
        // takes one byte less than an array holds.
        IStream* stream = memoryStream(document);
        if (!stream) return E_OUTOFMEMORY;
        VARIANT input;
        VariantInit(&input);
        input.vt = VT_UNKNOWN;
        // The variant borrows the stream without adding a reference and is never cleared, so the
        // single Release below gives up the one reference held here.
        input.punkVal = stream;
        const HRESULT result = reader->parse(input);
        stream->Release();
        return result;
    });
}

HRESULT WINAPI MSXMLParseHandler::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // No reference is added for the returned pointer, because AddRef and Release do not count and
    // the owner decides the lifetime.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kISAXContentHandler)) {
        *object = static_cast<ISAXContentHandler*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT WINAPI MSXMLParseHandler::startDocument() {
    return guarded([&] { handler().StartDocument(); });
}

HRESULT WINAPI MSXMLParseHandler::endDocument() {
    return guarded([&] { handler().EndDocument(); });
}

HRESULT WINAPI MSXMLParseHandler::startElement(const wchar_t*, int, const wchar_t* localName,
                                               int localNameLength, const wchar_t*, int,
                                               ISAXAttributes* attributes) {
    return guarded([&] {
        // Name and attributes are copied into owned strings, since the reader's buffers are valid
        // only during the callback.
        handler().StartElement(std::wstring(localName, localNameLength), readAttributes(attributes));
    });
}

HRESULT WINAPI MSXMLParseHandler::endElement(const wchar_t*, int, const wchar_t* localName,
                                             int localNameLength, const wchar_t*, int) {
    return guarded([&] { handler().EndElement(std::wstring(localName, localNameLength)); });
}

HRESULT WINAPI MSXMLParseHandler::characters(const wchar_t* text, int length) {
    // A SAX reader may deliver one run of text in several calls, so the handler has to join the
    // pieces itself.
    return guarded([&] { handler().Characters(std::wstring(text, length)); });
}

}  // namespace zelcore::xml
