// Generates an adam text of 10^5 cells and an eve text of 10^5 views (typical
// expressions, named arguments, comments) and parses each with a suite that
// only counts callbacks; parses the same expressions as one array literal with
// the expression parser; prints tokens per second for each and the ratios of
// the sheet and layout rates to the expression rate (goal: at least 0.8).
// Then prints the XML reader's bytes per second over a generated 10 MB text,
// beside the MSXML 6 SAX reader's over the same text, and their ratio.

#include "benchsupport/BenchReport.h"
#include "canvas_adam/AdamParser.h"
#include "canvas_core/xml/DocParserFactory.h"
#include "canvas_eve_parser/EveParser.h"
#include "canvas_parsing/ExpressionParser.h"
#include "canvas_parsing/LexStream.h"
#include "canvas_xml_lex/XmlParser.h"

#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCount = 100000;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The i-th typical expression: arithmetic, a call with named arguments, a
// dictionary, a condition.
std::string expression(int i) {
    switch (i % 4) {
    case 0:
        return "c" + std::to_string(i / 2) + " * 2 + 1";
    case 1:
        return "round(x: c" + std::to_string(i / 3) + ", digits: 2)";
    case 2:
        return "{width: c" + std::to_string(i / 2) + ", label: 'cell'}";
    default:
        return "c" + std::to_string(i / 2) + " > 10 ? 'big' : 'small'";
    }
}

// Tokens of a text, keywords of both languages counted like identifiers.
long countTokens(const std::string& text) {
    std::istringstream in(text);
    lex_stream_t lex(in, line_position_t(name_t("bench")));
    long count = 0;
    while (lex.get().kind != name_t("eof")) ++count;
    return count;
}

std::string adamText() {
    std::string text = "sheet bench\n{\ninput:\n    c0 : 1;\n";
    for (int i = 1; i != kCount; ++i) {
        if (i % 1000 == 1) text += "output:\n";
        if (i % 7 == 0) text += "    /* detail of c" + std::to_string(i) + " */\n";
        text += "    c" + std::to_string(i) + " <== " + expression(i) + ";";
        text += i % 5 == 0 ? " // brief\n" : "\n";
    }
    return text + "}\n";
}

std::string eveText() {
    std::string text =
        "layout bench\n{\n    constant:\n        limit: 10;\n    view dialog(name: 'Bench')\n    {\n";
    for (int i = 1; i != kCount; ++i) {
        if (i % 10 == 1) text += "        row(spacing: 4) // group\n        {\n";
        if (i % 7 == 0) text += "            /* view " + std::to_string(i) + " */\n";
        text += "            edit_text(name: 'c" + std::to_string(i) + "', bind: @c" + std::to_string(i) +
                ", value: " + expression(i) + ");\n";
        if (i % 10 == 0) text += "        }\n";
    }
    return text + "        }\n    }\n}\n";
}

std::string expressionText() {
    std::string text = "[";
    for (int i = 1; i != kCount; ++i) text += (i == 1 ? "" : ",\n") + expression(i);
    return text + "]";
}

// The best of three parses: the first one also pays for the heap's first
// growth, which would count against whichever parser runs first.
template <typename Parse>
double tokensPerSecond(const char* what, const std::string& text, Parse parse) {
    const long tokens = countTokens(text);
    long callbacks = 0;
    double seconds = 0;
    for (int round = 0; round != 3; ++round) {
        const auto start = Clock::now();
        callbacks = parse(text);
        const double taken = secondsSince(start);
        if (round == 0 || taken < seconds) seconds = taken;
    }
    const double rate = tokens / seconds;
    std::printf("%-12s %9ld tokens %8ld callbacks %8.3f s %12.0f tokens/s\n", what, tokens, callbacks,
                seconds, rate);
    return rate;
}

