// Writes an array of about 2 MB of numbers and strings as a movie's answer,
// reads it with read_response, parses the same bytes with the MSXML 6 SAX reader
// and a handler that does nothing, and prints both times and their ratio
// (goal: read_response at most 3 times the SAX reader's time).

#include "benchsupport/BenchReport.h"
#include "canvas_binding/ExternalInterface.h"
#include "canvas_core/xml/DocParserFactory.h"

#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

using namespace tolvo;
using namespace tolvo::tamsel_canvas::sparvel_external_interface;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kTextSize = 2 * 1024 * 1024;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class EmptyHandler : public zelcore::xml::AbstractParseHandler {};

std::string answerText() {
    array_t values;
    string_t written;
    for (int i = 0; written.size() < kTextSize; ++i) {
        for (int k = 0; k != 1000; ++k, ++i) {
            if (i % 2)
                values.push_back(any_regular_t(i * 0.25));
            else
                values.push_back(any_regular_t(string_t("entry " + std::to_string(i) + " & <more>")));
        }
        written = write_response(values);
    }
    return std::string(written.c_str(), written.size());
}

}  // namespace

int main() {
    const std::string text = answerText();
    const auto start = Clock::now();
    const any_regular_t value = read_response(text.data(), text.size());
    const double ours = secondsSince(start);
    std::printf("read_response %9zu bytes %8zu values %8.3f s\n", text.size(), value.cast<array_t>().size(),
                ours);

    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::printf("msxml6        COM initialisation failed\n");
        return 1;
    }
    int result = 0;
    double msxml = 0;
    {
        auto parser = zelcore::xml::MSXMLParserFactory().CreateParser(std::make_unique<EmptyHandler>());
        const auto msxmlStart = Clock::now();
        result = parser->ParseMemory(text);
        msxml = secondsSince(msxmlStart);
    }
    CoUninitialize();
    if (result != zelcore::xml::kParseSucceeded) {
        std::printf("msxml6        parse failed\n");
        return 1;
    }
    std::printf("msxml6        %9zu bytes %8.3f s\n", text.size(), msxml);
    bench::reportRatio("external_interface", "read_response against the MSXML 6 SAX reader", ours / msxml,
                       bench::atMost(3));
    return 0;
}
