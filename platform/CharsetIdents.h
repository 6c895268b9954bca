#pragma once
// The platform's font character-set identifiers ("ANSI_CHARSET", "GB2312_CHARSET", ...), one
// name per value, read both ways; the values are those of CodePages.h.
#include <QString>

#include <functional>

bool CharsetToIdent(int Charset, QString &Ident);
// Without regard to case.
bool IdentToCharset(QStringView Ident, int &Charset);
// Every identifier, in the table's order.
void GetCharsetValues(const std::function<void(const QString &)> &Proc);
