// Nested start-ups of a library: the first start-up does the work, calls in between only count,
// the shutdown matching the first does the undoing, and a shutdown too many changes nothing.
#include "PlatformStartup.h"

#include <gtest/gtest.h>

TEST(LibraryStartup, FirstStartAndMatchingLastStopDoTheWork)
{
    enum Call { Start, Stop };
    const struct
    {
        Call Step;
        int Starts;
        int Stops;
        bool Started;
    } steps[] = {
        {Start, 1, 0, true},  {Start, 1, 0, true},  {Stop, 1, 0, true},
        {Stop, 1, 1, false},  {Stop, 1, 1, false},  // one too many: no second undoing
        {Start, 2, 1, true},  {Stop, 2, 2, false},  // and the count did not go below zero
    };
    TLibraryStartup library;
    int starts = 0;
    int stops = 0;
    int index = 0;
    for (const auto &s : steps) {
        SCOPED_TRACE(index++);
        if (s.Step == Start)
            library.Start([&starts] { ++starts; });
        else
            library.Stop([&stops] { ++stops; });
        EXPECT_EQ(starts, s.Starts);
        EXPECT_EQ(stops, s.Stops);
        EXPECT_EQ(library.Started(), s.Started);
    }
}
