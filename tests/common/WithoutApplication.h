#pragma once
// Tests of what a program without a GUI application can do (a service that only reads and
// writes templates): such a test runs itself again in a child process of the same test program
// in which the shared main makes no application, and passes when the child passes.
//
//   TEST(Suite, Name)
//   {
//       if (!qvxtest::InChildWithoutApplication()) {
//           EXPECT_TRUE(qvxtest::RunThisTestWithoutApplication());
//           return;
//       }
//       ... the work, with QCoreApplication::instance() == nullptr ...
//   }
#include <gtest/gtest.h>

namespace qvxtest {

// The environment variable that tells the shared main to make no application.
inline constexpr char WithoutApplicationVariable[] = "QVX_TEST_WITHOUT_APPLICATION";

// True in the child process.
bool InChildWithoutApplication();

// Runs the running test alone in a child process without an application; success when the
// child ran it and it passed, else the child's exit and output.
::testing::AssertionResult RunThisTestWithoutApplication();

} // namespace qvxtest
