/*
 * Translates cursor numbers to names and to Qt shapes, and back, by searching two constant tables.
 * The identifier functions share the name table through the IdentMap helpers; the shape functions
 * search the other one. The tables differ in extent: crHand, crZoom and crFormat have a shape but
 * no entry among the names. Nothing here changes state, so the functions may be called in any
 * order.
 */
#include "CursorIdents.h"

#include "IdentMap.h"

namespace {

// crSize has the same number as crSizeAll, -22, so the two cannot be told apart and the number is
// listed under crSizeAll alone.
const TIdentMapEntry cursorIdents[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},   {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
};

struct CursorShape
{
    int Cursor;
    Qt::CursorShape Shape;
};

// The cursor's own shape where Qt has one, the nearest otherwise.
const CursorShape cursorShapes[] = {
    {crDefault, Qt::ArrowCursor},       {crNone, Qt::BlankCursor},         {crArrow, Qt::ArrowCursor},
    {crCross, Qt::CrossCursor},         {crIBeam, Qt::IBeamCursor},        {crSizeNESW, Qt::SizeBDiagCursor},
    {crSizeNS, Qt::SizeVerCursor},      {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor},
    {crUpArrow, Qt::UpArrowCursor},     {crHourGlass, Qt::WaitCursor},     {crDrag, Qt::DragMoveCursor},
    {crNoDrop, Qt::ForbiddenCursor},    {crHSplit, Qt::SplitHCursor},      {crVSplit, Qt::SplitVCursor},
    {crMultiDrag, Qt::DragCopyCursor},  {crSQLWait, Qt::WaitCursor},       {crNo, Qt::ForbiddenCursor},
    {crAppStart, Qt::BusyCursor},       {crHelp, Qt::WhatsThisCursor},     {crHandPoint, Qt::PointingHandCursor},
    {crSizeAll, Qt::SizeAllCursor},
    // The toolkit's own: hand, zoom, and the format painter.
    {crHand, Qt::OpenHandCursor},       {crZoom, Qt::CrossCursor},         {crFormat, Qt::PointingHandCursor},
};

} // namespace

bool CursorToIdent(int Cursor, QString &Ident)
{
    return IntToIdent(Cursor, Ident, cursorIdents);
}

bool IdentToCursor(QStringView Ident, int &Cursor)
{
    return IdentToInt(Ident, Cursor, cursorIdents);
}

void GetCursorValues(const std::function<void(const QString &)> &Proc)
{
    GetIdentValues(Proc, cursorIdents);
}

Qt::CursorShape CursorToShape(int Cursor)
{
    for (const CursorShape &c : cursorShapes)
        if (c.Cursor == Cursor)
            return c.Shape;
    // An unknown number looks just like crDefault here; a caller that must tell them apart asks
    // IsKnownCursor.
    return Qt::ArrowCursor;
}

bool IsKnownCursor(int Cursor)
{
    for (const CursorShape &c : cursorShapes)
        if (c.Cursor == Cursor)
            return true;
    return false;
}

int ShapeToCursor(Qt::CursorShape Shape)
{
    // crDefault shares the arrow with crArrow and stands first, so it is skipped: Qt::ArrowCursor
    // gives crArrow, not 0. Table order settles the other ties, as Qt::ForbiddenCursor gives
    // crNoDrop before crNo is reached.
    for (const CursorShape &c : cursorShapes)
        if (c.Shape == Shape && c.Cursor != crDefault)
            return c.Cursor;
    return crDefault;
}
