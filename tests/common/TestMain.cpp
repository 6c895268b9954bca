// Shared main of every test program: a QApplication on the offscreen platform at 96 dpi,
// with only the project's fonts visible, so rendering and text metrics are repeatable; the
// scripted UI service, so that a modal dialog nobody scripted fails the test instead of
// waiting; and configuration folders of the run's own, so no test touches the user's settings.
// Each test program compiles it with the start-up of the library it tests (QVX_TEST_STARTUP,
// see tests/CMakeLists.txt), so the tests run in the process state the program has. A test of
// what works without any application runs in a child process that makes none
// (WithoutApplication.h).
#include "ScriptedUIService.h"
#include "WithoutApplication.h"
#include QVX_TEST_STARTUP_HEADER

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The user's configuration folder of the run: emptied before each test.
QString &UserConfiguration()
{
    static QString folder;
    return folder;
}

// Each test starts without answers or calls left over from the one before, and without the
// settings an earlier one stored (a designer closed stores its layout and options there).
class ScriptedUIReset : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        if (auto *service = dynamic_cast<TScriptedUIService *>(&UIService()))
            service->Reset();
        if (!UserConfiguration().isEmpty()) {
            QDir(UserConfiguration()).removeRecursively();
            QDir().mkpath(UserConfiguration());
        }
    }
};

// Sanitized script runs need several times the usual stack for the same recursion (the script
// engine scales its bounds to what the process has); the main thread's stack is fixed when the
// program starts, so the program starts itself again with a larger one.
void RestartWithALargerStack(char **argv)
{
    constexpr rlim_t Wanted = 64 * 1024 * 1024;
    rlimit Limit{};
    if (std::getenv("QVX_TEST_STACK_RAISED") != nullptr || ::getrlimit(RLIMIT_STACK, &Limit) != 0)
        return;
    if (Limit.rlim_cur == RLIM_INFINITY || Limit.rlim_cur >= Wanted || (Limit.rlim_max != RLIM_INFINITY && Limit.rlim_max < Wanted))
        return;
    Limit.rlim_cur = Wanted;
    if (::setrlimit(RLIMIT_STACK, &Limit) != 0)
        return;
    ::setenv("QVX_TEST_STACK_RAISED", "1", 1);
    ::execv("/proc/self/exe", argv);
}

} // namespace

int main(int argc, char **argv)
{
    RestartWithALargerStack(argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Fontconfig takes a relative file name as relative to its own folder, fails to find it and
    // silently falls back to every installed font; so a name given from the shell is made absolute.
    const QByteArray fontsConf = qgetenv("FONTCONFIG_FILE");
    if (fontsConf.isEmpty())
        ::setenv("FONTCONFIG_FILE", QVX_TEST_FONTS_CONF, 1);
    else
        ::setenv("FONTCONFIG_FILE", QFile::encodeName(QFileInfo(QFile::decodeName(fontsConf)).absoluteFilePath()).constData(), 1);
    ::setenv("QT_FONT_DPI", "96", 1);
    ::setenv("QT_SCALE_FACTOR", "1", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    QTemporaryDir configuration;
    if (configuration.isValid()) {
        QDir().mkpath(configuration.filePath(QStringLiteral("user")));
        QDir().mkpath(configuration.filePath(QStringLiteral("machine")));
        ::setenv("XDG_CONFIG_HOME", configuration.filePath(QStringLiteral("user")).toLocal8Bit().constData(), 1);
        UserConfiguration() = configuration.filePath(QStringLiteral("user"));
        ::setenv("XDG_CONFIG_DIRS", configuration.filePath(QStringLiteral("machine")).toLocal8Bit().constData(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    std::optional<QApplication> app;
    if (!qvxtest::InChildWithoutApplication()) {
        app.emplace(argc, argv);
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    }

    auto service = std::make_unique<TScriptedUIService>();
    service->OnUnscripted = [](const QString &problem) { ADD_FAILURE() << problem.toStdString(); };
    SetUIService(std::move(service));
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScriptedUIReset);

    QVX_TEST_STARTUP();
    const int result = RUN_ALL_TESTS();
    QVX_TEST_SHUTDOWN();
    SetUIService(nullptr);
    return result;
}
