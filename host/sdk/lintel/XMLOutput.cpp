/*
 * Writes XML as UTF-8 to a stream the caller supplies, and registers the classes that offer this
 * to plug-ins. CreateXMLOutStream makes a writer object and attaches the stream to it; after that,
 * elements, attributes and text pass through escaping into a byte buffer that goes to the stream
 * in larger pieces. A stack of open elements supplies the end tags and the indentation depth, and
 * a flag for the start of a line decides where breaks and spaces go. Closing the writer, or
 * destroying it, ends the open elements and sends the rest of the buffer.
 */
#include "XMLOutput.h"

#include "Host.h"
#include "HostImplementations.h"
#include "Utf8Text.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IXMLOutStream.h"
#include "lintel/InterfacePtr.h"

#include <string>
#include <vector>

namespace lintel {
namespace {

// The class and the first implementation share a number without a clash, as they are IDs of
// different types and go into different tables.
inline constexpr ClassID kXMLOutStreamBoss{0xFF0700};
inline constexpr ImplementationID kXMLOutStreamImpl{0xFF0700};
inline constexpr ImplementationID kXMLUnderlyingStreamImpl{0xFF0701};
inline constexpr ImplementationID kXMLUtilsImpl{0xFF0702};

// Bytes gathered before they go to the stream in one write.
constexpr std::size_t kFlushThreshold = 8192;
// U+FFFD, the Unicode replacement character, stands in for each unit that cannot be written.
constexpr wchar_t kReplacement = 0xFFFD;

// wchar_t holds a UTF-16 unit on Windows, so a character above U+FFFF arrives as a high surrogate
// followed by a low one.
bool isHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// What XML 1.0 has no way to carry, not even as a character reference.
bool isForbidden(wchar_t unit) {
    return (unit < 0x20 && unit != L'\t' && unit != L'\n' && unit != L'\r') || unit == 0xFFFE || unit == 0xFFFF;
}

// Escaped text; attribute values keep their tabs and line ends as references,
// since a reader folds them to spaces otherwise. Markup characters of a text
// its writer escaped already (markupEscaped) pass as they stand.
std::wstring escaped(const wchar_t* text, bool attribute, bool markupEscaped = false) {
    std::wstring out;
    for (const wchar_t* at = text; *at; ++at) {
        const wchar_t unit = *at;
        // Looking at at[1] stays within the string: after the last unit it is the terminating
        // zero, which is no low surrogate.
        if (isHighSurrogate(unit) && isLowSurrogate(at[1])) {
            out += unit;
            out += *++at;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit) || isForbidden(unit)) {
            // Tested before the markup branch, so text that arrives escaped still has lone
            // surrogates and forbidden units replaced.
            out += kReplacement;
        } else if (markupEscaped && (unit == L'&' || unit == L'<' || unit == L'>' || unit == L'"')) {
            out += unit;
        } else if (unit == L'&') {
            out += L"&amp;";
        } else if (unit == L'<') {
            out += L"&lt;";
        } else if (unit == L'>') {
            out += L"&gt;";
        } else if (unit == L'"') {
            out += L"&quot;";
        } else if (unit == L'\r') {
            // Written as a reference in text too, because an XML reader turns a bare carriage
            // return into a line feed.
            out += L"&#13;";
        } else if (attribute && unit == L'\t') {
            out += L"&#9;";
        } else if (attribute && unit == L'\n') {
            out += L"&#10;";
        } else {
            out += unit;
        }
    }
    return out;
}

// The writer behind IXMLOutStream. Once closed_ is set, the calls that add elements or text do
// nothing.
class XMLOutStreamPart final : public CTSUnknown<IXMLOutStream> {
public:
    using CTSUnknown::CTSUnknown;
    ~XMLOutStreamPart() override { Close(); }

