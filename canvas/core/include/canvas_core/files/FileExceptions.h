#pragma once

#include "canvas_core/files/FilePath.h"

#include <exception>
#include <string>

namespace zelcore::filesupport {

// Failures of a byte stream carry no text of their own.
class byte_stream_exception : public std::exception {};
class eof_error : public byte_stream_exception {};
class io_error : public byte_stream_exception {};

// The text is the message key; "@0" in it stands for the path.
class file_exception : public std::exception {
public:
    file_exception(const FilePath& path, const char* messageKey) : path_(path), messageKey_(messageKey) {}
    const char* what() const noexcept override { return messageKey_; }
    const FilePath& GetPath() const { return path_; }

private:
    FilePath path_;
    const char* messageKey_;
};

inline constexpr const char kFileNotFoundKey[] =
    "$$$/zelcore/filesupport/FileNotFound=The file '@0' could not be found.";
inline constexpr const char kDirErrorKey[] = "$$$/zelcore/filesupport/Dir/error=Error with Directory: '@0'.";
inline constexpr const char kNarrowPathKey[] =
    "$$$/zelcore/filesupport/NarrowPath/error=The path '@0' cannot be written in the system code page.";

class file_not_found_exception : public file_exception {
public:
    explicit file_not_found_exception(const FilePath& path) : file_exception(path, kFileNotFoundKey) {}
};

// Shaped as file_exception but not one, so a handler of file errors does not take it.
class dir_exception : public std::exception {
public:
    explicit dir_exception(const FilePath& path) : path_(path) {}
    const char* what() const noexcept override { return kDirErrorKey; }
    const FilePath& GetPath() const { return path_; }

private:
    FilePath path_;
};

}  // namespace zelcore::filesupport
