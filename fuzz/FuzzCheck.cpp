/*
 * Prints a failed check's condition, file and line, then aborts.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

void FuzzCheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}
