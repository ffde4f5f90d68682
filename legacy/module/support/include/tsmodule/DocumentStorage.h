#pragma once

#include <string>

class MVStream;
struct IStorage;

// The document's compound file, for the objects it carries beside its tables.

// The path of the file behind a framework file stream, widened from the
// system code page as the structured-storage calls take it; empty for any
// other stream.
std::wstring DocumentPath(MVStream* stream);

// The root storage of the file behind a framework file stream, opened for
// reading and denying writes; null for any other stream or a file that is
// not a compound file.
IStorage* OpenDocumentStorage(MVStream* stream);

// A storage inside `parent`, opened for reading with exclusive sharing; null
// when it is missing.
IStorage* OpenChildStorage(IStorage* parent, const wchar_t* name);
