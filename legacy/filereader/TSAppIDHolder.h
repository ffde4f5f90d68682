#pragma once

#include <cstdint>

struct TSAppID;

// The shared owner of one application-identifier block. Every reader that
// opens a document keeps a counted reference; the last one to go frees the
// block and its descriptor array.
struct TSAppIDHolder {
    TSAppID* block = nullptr;
    uint32_t count = 0;
    uint32_t unused = 0;
};

static_assert(sizeof(TSAppIDHolder) == 12);

// Drops one reference and nulls it; a null reference does nothing.
void ReleaseAppID(TSAppIDHolder*& holder);
