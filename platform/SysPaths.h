#pragma once
// Folders and temporary files of the platform: the program's folder, the user's and the
// machine's configuration folders, the temporary folder, and new temporary files named as the
// platform's GetTempFileName names them.
//
// Folder names returned here end with "/" so that a file name can be appended directly, as the
// platform's folder functions end with a separator.
#include <QString>

// Folder of the running executable.
QString ProgramFolder();
// The user's configuration folder: $XDG_CONFIG_HOME when set to an absolute path, else
// ~/.config.
QString UserConfigFolder();
// The machine's configuration folder: the first absolute entry of $XDG_CONFIG_DIRS, else
// /etc/xdg.
QString MachineConfigFolder();
// The temporary folder ($TMPDIR or /tmp).
QString TempFolder();

// Creates a new, empty file in Folder (the temporary folder when empty) whose name begins with
// the first three characters of Prefix and ends with ".tmp", and returns its full name. The
// file stays on disk for the caller, who deletes it. Raises EInOutError when no file can be
// created there.
QString CreateTempFile(const QString &Prefix, const QString &Folder = QString());

// Writes Data to FileName without ever leaving a partial file: the bytes go to a temporary file
// in the same folder, which then replaces FileName. Returns false (with the reason in Error when
// given) when the file could not be written; the previous file is then untouched.
bool SaveFileAtomically(const QString &FileName, const QByteArray &Data, QString *Error = nullptr);