    // Has to come before any output, since the declaration must be the first thing in the
    // document. The writer takes its own reference to the stream, so the caller may release its
    // own.
    void attach(ITSStream* stream, bool declaration) {
        stream->AddRef();
        stream_.reset(stream);
        if (declaration) {
            append(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
            lineBreak();
        }
    }
    ITSStream* stream() const { return stream_.get(); }

    void Push(const TSString& name, std::int16_t pushFlag) override {
        PushWithAttributes(name, nullptr, 0, pushFlag);
    }

    void PushWithAttributes(const TSString& name, const Attribute* attributes, std::int32_t count,
                            std::int16_t pushFlag) override {
        if (closed_) return;
        startTag(name, attributes, count);
        append(L">");
        // The name is stored because Pop gets none and has to write the matching end tag.
        open_.push_back({name.GrabTString(), pushFlag != 0});
    }

    void Pop(bool16 lineBreakAllowed) override {
        if (closed_ || open_.empty()) return;
        const Element element = open_.back();
        open_.pop_back();
        // The end tag gets its own line only if both caller flags allow it and the element holds
        // other elements. With indentation on, a holding an empty b gives <a>, then two spaces and
        // <b/>, then </a> on three lines, while an element with text alone closes on the same
        // line, so no white space is added to its content.
        if (element.pushFlag && lineBreakAllowed && element.holdsElements && !atLineStart_) lineBreak();
        // The element is off the stack by now, so its end tag is indented to the same depth as its
        // start tag.
        if (atLineStart_) indent();
        append(L"</" + element.name + L">");
    }

    void WriteEmptyElement(const TSString& name, const Attribute* attributes, std::int32_t count) override {
        if (closed_) return;
        startTag(name, attributes, count);
        append(L"/>");
    }

    void WriteCharacterData(const TSString& text, bool16 lineBreakBefore, bool16 asGiven) override {
        if (closed_) return;
        if (lineBreakBefore && !atLineStart_) lineBreak();
        // Text marked asGiven skips escaping altogether, including the replacement of forbidden
        // units; its writer answers for well-formed content. preEscaped_ only lets the markup
        // characters through.
        append(asGiven ? std::wstring(text.GrabTString()) : escaped(text.GrabTString(), false, preEscaped_));
    }

    // Either this or SetMode puts start tags on new lines; only SetMode adds the leading spaces.
    void SetLineBreak(bool16 lineBreak) override { lineBreak_ = lineBreak != kFalse; }
    void SetMode(bool16 indent) override { indent_ = indent != kFalse; }
    bool16 GetMode() const override { return indent_ ? kTrue : kFalse; }
    void SetTextPreEscaped(bool16 preEscaped) override { preEscaped_ = preEscaped != kFalse; }
    bool16 GetTextPreEscaped() const override { return preEscaped_ ? kTrue : kFalse; }
    std::int32_t GetOpenElementCount() const override { return static_cast<std::int32_t>(open_.size()); }

    void Flush() override {
        if (!bytes_.empty() && stream_) {
            const auto size = static_cast<std::uint32_t>(bytes_.size());
            // A failed write clears good_ for the rest of the writer's life; nothing sets it
            // again. The buffer is emptied all the same, so those bytes are not tried a second
            // time.
            if (stream_->Write(bytes_.data(), size) != size || stream_->GetState() != kStreamGood) good_ = false;
        }
        bytes_.clear();
        if (stream_) stream_->Flush();
    }

    void Close() override {
        if (closed_) return;
        while (!open_.empty()) Pop(kTrue);
        Flush();
        closed_ = true;
    }

    // Tells only of bytes already sent. Up to 8191 may still wait in the buffer, so ask after
    // Flush or Close for a final answer.
    bool16 IsGood() const override { return good_ ? kTrue : kFalse; }

private:
    struct Element {
        std::wstring name;
        bool pushFlag = false;
        // Set by startTag when a child begins, not by character data; Pop relies on that
        // difference.
        bool holdsElements = false;
    };

    // Leaves the tag unfinished so that the caller can end it with ">" or "/>". Attribute values
    // are escaped, but names go out as given.
    void startTag(const TSString& name, const Attribute* attributes, std::int32_t count) {
        if (!open_.empty()) open_.back().holdsElements = true;
        if ((indent_ || lineBreak_) && !atLineStart_ && written_) lineBreak();
        if (atLineStart_) indent();
        std::wstring tag = L"<";
        tag += name.GrabTString();
        for (std::int32_t at = 0; attributes && at < count; ++at) {
            tag += L' ';
            tag += attributes[at].name.GrabTString();
            tag += L"=\"";
            tag += escaped(attributes[at].value.GrabTString(), true);
            tag += L'"';
        }
        append(tag);
    }

    // Two spaces for each open element, so a tag inside three open ones starts after six. Call it
    // only at the start of a line.
    void indent() {
        if (indent_) append(std::wstring(2 * open_.size(), L' '));
    }
    void lineBreak() {
        append(L"\n");
        atLineStart_ = true;
    }
    // All output goes through here, which keeps atLineStart_ true to the last character written.
    // Text that itself ends in a line feed therefore gets no second break before the next tag.
    // Empty text returns first, since back() needs a character.
    void append(const std::wstring& text) {
        if (text.empty()) return;
        bytes_ += encodeUtf8(text);
        written_ = true;
        atLineStart_ = text.back() == L'\n';
        if (bytes_.size() >= kFlushThreshold) Flush();
    }

    InterfacePtr<ITSStream> stream_;
    std::vector<Element> open_;
    std::string bytes_;
    bool lineBreak_ = false;
    bool indent_ = false;
    bool preEscaped_ = false;
    bool atLineStart_ = true;
    bool written_ = false;
    bool closed_ = false;
    bool good_ = true;
};

class XMLUnderlyingStreamPart final : public CTSUnknown<IXMLUnderlyingStream> {
public:
    using CTSUnknown::CTSUnknown;
    ITSStream* GetStream() const override {
        // The cast relies on registerXMLClasses, which gives this class XMLOutStreamPart as its
        // IXMLOutStream. The returned stream carries a reference that the caller has to release.
        const InterfacePtr<IXMLOutStream> writer(Boss(), kXMLOutStreamIID);
        ITSStream* stream = writer ? static_cast<XMLOutStreamPart*>(writer.get())->stream() : nullptr;
        if (stream) stream->AddRef();
        return stream;
    }
};

class XMLUtilsPart final : public CTSUnknown<IXMLUtils> {
public:
    using CTSUnknown::CTSUnknown;
    IXMLOutStream* CreateXMLOutStream(ITSStream* stream, std::int32_t encoding,
                                      std::int32_t declaration) override {
        Host* host = Host::current();
        // The writer encodes to UTF-8 alone, so another encoding is refused with null, as is a
        // stream not open for writing.
        if (!host || !stream || !stream->IsWriting() || encoding != kXMLEncodingUTF8) return nullptr;
        auto* writer = static_cast<XMLOutStreamPart*>(host->createObject(kXMLOutStreamBoss, kXMLOutStreamIID));
        if (writer) writer->attach(stream, declaration != 0);
        return writer;
    }
};

}  // namespace

void registerXMLClasses(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<XMLOutStreamPart>(kXMLOutStreamImpl));
    implementations.add(hostImplementation<XMLUnderlyingStreamPart>(kXMLUnderlyingStreamImpl));
    implementations.add(hostImplementation<XMLUtilsPart>(kXMLUtilsImpl));
    // Both interfaces sit on one class, which lets the underlying-stream part find the writer
    // through its own Boss().
    classes.define(kXMLOutStreamBoss, kInvalidClass,
                   {{kXMLOutStreamIID, kXMLOutStreamImpl}, {kXMLUnderlyingStreamIID, kXMLUnderlyingStreamImpl}},
                   kHostPlugin);
    classes.addIn(kUtilsBoss, {{kXMLUtilsIID, kXMLUtilsImpl}}, kHostPlugin);
}

}  // namespace lintel
