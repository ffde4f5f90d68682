#pragma once

// The host's XML output: a writer of well-formed UTF-8 XML over a stream
// (0xBF34), made by the XML utilities on the utilities boss (0xBF35). The
// writer's boss also answers 0x1018 with the byte stream under it.
#include "lintel/ITSStream.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

inline constexpr TSIID kXMLOutStreamIID{0xBF34};
inline constexpr TSIID kXMLUtilsIID{0xBF35};
inline constexpr TSIID kXMLUnderlyingStreamIID{0x1018};

// Encodings the utilities write.
inline constexpr std::int32_t kXMLEncodingUTF8 = 0;

// Names, attribute values and character data are UTF-16 as the host keeps
// them; the writer escapes "&", "<", ">" and '"', writes tabs, line ends and
// carriage returns of attribute values as character references, and writes
// U+FFFD for what XML 1.0 cannot carry at all (other control characters, lone
// surrogates, U+FFFE and U+FFFF). A name is written as given.
class IXMLOutStream : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kXMLOutStreamIID;

    struct Attribute {
        TSString name;
        TSString value;
    };

    // Opens an element. A nonzero push flag marks an element that holds
    // elements: when it ends, its end tag goes on a line of its own.
    virtual void Push(const TSString& name, std::int16_t pushFlag) = 0;
    virtual void PushWithAttributes(const TSString& name, const Attribute* attributes, std::int32_t count,
                                    std::int16_t pushFlag) = 0;
    // Closes the innermost open element; nothing when none is open. A zero flag
    // keeps the end tag on the line of the content whatever the push flag said.
    virtual void Pop(bool16 lineBreakAllowed) = 0;
    // An element without content: <name a="v"/>.
    virtual void WriteEmptyElement(const TSString& name, const Attribute* attributes, std::int32_t count) = 0;
    // Character data of the open element; with lineBreakBefore it starts a new
    // line, with asGiven it is written without escaping (the caller's text is
    // already markup).
    virtual void WriteCharacterData(const TSString& text, bool16 lineBreakBefore, bool16 asGiven) = 0;
    // While set, start tags and empty elements begin a new line.
    virtual void SetLineBreak(bool16 lineBreak) = 0;
    // The mode: while set, start tags and empty elements begin a new line, and
    // tags that begin a line are indented by two spaces an open element.
    virtual void SetMode(bool16 indent) = 0;
    virtual bool16 GetMode() const = 0;
    // While set, character data written without asGiven is taken as escaped
    // by its writer already: markup characters pass as they stand, and only
    // what XML cannot carry is still replaced or referenced, so a text the
    // writer escaped is escaped once. Attribute values are escaped as ever.
    virtual void SetTextPreEscaped(bool16 preEscaped) = 0;
    virtual bool16 GetTextPreEscaped() const = 0;
    virtual std::int32_t GetOpenElementCount() const = 0;
    // Hands what is written so far to the byte stream.
    virtual void Flush() = 0;
    // Closes every open element, innermost first, and flushes; later writes are
    // ignored. The byte stream stays open: it is its holder's.
    virtual void Close() = 0;
    // kFalse once the byte stream refused bytes.
    virtual bool16 IsGood() const = 0;

protected:
    ~IXMLOutStream() = default;
};

// The byte stream an XML writer writes to (0x1018 on the writer's boss).
class IXMLUnderlyingStream : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kXMLUnderlyingStreamIID;
    virtual ITSStream* GetStream() const = 0;  // counted, or null

protected:
    ~IXMLUnderlyingStream() = default;
};

class IXMLUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kXMLUtilsIID;
    // A new writer (counted) over a writing stream, which it holds a reference
    // to. With a nonzero declaration flag the document starts with the XML
    // declaration. Null without a writing stream or for another encoding.
    virtual IXMLOutStream* CreateXMLOutStream(ITSStream* stream, std::int32_t encoding,
                                              std::int32_t declaration) = 0;

protected:
    ~IXMLUtils() = default;
};
