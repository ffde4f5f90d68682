/*
 * Keeps one process-wide parser factory and makes parsers through it, with the MSXML parser as the
 * factory product defined here.
 */
#include "canvas_core/xml/DocParserFactory.h"

#include "MSXMLParseHandler.h"

namespace zelcore::xml {
namespace {

std::unique_ptr<DocParserFactory>& installedFactory() {
    static std::unique_ptr<DocParserFactory> factory;
    return factory;
}

}  // namespace

std::unique_ptr<AbstractDocParser>
MSXMLParserFactory::CreateParser(std::unique_ptr<AbstractParseHandler> handler) {
    return std::make_unique<MSXMLParseHandler>(std::move(handler));
}

void install_doc_parser_factory(std::unique_ptr<DocParserFactory> factory) {
    installedFactory() = std::move(factory);
}

std::unique_ptr<AbstractDocParser> create_doc_parser(std::unique_ptr<AbstractParseHandler>& handler) {
    // Without a factory the handler is not moved from, so the caller still owns it after the null
    // result.
    if (!installedFactory()) return nullptr;
    return installedFactory()->CreateParser(std::move(handler));
}

}  // namespace zelcore::xml
