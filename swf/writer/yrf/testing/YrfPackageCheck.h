#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace swf::testing {

// A package a test wrote and what its PNG entries must decode to: entry name to RGB rows.
struct YrfPackage {
    std::filesystem::path path;
    std::map<std::string, std::string> pngPixels;
};

// What the outside tools found in one package.
struct YrfPackageReport {
    std::vector<std::string> entries;   // in the order of the zip file
    std::vector<std::string> failures;  // empty when every check passed
    std::vector<std::string> lines;     // "png <name> <w>x<h>", "jpeg <name> <w>x<h>", "xml <name> <root>"
};

// Judges the packages in one batch: unzip -t, 7z t and python's zipfile (testzip) over each
// package; xmllint --noout and xml.etree over its XML entries (every element in the YRF
// namespace; in the main document, the last entry, every instance names an included symbol and
// every item has its file; every bitmap fill names a bitmap item); pngcheck -v and
// Pillow over its PNG entries (RGB pixels compared with those given); Pillow over its JPEG entries.
std::vector<YrfPackageReport> checkYrfPackages(const std::vector<YrfPackage>& packages);

// The text of one entry of a package, read back through the package library.
std::string entryText(const std::filesystem::path& package, const std::string& name);

}  // namespace swf::testing
