#pragma once

// The stand-in's exports: C linkage, by name, as the client library's are.
#define QT_EXPORT extern "C" __declspec(dllexport)
