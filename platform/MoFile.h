#pragma once
// Reader of GNU gettext message catalogues (".mo", as msgfmt writes them): the table from
// message ids to translations of one language and domain.
//
// The file is outside data: every offset and length is checked against the file's size, and a
// damaged file is refused as a whole with a clear error rather than read in part.
#include <QByteArray>
#include <QHash>
#include <QString>

class TMoFile
{
public:
    bool LoadFromFile(const QString &FileName, QString *Error = nullptr);
    bool LoadFromData(const QByteArray &Data, QString *Error = nullptr);
    void Clear() { FMessages.clear(); }

    int Count() const { return static_cast<int>(FMessages.size()); }
    // The translation of a message id, or the id itself when the catalogue has none (or an
    // empty one). Of plural entries the singular form is kept; entries with a context are keyed
    // "context\x04id", as gettext keys them.
    QString Translate(const QString &MsgId) const;
    bool Contains(const QString &MsgId) const { return FMessages.contains(MsgId); }

private:
    QHash<QString, QString> FMessages;
};
