#pragma once
// Resident memory of the benchmark process, for figures of memory per object or per job.
#include <QByteArray>
#include <QFile>
#include <QList>

#include <malloc.h>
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

// Gives memory the allocator keeps for reuse back to the system, so that the resident memory
// measured next grows with what is allocated next instead of reusing what was freed before.
inline void benchTrim()
{
    malloc_trim(0);
}

// Starts a new peak: the kernel's high-water mark of resident memory drops to the current
// resident memory. False where the kernel does not offer it.
inline bool benchResetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The highest resident memory since the last benchResetPeak (or the start), in bytes; 0 where
// /proc is not there.
inline double benchPeakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    }
    return 0;
}
