#pragma once
// The platform's edit masks ("mask;save literals;blank", as FormatMaskText reads them) as the
// input masks of Qt's line edit, so that a masked edit refuses what its mask does not allow
// while the user types.
#include <QChar>
#include <QString>

#include <vector>

struct TQtEditMask
{
    // QLineEdit::setInputMask's syntax; empty for an empty mask.
    QString InputMask;
    // Per character the line edit shows: a slot the user types into, or a literal.
    std::vector<bool> Slots;
    bool SaveLiterals = true;
    QChar Blank = QLatin1Char('_');
};

TQtEditMask QtEditMask(const QString &EditMask);
