// Hints to the compiler about code placement, for the few functions whose
// inlining measurably hurts their callers.
#pragma once

#if defined(__GNUC__)
#define KZCSS_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define KZCSS_NOINLINE __declspec(noinline)
#else
#define KZCSS_NOINLINE
#endif
