#pragma once

#include "pkg/Forward.h"

#include <string>

namespace halvorn {

// Open mode of every package a script creates: out and trunc, a new empty package.
constexpr int kScriptPackageOpenMode = pkg::kOpenOut | pkg::kOpenTrunc;

// Asks the package factory for a new, empty package at a path (UTF-8).
pkg::IPackagePtr OpenNewPackage(const std::string& path);

// The name the package library gives an entry name (UTF-8) once it is normalised.
std::string NormalizedEntryName(const std::string& name);

}  // namespace halvorn
