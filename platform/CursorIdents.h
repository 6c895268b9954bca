#pragma once
// The platform's mouse cursors: numbered (crDefault 0, the built-in ones negative, a program's
// own positive), named ("crHandPoint") and shown as Qt cursor shapes.
#include <QString>

#include <Qt>

#include <cstdint>
#include <functional>

using TCursor = std::int16_t;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

bool CursorToIdent(int Cursor, QString &Ident);
// Without regard to case.
bool IdentToCursor(const QString &Ident, int &Cursor);
// Every identifier, in the table's order.
void GetCursorValues(const std::function<void(const QString &)> &Proc);
// The shape a built-in cursor is shown with; Qt::ArrowCursor for crDefault and for numbers
// that are not built in.
Qt::CursorShape CursorToShape(int Cursor);
// The built-in cursor of a shape (the first listed where several share one).
int ShapeToCursor(Qt::CursorShape Shape);
