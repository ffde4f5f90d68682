#pragma once

#include "canvas_core/xml/AbstractDocParser.h"

#include <memory>

namespace zelcore::xml {

class DocParserFactory {
public:
    virtual ~DocParserFactory() = default;
    virtual std::unique_ptr<AbstractDocParser>
    CreateParser(std::unique_ptr<AbstractParseHandler> handler) = 0;
};

// Parsers over the platform's XML reader. COM must be initialised on the calling
// thread; the host does that.
class MSXMLParserFactory : public DocParserFactory {
public:
    std::unique_ptr<AbstractDocParser> CreateParser(std::unique_ptr<AbstractParseHandler> handler) override;
};

// The process's factory, replacing any installed before; null uninstalls.
void install_doc_parser_factory(std::unique_ptr<DocParserFactory> factory);

// A parser from the installed factory, which takes the handler over. Without a
// factory the answer is empty and the handler stays with the caller.
std::unique_ptr<AbstractDocParser> create_doc_parser(std::unique_ptr<AbstractParseHandler>& handler);

}  // namespace zelcore::xml
