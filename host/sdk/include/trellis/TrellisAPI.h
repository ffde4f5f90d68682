/*
 * Exports declarations marked TRELLIS_API where TRELLIS_BUILD is defined before inclusion,
 * otherwise imports them.
 */
#pragma once

#ifdef TRELLIS_BUILD
#define TRELLIS_API __declspec(dllexport)
#else
#define TRELLIS_API __declspec(dllimport)
#endif
