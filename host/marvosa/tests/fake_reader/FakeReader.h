#pragma once

// A tiny reader module for the stand-in's own tests. It defines nothing about the framework: it
// plays a script that exercises the host's driver and dump. A file beside the document, named
// as the document plus ".script", names the script in its first word:
//   forest       (also without the file) the scripted document: every value kind, references of
//                every sort, a depth gap, a late child, elements answered twice or with a
//                parent, error codes during Read and during pulls, getters that throw, and
//                calls the framework refuses and notes
//   read-throws  Read sets error code 10001 and throws fake::ReadError
//   endless      GetNextElement never answers null
//   cannot-read  CanRead answers 0 (a forced Read plays the forest)
//   pull-throws  the second GetNextElement throws std::logic_error
// A picture file named as the document plus ".png" becomes the stream value; without it the
// stream holds built-in bytes.

class MVReader;

#ifdef FAKE_READER_BUILD
#define FAKE_READER_API __declspec(dllexport)
#else
#define FAKE_READER_API
#endif

// The module's entry point; null when the memory service has no room for the reader.
extern "C" FAKE_READER_API MVReader* GetReader();

namespace fake {

// Thrown by Read in the read-throws script; derived from nothing.
class ReadError {
public:
    explicit ReadError(int code) : code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

}  // namespace fake
