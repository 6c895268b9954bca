// Folders and temporary files.
#include "Exceptions.h"
#include "SysPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SysPaths, TemporaryFilesAreNewEmptyAndPrefixed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char *prefix;
        const char *expectedStart;
    };
    // At most three characters of the prefix are used, so "qvPic" starts the name as "qvP". A
    // slash would point into another folder and becomes an underscore.
    const Case cases[] = {{"qv", "qv"}, {"qvPic", "qvP"}, {"", ""}, {"a/b", "a_b"}};
    QStringList seen;
    for (const Case &c : cases) {
        // Several files per prefix, all left in place and remembered across prefixes, so a
        // repeated name would be caught.
        for (int i = 0; i < 3; ++i) {
            const QString name = CreateTempFile(QString::fromLatin1(c.prefix), dir.path());
            const QFileInfo info(name);
            EXPECT_TRUE(info.exists()) << name.toStdString();
            EXPECT_EQ(info.size(), 0);
            EXPECT_EQ(info.absolutePath(), QDir(dir.path()).absolutePath());
            EXPECT_TRUE(info.fileName().startsWith(QString::fromLatin1(c.expectedStart))) << name.toStdString();
            EXPECT_TRUE(info.fileName().endsWith(QLatin1String(".tmp")));
            EXPECT_FALSE(seen.contains(name));
            seen << name;
        }
    }
    // Without a folder the file goes to the temporary folder. QTemporaryDir does not clean up
    // there, so the test removes it itself.
    const QString inTemp = CreateTempFile(QStringLiteral("qv"));
    EXPECT_TRUE(inTemp.startsWith(TempFolder()));
    QFile::remove(inTemp);
    // A missing folder is not created; the call throws.
    EXPECT_THROW(CreateTempFile(QStringLiteral("qv"), dir.filePath(QStringLiteral("missing"))), EInOutError);
}

// Callers can append a file name directly, because each folder is absolute and already ends in a
// slash.
TEST(SysPaths, FoldersEndWithASeparator)
{
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    for (const QString &folder : {ProgramFolder(), UserConfigFolder(), MachineConfigFolder(), TempFolder()}) {
        EXPECT_TRUE(folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
    }
    // The test programs run with configuration folders of their own.
    EXPECT_EQ(UserConfigFolder(), QDir::cleanPath(qEnvironmentVariable("XDG_CONFIG_HOME")) + QLatin1Char('/'));
}

// The second save must replace the whole file, and a failed one must leave what was there.
TEST(SysPaths, AtomicSaveReplacesOrLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(SaveFileAtomically(path, "first"));
    ASSERT_TRUE(SaveFileAtomically(path, "second"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second"));
    // The error text is an optional last argument, filled in when the save fails. The call further
    // down leaves it out.
    QString error;
    EXPECT_FALSE(SaveFileAtomically(dir.filePath(QStringLiteral("no/such.txt")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder in the way of the name: the save fails and the folder is left alone.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("busy")));
    EXPECT_FALSE(SaveFileAtomically(dir.filePath(QStringLiteral("busy")), "x"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("busy"))).isDir());
    // The listing also shows that neither failed save left a temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"a.txt", "busy"}));
}
