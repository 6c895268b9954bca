#pragma once
// One table of names and integer values read both ways, as the platform's ident maps are: a
// value gives its first name, a name (without regard to case) its value. The named-value units
// (charsets, cursors) keep their tables in this form.
#include <QString>

#include <cstddef>
#include <functional>

struct TIdentMapEntry
{
    int Value;
    const char *Name;
};

template <std::size_t N>
bool IntToIdent(int Value, QString &Ident, const TIdentMapEntry (&Map)[N])
{
    for (const TIdentMapEntry &e : Map)
        if (e.Value == Value) {
            Ident = QLatin1String(e.Name);
            return true;
        }
    return false;
}

template <std::size_t N>
bool IdentToInt(QStringView Ident, int &Value, const TIdentMapEntry (&Map)[N])
{
    for (const TIdentMapEntry &e : Map)
        if (Ident.compare(QLatin1String(e.Name), Qt::CaseInsensitive) == 0) {
            Value = e.Value;
            return true;
        }
    return false;
}

template <std::size_t N>
void GetIdentValues(const std::function<void(const QString &)> &Proc, const TIdentMapEntry (&Map)[N])
{
    for (const TIdentMapEntry &e : Map)
        Proc(QLatin1String(e.Name));
}
