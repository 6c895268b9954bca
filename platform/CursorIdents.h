#pragma once
// The platform's mouse cursors: numbered (crDefault 0, the built-in ones negative, a program's
// own positive), named ("crHandPoint") and shown as Qt cursor shapes.
#include <QString>

#include <Qt>

#include <functional>


// The platform's cursor numbers, and the toolkit's own three.
enum : int {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
    crSize = crSizeAll,
    crHand = 150,
    crZoom = 151,
    crFormat = 152
};

bool CursorToIdent(int Cursor, QString &Ident);
// Without regard to case.
bool IdentToCursor(QStringView Ident, int &Cursor);
// Every identifier, in the table's order.
void GetCursorValues(const std::function<void(const QString &)> &Proc);
// The shape a cursor is shown with; Qt::ArrowCursor for crDefault and for numbers without a
// cursor of their own.
Qt::CursorShape CursorToShape(int Cursor);
// Whether the number has a cursor of its own (-5 and numbers outside the table have none).
bool IsKnownCursor(int Cursor);
// The built-in cursor of a shape (the first listed where several share one).
int ShapeToCursor(Qt::CursorShape Shape);
