/*
 * Builds one XML document in memory as elements, text, comments and instructions are reported, and
 * hands its bytes to the factory as a single package entry on Close. A stream destroyed while open
 * closes itself, unless an exception is unwinding, in which case it records an error that makes
 * the factory's Finish fail. The depth and lastWasStart steer the layout as tags come in. Starts
 * and ends are not matched here, so the caller must pair them.
 */
#include "swf/WriteXML.h"

#include "XMLText.h"
#include "pkg/PackageException.h"
#include "swf/WriteXMLFactory.h"

#include <exception>

namespace swf {
namespace {

constexpr int kIndentWidth = 4;
constexpr const char kUnfinishedDocument[] = "A document of the package was left unfinished.";

// Comment text that cannot end the comment early: a hyphen after a hyphen gets a space between.
void appendCommentText(std::string& out, std::string_view text) {
    // The test looks at what has been written, added spaces included, so "---" becomes "- - -".
    ForEachUtf8Character(text, [&](uint32_t code) {
        if (code == '-' && !out.empty() && out.back() == '-') out += ' ';
        AppendXMLCharacter(out, code);
    });
}

// Instruction data that cannot end the instruction early.
void appendInstructionData(std::string& out, std::string_view data) {
    ForEachUtf8Character(data, [&](uint32_t code) {
        if (code == '>' && !out.empty() && out.back() == '?') out += ' ';
        AppendXMLCharacter(out, code);
    });
}

}  // namespace

// The count of exceptions in flight is kept so that a stream created during some earlier unwinding
// still notices a new one.
WriteXML::WriteXML(WriteXMLFactory& factory, std::string entryName)
    : factory_(factory), entryName_(std::move(entryName)), uncaughtAtStart_(std::uncaught_exceptions()) {}

WriteXML::~WriteXML() {
    if (closed_) return;
    // A document cut short by an exception is not stored: the package must not finish with it.
    if (std::uncaught_exceptions() > uncaughtAtStart_) {
        factory_.RecordError(std::make_exception_ptr(pkg::PackageException(kUnfinishedDocument)));
        return;
    }
    try {
        Close();
    } catch (...) {
        // A destructor must not throw, so the error waits in the factory until Finish rethrows it.
        factory_.RecordError(std::current_exception());
    }
}

void WriteXML::indent() {
    if (!compact) document_.append(static_cast<size_t>(depth > 0 ? depth : 0) * kIndentWidth, ' ');
}

void WriteXML::lineBreak() {
    if (!compact) document_ += '\n';
}

void WriteXML::StartElement(const char* name, const XMLAttribute* attributes) {
    // The break after a start tag waits until a child follows, so an element with text or nothing
    // in it stays on one line.
    if (lastWasStart) lineBreak();
    indent();
    document_ += '<';
    document_ += name;
    // A null list means no attributes; otherwise an entry with a null name ends it.
    for (const XMLAttribute* attribute = attributes; attribute && attribute->name; ++attribute) {
        document_ += ' ';
        document_ += attribute->name;
        document_ += "=\"";
        AppendEscapedAttribute(document_, attribute->value ? attribute->value : "");
        document_ += '"';
    }
    document_ += '>';
    ++depth;
    lastWasStart = true;
}

void WriteXML::EndElement(const char* name) {
    // Depth drops first, so an end tag below its children lines up with its start tag.
    --depth;
    if (!lastWasStart) indent();
    lastWasStart = false;
    document_ += "</";
    document_ += name;
    document_ += '>';
    lineBreak();
}

void WriteXML::Text(const char* data, size_t length) { AppendEscapedText(document_, {data, length}); }

void WriteXML::Comment(const char* text) {
    indent();
    document_ += "<!-- ";
    appendCommentText(document_, text);
    document_ += " -->";
    lineBreak();
}

void WriteXML::ProcessingInstruction(const char* target, const char* data) {
    document_ += "<?";
    document_ += target;
    document_ += ' ';
    appendInstructionData(document_, data);
    document_ += "?>";
    lineBreak();
}

void WriteXML::Close() {
    if (closed_) return;
    // Set before the write: if WriteFile throws, the destructor does not try to store the document
    // again.
    closed_ = true;
    factory_.WriteFile(entryName_, reinterpret_cast<const uint8_t*>(document_.data()), document_.size());
}

XMLStreamFactory& WriteXML::GetFactory() { return factory_; }

}  // namespace swf
