#include "WithoutApplication.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace qvxtest {

bool InChildWithoutApplication()
{
    return qEnvironmentVariableIsSet(WithoutApplicationVariable);
}

::testing::AssertionResult RunThisTestWithoutApplication()
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr)
        return ::testing::AssertionFailure() << "no test is running";
    const QString name = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(WithoutApplicationVariable), QStringLiteral("1"));
    // The parent may be one shard of its program; the child runs just this test, whichever
    // shard the sharding would put it in.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name, QStringLiteral("--gtest_color=no")});
    if (!child.waitForFinished(300000)) {
        child.kill();
        child.waitForFinished();
        return ::testing::AssertionFailure() << "the child did not finish:\n" << child.readAll().toStdString();
    }
    const QByteArray output = child.readAll();
    // A filter that matched nothing passes too: the child must have run the one test.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !output.contains("[  PASSED  ] 1 test"))
        return ::testing::AssertionFailure() << "the child failed (exit " << child.exitCode() << "):\n" << output.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace qvxtest
