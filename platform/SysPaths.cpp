/*
 * Finds the folders the program works with and creates or replaces files. The folder functions ask
 * Qt or an XDG environment variable and pass the answer through WithSeparator, so that
 * CreateTempFile can join folder and name directly. Failures come back in two ways: CreateTempFile
 * throws, SaveFileAtomically returns false.
 */
#include "SysPaths.h"

#include "Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryFile>

namespace sysPaths {

QString WithSeparator(const QString &folder)
{
    QString result = QDir::cleanPath(folder);
    // cleanPath drops a trailing "/" except on the root, so this test keeps "/" from becoming
    // "//".
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

} // namespace sysPaths

QString ProgramFolder()
{
    return sysPaths::WithSeparator(QCoreApplication::applicationDirPath());
}

QString UserConfigFolder()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return sysPaths::WithSeparator(configured);
    return sysPaths::WithSeparator(QDir::homePath() + QStringLiteral("/.config"));
}

QString MachineConfigFolder()
{
    const QStringList folders = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : folders)
        if (QDir::isAbsolutePath(folder))
            return sysPaths::WithSeparator(folder);
    return QStringLiteral("/etc/xdg/");
}

QString TempFolder()
{
    return sysPaths::WithSeparator(QDir::tempPath());
}

QString CreateTempFile(const QString &Prefix, const QString &Folder)
{
    const QString folder = Folder.isEmpty() ? TempFolder() : sysPaths::WithSeparator(Folder);
    // The platform keeps three characters of the prefix; the rest of the name is unique.
    QString prefix = Prefix.left(3);
    // A "/" in the prefix would name a subfolder.
    prefix.replace(QLatin1Char('/'), QLatin1Char('_'));
    QTemporaryFile file(folder + prefix + QStringLiteral("XXXXXX.tmp"));
    // With auto-removal on, the destructor would delete the file as this function returns.
    file.setAutoRemove(false);
    if (!file.open())
        throw EInOutError(QStringLiteral("Cannot create a temporary file in \"%1\". %2").arg(folder, file.errorString()));
    return file.fileName();
}

bool SaveFileAtomically(const QString &FileName, const QByteArray &Data, QString *Error)
{
    QSaveFile file(FileName);
    // Each step runs when the one before succeeded; without commit() the old file stays.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(Data) == Data.size() && file.commit();
    if (!ok && Error != nullptr)
        *Error = file.errorString();
    return ok;
}
