#pragma once

// Classes and functions of the conversion framework's library, Marvosa.dll.
#ifdef MARVOSA_BUILD
#define MARVOSA_API __declspec(dllexport)
#else
#define MARVOSA_API __declspec(dllimport)
#endif
