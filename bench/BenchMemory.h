#pragma once
// Resident memory of the benchmark process, for figures of memory per object or per job.
#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

// Resident memory of the process, in bytes; 0 where /proc is not there.
inline double benchResident()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}
