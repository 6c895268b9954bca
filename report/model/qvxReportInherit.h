#pragma once
// The chain of template files a report is reading, parents included: a parent already on it
// would be read without end.
#include <QString>
#include <QStringList>

// The canonical path of an existing file; a cleaned absolute path of anything else, so that two
// names of one file compare equal whenever the file exists.
QString qvxCanonicalTemplatePath(const QString &Path);

// Puts a file on the chain for its lifetime (nothing when it is empty or there already).
class TqvxTemplateChainEntry
{
public:
    TqvxTemplateChainEntry(QStringList &Chain, const QString &Path);
    ~TqvxTemplateChainEntry();
    TqvxTemplateChainEntry(const TqvxTemplateChainEntry &) = delete;
    TqvxTemplateChainEntry &operator=(const TqvxTemplateChainEntry &) = delete;

private:
    QStringList &FChain;
    bool FAdded;
};

// Parent templates nested deeper than this are refused.
constexpr int qvxMaxParentLevels = 32;
