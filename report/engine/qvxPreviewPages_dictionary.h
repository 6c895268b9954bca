#pragma once
// The aliases of a run's source objects: short element names of prepared pages ("b1", "m12")
// with the source name ("Page0.Memo1") and the source object behind each.
#include <QHash>
#include <QMap>
#include <QString>

#include <vector>

class TqvxComponent;

class TqvxDictionary
{
public:
    void Add(const QString &Name, const QString &SourceName, TqvxComponent *Obj);
    // A fresh alias from Base (Base1, Base2, ...), added; returns it.
    QString AddUnique(const QString &Base, const QString &SourceName, TqvxComponent *Obj);
    QString CreateUniqueName(const QString &Base) const;
    TqvxComponent *GetObject(const QString &Name) const;
    QString GetSourceName(const QString &Name) const;
    bool Contains(const QString &Name) const { return FNames.contains(Name); }
    void Clear();
    int Count() const { return int(FNames.size()); }

    // Aliases in sorted order with their source names (what a prepared report file lists).
    template <typename F> void ForEach(F &&Visit) const
    {
        for (auto it = FNames.cbegin(); it != FNames.cend(); ++it)
            Visit(it.key(), FSources[size_t(it.value())].SourceName);
    }

    // The alias text every element of that object shares (one allocation per alias).
    QString SharedName(const QString &Name) const
    {
        const auto it = FNames.constFind(Name);
        return it == FNames.cend() ? Name : it.key();
    }

private:
    struct TSource
    {
        QString SourceName;
        TqvxComponent *Obj = nullptr;
    };
    QMap<QString, int> FNames;
    std::vector<TSource> FSources;
};
