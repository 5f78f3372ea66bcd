/*
 * Keeps one process-wide pointer to the installed double; each scope restores the pointer it
 * found, so nested scopes must end in reverse order.
 */
#include "support/test_platform.h"

namespace kzcss {
namespace {
Platform* g_replacement = nullptr;
}  // namespace

Platform& TestPlatform() { return g_replacement != nullptr ? *g_replacement : SystemPlatform(); }

ScopedTestPlatform::ScopedTestPlatform(Platform& replacement) : previous_(g_replacement) {
  g_replacement = &replacement;
}

ScopedTestPlatform::~ScopedTestPlatform() { g_replacement = previous_; }

}  // namespace kzcss
