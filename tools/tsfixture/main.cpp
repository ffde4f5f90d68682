// tsfixture DESCRIPTION OUTPUT: writes the legacy document a description asks for.
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <fstream>
#include <iterator>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tsfixture DESCRIPTION OUTPUT\n");
        return 2;
    }
    const std::filesystem::path description = argv[1];
    std::ifstream file(description, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "tsfixture: cannot read %s\n", description.string().c_str());
        return 1;
    }
    // The empty braces make the end-of-stream iterator, and binary mode keeps line ends as they
    // are in the file.
    const std::string text(std::istreambuf_iterator<char>(file), {});
    CoInitialize(nullptr);
    int status = 0;
    try {
        // The parser also gets the description's folder: for cases/a.tsfx that is cases. A
        // FixtureError from parsing or from writing ends up in the same handler.
        tsfixture::writeFixture(tsfixture::parseFixture(text, description.parent_path()), argv[2]);
    } catch (const tsfixture::FixtureError& error) {
        std::fprintf(stderr, "tsfixture: %s: %s\n", description.string().c_str(), error.what());
        // Recorded rather than returned, so that CoUninitialize still runs.
        status = 1;
    }
    CoUninitialize();
    return status;
}
