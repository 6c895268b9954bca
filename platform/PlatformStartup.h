#pragma once
// Start-up and shutdown of the platform layer, and the counting every library's start-up uses.
//
// Each library has one start-up and one shutdown function. A start-up first starts the libraries
// below it, then runs its own units' start-ups in the order the toolkit registers them; a
// shutdown undoes its own units in reverse, then shuts the libraries below. Start-ups nest: the
// model lies under both the engine and the script bindings, so it starts with the first of them
// and stops with the last. The program, the tests, the benchmarks and the fuzz targets call the
// start-up of the highest library they link and nothing else.

// Counts nested start-ups of one library: the first start-up runs Start, the shutdown matching
// it runs Stop; calls in between only count.
class TLibraryStartup
{
public:
    template <class F>
    void Start(F &&Work)
    {
        if (FCount++ == 0)
            Work();
    }
    template <class F>
    void Stop(F &&Work)
    {
        if (FCount > 0 && --FCount == 0)
            Work();
    }
    bool Started() const { return FCount > 0; }

private:
    int FCount = 0;
};

// Maps the Windows font names templates use to the installed families: call it after the
// application object exists and before any text is laid out.
void PlatformStartup();
void PlatformShutdown();
