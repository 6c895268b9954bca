#pragma once
// The chain of templates a report is reading, parents included: a parent already on it would be
// read without end. Files are on it by their canonical path, templates a host loads by name.
#include <QString>
#include <QStringList>

// The canonical path of an existing file; a cleaned absolute path of anything else, so that two
// names of one file compare equal whenever the file exists.
QString qvxCanonicalTemplatePath(const QString &Path);

// The chain's entry of a template a host's OnLoadTemplate is asked to load: the name as the
// template gives it, in either slash and any case.
QString qvxLoaderTemplateName(const QString &Name);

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
