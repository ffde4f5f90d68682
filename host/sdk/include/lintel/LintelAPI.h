/*
 * Exports marked names when LINTEL_BUILD is defined, otherwise imports them.
 */
#pragma once

#ifdef LINTEL_BUILD
#define LINTEL_API __declspec(dllexport)
#else
#define LINTEL_API __declspec(dllimport)
#endif
