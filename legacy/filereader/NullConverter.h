#pragma once

// The converter of documents already in the canonical layout: a reader with it
// hands every operation to its base reader unchanged.
struct NullConverter {};
