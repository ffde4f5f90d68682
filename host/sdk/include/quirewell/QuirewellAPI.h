/*
 * Exports the marked classes where QUIREWELL_BUILD is defined, and imports them everywhere else.
 */
#pragma once

#ifdef QUIREWELL_BUILD
#define QUIREWELL_API __declspec(dllexport)
#else
#define QUIREWELL_API __declspec(dllimport)
#endif
