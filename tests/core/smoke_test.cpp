/*
 * Passes whenever the test program compiles, links and starts.
 */
#include "test_support.h"
TEST(Smoke, Builds) { SUCCEED(); }
