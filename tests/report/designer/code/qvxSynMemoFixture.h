#pragma once
// The code editor offscreen, 600 by 300 pixels, with its default Courier New 10, for the tests
// of its keys, marks, colouring and completion.
#include "code/qvxSynMemo.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class SynMemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Memo = std::make_unique<TqvxSyntaxMemo>();
        Memo->resize(600, 300);
        Memo->show();
        QApplication::setActiveWindow(Memo.get());
        Memo->setFocus();
    }
    void TearDown() override { Memo.reset(); }

    // Lines and caret (column, line) to start from.
    void Start(const QStringList &Lines, int X = 1, int Y = 1)
    {
        Memo->SetLines(Lines);
        Memo->SetPos(X, Y);
    }
    void Key(int Key, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        QTest::keyClick(Memo.get(), Qt::Key(Key), Mods);
    }
    void Type(const QString &Text) { QTest::keyClicks(Memo.get(), Text); }
    QPoint Caret() const { return Memo->GetPos(); }
    // The colour codes of a line as digits ("1" text, "3" comment, ...), "." for a character
    // that kept its own value.
    QString Codes(int Line) const
    {
        QString digits;
        for (QChar c : Memo->LineCodes(Line))
            digits += c.unicode() >= 1 && c.unicode() <= 6 ? QChar(u'0' + c.unicode()) : QChar(u'.');
        return digits;
    }

    std::unique_ptr<TqvxSyntaxMemo> Memo;
};
