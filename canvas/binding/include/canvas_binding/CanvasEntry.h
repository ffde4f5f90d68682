#pragma once

#include "canvas_values/NameT.h"
#include "canvas_values/Vector.h"

namespace tolvo::tamsel_canvas {

// What a host's localization routine answers: bytes in a block the host
// allocated, which the canvas frees through the routines the block carries.
using localized_text_t = tolvo::vector<char>;
using localization_proc_t = localized_text_t (*)(const char* key, unsigned long length, void* data);

// What a host's resource provider answers for a resource name: its bytes, in a
// block the host allocated, or nothing for a name it does not know.
using resource_bytes_t = tolvo::vector<unsigned char>;
using resource_provider_t = resource_bytes_t (*)(name_t name, void* data);

// Installs the routine as the engine's translation of user-visible texts, or
// removes it when null. Code 3 without a live session.
void localization_change_callback(localization_proc_t routine, void* data);

// Throws for a host to see how exceptions reach it: kind 0 a std::exception,
// 1 a std::runtime_error, 2 the canvas's exception with TestException; any other
// kind returns.
void test_exception(unsigned short kind);

unsigned long get_version();
const char* get_build_date();
const char* get_build_branch();
const char* get_build_version();

}  // namespace tolvo::tamsel_canvas
