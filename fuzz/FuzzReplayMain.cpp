// Replays inputs through one fuzz target's entry point, without libFuzzer: the test build links
// the entry file of every target into this one program, each compiled with its entry points
// renamed (qvxReplay_<target>_TestOneInput, qvxReplay_<target>_Initialize), and a test runs each
// target over its seeds. So a harness that no longer builds, or that aborts on an input it was
// given before, fails the tests without a clang build of its own.
//
//   fuzz_replay TARGET FILE_OR_FOLDER...
//
// As libFuzzer does, the target's initialisation runs first (with this program's arguments),
// then an empty input, then every file (folders recursively, in name order).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
// Declared weak: a target without an initialisation of its own leaves it null.
#define QVX_REPLAY_TARGET(name)                                                                      \
    int qvxReplay_##name##_TestOneInput(const std::uint8_t *Data, std::size_t Size);                 \
    __attribute__((weak)) int qvxReplay_##name##_Initialize(int *Argc, char ***Argv);
#include "FuzzReplayTargets.inc"
#undef QVX_REPLAY_TARGET

// The targets' own suppressions, renamed like their entry points, are all this one: Qt's glyph
// fallbacks keep fontconfig patterns that its font cache later loses (see fuzz_barcode.cpp).
const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
}

namespace {

struct TReplayTarget
{
    const char *Name;
    int (*TestOneInput)(const std::uint8_t *, std::size_t);
    int (*Initialize)(int *, char ***);
};

const TReplayTarget replayTargets[] = {
#define QVX_REPLAY_TARGET(name) {#name, &qvxReplay_##name##_TestOneInput, &qvxReplay_##name##_Initialize},
#include "FuzzReplayTargets.inc"
#undef QVX_REPLAY_TARGET
};

void replayCollect(const std::filesystem::path &Path, std::vector<std::filesystem::path> &Files)
{
    if (std::filesystem::is_directory(Path)) {
        for (const auto &entry : std::filesystem::recursive_directory_iterator(Path))
            if (entry.is_regular_file())
                Files.push_back(entry.path());
    } else {
        Files.push_back(Path);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TARGET FILE_OR_FOLDER...\ntargets:", argv[0]);
        for (const TReplayTarget &t : replayTargets)
            std::fprintf(stderr, " %s", t.Name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const auto target = std::find_if(std::begin(replayTargets), std::end(replayTargets),
                                     [&](const TReplayTarget &t) { return std::strcmp(t.Name, argv[1]) == 0; });
    if (target == std::end(replayTargets)) {
        std::fprintf(stderr, "unknown target: %s\n", argv[1]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (int i = 2; i < argc; ++i) {
        if (!std::filesystem::exists(argv[i])) {
            std::fprintf(stderr, "no such file or folder: %s\n", argv[i]);
            return 2;
        }
        replayCollect(argv[i], files);
    }
    std::sort(files.begin(), files.end());
    if (target->Initialize)
        target->Initialize(&argc, &argv);
    static const std::uint8_t empty = 0;
    target->TestOneInput(&empty, 0);
    for (const std::filesystem::path &file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "%s: %s (%zu bytes)\n", target->Name, file.c_str(), bytes.size());
        target->TestOneInput(bytes.empty() ? &empty : reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    }
    std::printf("%s: %zu inputs replayed\n", target->Name, files.size() + 1);
    return 0;
}
