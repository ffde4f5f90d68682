/*
 * Supplies a one-page EPUB: three source files held as text constants, and a script that packs
 * them. Writing the files and composing the script are separate steps that share only the file
 * names, so both must be given the same folder, and the files must exist by the time the script
 * runs.
 */
#include "samples/SampleEpub.h"

#include <fstream>
#include <stdexcept>

namespace halvorn::samples {

namespace {

// The XML declaration follows the opening parenthesis directly because nothing may precede it in
// the document. The full-path has to match the place the script gives package.opf.
const char kContainer[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">
  <rootfiles>
    <rootfile full-path="EPUB/package.opf" media-type="application/oebps-package+xml"/>
  </rootfiles>
</container>
)";

// The single page is both navigation document and reading content: the manifest marks it nav and
// the spine lists it. Its href is relative to this document, so the script stores both under EPUB.
const char kPackageDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="uid" xml:lang="en">
  <metadata xmlns:dc="http://purl.org/dc/elements/1.1/">
    <dc:identifier id="uid">urn:uuid:2f0c5d3e-7a4b-4c1e-9f0a-5b6c7d8e9f01</dc:identifier>
    <dc:title>Packaged by a script</dc:title>
    <dc:language>en</dc:language>
    <meta property="dcterms:modified">2026-01-01T00:00:00Z</meta>
  </metadata>
  <manifest>
    <item id="page" href="page.xhtml" media-type="application/xhtml+xml" properties="nav"/>
  </manifest>
  <spine>
    <itemref idref="page"/>
  </spine>
</package>
)";

const char kPage[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE html>
<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops" xml:lang="en" lang="en">
  <head>
    <title>Packaged by a script</title>
  </head>
  <body>
    <nav epub:type="toc" id="toc">
      <ol>
        <li><a href="page.xhtml">The only page</a></li>
      </ol>
    </nav>
    <p>This page travelled through the script packager.</p>
  </body>
</html>
)";

void writeText(const std::filesystem::path& path, const char* text) {
    // Binary mode keeps the line ends as they are, without translation on Windows.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Script strings are UTF-8; only \" and \\ need escaping.
std::string quoted(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    std::string text = "\"";
    for (const char8_t unit : utf8) {
        const char c = static_cast<char>(unit);
        // Testing single bytes is enough, because every byte of a multi-byte UTF-8 sequence is
        // 0x80 or above.
        if (c == '"' || c == '\\') text.push_back('\\');
        text.push_back(c);
    }
    return text + "\"";
}

}  // namespace

void WriteSampleEpubSources(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    writeText(folder / "container.xml", kContainer);
    writeText(folder / "package.opf", kPackageDocument);
    writeText(folder / "page.xhtml", kPage);
}

// Backslashes in the package paths are escaped twice, for C++ and for the script: four here become
// two in the script text and name one separator.
std::string SampleEpubScript(const std::filesystem::path& package, const std::filesystem::path& sources) {
    return "# A minimal EPUB 3 publication\n"
           "book = CreatePackageFile(" +
           quoted(package) +
           ", undefined)\n"
           "AddFileToPackage(book, " +
           quoted(sources / "container.xml") +
           ", \"META-INF\\\\container.xml\", true)\n"
           "AddFileToPackage(book, " +
           quoted(sources / "package.opf") +
           ", \"EPUB\\\\package.opf\", true)\n"
           "AddFileToPackage(book, " +
           quoted(sources / "page.xhtml") +
           ", \"EPUB\\\\page.xhtml\", false)\n"
           "EndPackageUpdate(book, true)\n";
}

}  // namespace halvorn::samples
