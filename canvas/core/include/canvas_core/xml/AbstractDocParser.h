#pragma once

#include "canvas_core/xml/AbstractParseHandler.h"

#include <memory>
#include <string>

namespace zelcore::xml {

inline constexpr int kParseSucceeded = 0;
inline constexpr int kParseFailed = 10;

// Reads a document into the handler it owns. Both operations answer kParseSucceeded
// or kParseFailed; a document that is not well-formed fails after the handler has
// seen the events before the fault. An exception the handler throws stops the
// parse and reaches the caller.
class AbstractDocParser {
public:
    explicit AbstractDocParser(std::unique_ptr<AbstractParseHandler> handler)
        : handler_(std::move(handler)) {}
    AbstractDocParser(const AbstractDocParser&) = delete;
    AbstractDocParser& operator=(const AbstractDocParser&) = delete;
    virtual ~AbstractDocParser() = default;

    virtual int ParseFile(const std::wstring& path) = 0;
    virtual int ParseMemory(const std::string& document) = 0;

protected:
    AbstractParseHandler& handler() { return *handler_; }

private:
    std::unique_ptr<AbstractParseHandler> handler_;
};

}  // namespace zelcore::xml