// Counts elements only, so the platform reader's time is mostly its own parsing.
class CountingHandler : public zelcore::xml::AbstractParseHandler {
public:
    explicit CountingHandler(long& elements) : elements_(elements) {}
    void StartElement(const std::wstring&, const zelcore::xml::AttributeMap&) override { ++elements_; }

private:
    long& elements_;
};

}  // namespace

int main() {
    const double adam = tokensPerSecond("adam", adamText(), [](const std::string& text) {
        long count = 0;
        adam_callback_suite_t suite;
        suite.add_cell_proc = [&count](auto&&...) { ++count; };
        suite.add_relation_proc = [&count](auto&&...) { ++count; };
        suite.add_interface_proc = [&count](auto&&...) { ++count; };
        std::istringstream in(text);
        parse_adam(in, line_position_t(name_t("adam expression")), suite);
        return count;
    });
    const double eve = tokensPerSecond("eve", eveText(), [](const std::string& text) {
        long count = 0;
        eve_callback_suite_t suite;
        suite.view_callback = [&count](const boost::any& parent, auto&&...) {
            ++count;
            return parent;
        };
        suite.cell_callback = [&count](auto&&...) { ++count; };
        std::istringstream in(text);
        parse_eve(in, line_position_t(name_t("eve expression")), boost::any(), suite);
        return count;
    });
    const double expressions = tokensPerSecond("expression", expressionText(), [](const std::string& text) {
        std::istringstream in(text);
        expression_parser parser(in, line_position_t(name_t("bench")));
        array_t program;
        parser.require_expression(program);
        return static_cast<long>(program.size());
    });
    bench::reportRatio("engine_texts", "adam token rate against the expression parser's", adam / expressions,
                       bench::atLeast(0.8));
    bench::reportRatio("engine_texts", "eve token rate against the expression parser's", eve / expressions,
                       bench::atLeast(0.8));

    std::string xml = "<invoke name=\"bench\" returntype=\"xml\"><arguments><array>";
    for (int i = 0; xml.size() < 10 * 1024 * 1024; ++i) {
        xml += "<property id=\"" + std::to_string(i) + "\"><string>text &amp; more " + std::to_string(i) +
               "</string><number>" + std::to_string(i * 3) + "</number></property>";
    }
    xml += "</array></arguments></invoke>";
    long elements = 0;
    const auto start = Clock::now();
    xml_parser_t<null_output_t> parser(
        xml.data(), xml.data() + xml.size(), line_position_t(name_t("ExternalInterface XML doclet")),
        [](const token_range_t&) { return false; },
        [&elements](const token_range_t& element, const token_range_t&, const attribute_set_t&,
                    const token_range_t&) {
            ++elements;
            return element;
        });
    parser.parse_content();
    const double seconds = secondsSince(start);
    const double ours = xml.size() / seconds;
    std::printf("xml          %9zu bytes %8ld callbacks %8.3f s %12.0f bytes/s\n", xml.size(), elements,
                seconds, ours);

    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::printf("msxml6       COM initialisation failed\n");
        return 1;
    }
    long msxmlElements = 0;
    int result = 0;
    double msxmlSeconds = 0;
    {
        auto msxml =
            zelcore::xml::MSXMLParserFactory().CreateParser(std::make_unique<CountingHandler>(msxmlElements));
        const auto msxmlStart = Clock::now();
        result = msxml->ParseMemory(xml);
        msxmlSeconds = secondsSince(msxmlStart);
    }
    CoUninitialize();
    if (result != zelcore::xml::kParseSucceeded) {
        std::printf("msxml6       parse failed\n");
        return 1;
    }
    const double msxml = xml.size() / msxmlSeconds;
    std::printf("msxml6       %9zu bytes %8ld callbacks %8.3f s %12.0f bytes/s\n", xml.size(), msxmlElements,
                msxmlSeconds, msxml);
    bench::reportFigure("engine_texts", "XML reader's byte rate against MSXML 6 SAX", ours / msxml);
    return 0;
}
