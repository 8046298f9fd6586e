// Tests of what one system alone has are skipped on the other by name, with
// the reason; their counterparts test the other system's behaviour.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << (reason)
#define SKIP_ON_POSIX(reason) (void)0
#else
#define SKIP_ON_WINDOWS(reason) (void)0
#define SKIP_ON_POSIX(reason) GTEST_SKIP() << (reason)
#endif
