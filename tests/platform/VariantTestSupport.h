#pragma once
// Test support for Variant: readable values in failure messages, the settings every
// run-time-library test starts from, and a check that a call raises a platform exception.
#include "Exceptions.h"
#include "FormatSettings.h"
#include "Variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const Variant &v, std::ostream *os)
{
    *os << v.DebugText().toStdString();
}

namespace qvxtest {

// Restores the Simplified Chinese defaults before each test, so no test depends on another.
class RtlTest : public ::testing::Test
{
protected:
    void SetUp() override { FormatSettings() = TFormatSettings::SimplifiedChinese(); }
    void TearDown() override { FormatSettings() = TFormatSettings::SimplifiedChinese(); }
};

// The class name and message of the platform exception the call raises; "" when it raises none.
inline std::pair<QString, QString> RaisedBy(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return {e.ClassName(), e.Message()};
    }
    return {};
}

} // namespace qvxtest

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
