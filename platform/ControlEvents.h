#pragma once
// The platform's events of controls and forms (mouse, keyboard, closing, resizing) with the
// values they carry. Events are method pointers on the platform; here they are std::function
// values, published as event properties through the reflection registry (TClassBuilder::Event)
// and set by name, which is how scripts bind their procedures to them.
#include "TObject.h"
#include "TypInfo.h"

#include <QChar>

#include <cstdint>
#include <functional>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and buttons held while an event happened; the first eight fit the low byte that scripts
// receive.
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble, ssTouch, ssPen, ssCommand, ssHorizontal };
using TShiftState = TSet<TShiftStateFlag>;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TMouseEvent = std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject *Sender, TShiftState Shift, int X, int Y)>;
// Key is a virtual-key code (the platform's Word).
using TKeyEvent = std::function<void(TObject *Sender, std::uint16_t &Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject *Sender, QChar &Key)>;
using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;
using TCanResizeEvent = std::function<void(TObject *Sender, int &NewWidth, int &NewHeight, bool &Resize)>;

// Type descriptions of the event properties.
inline const TTypeInfo &TypeInfoTMouseEvent()
{
    static const TTypeInfo Info = TTypeInfo::Method(QStringLiteral("TMouseEvent"));
    return Info;
}
inline const TTypeInfo &TypeInfoTMouseMoveEvent()
{
    static const TTypeInfo Info = TTypeInfo::Method(QStringLiteral("TMouseMoveEvent"));
    return Info;
}
inline const TTypeInfo &TypeInfoTKeyEvent()
{
    static const TTypeInfo Info = TTypeInfo::Method(QStringLiteral("TKeyEvent"));
    return Info;
}
inline const TTypeInfo &TypeInfoTKeyPressEvent()
{
    static const TTypeInfo Info = TTypeInfo::Method(QStringLiteral("TKeyPressEvent"));
    return Info;
}
inline const TTypeInfo &TypeInfoTCloseEvent()
{
    static const TTypeInfo Info = TTypeInfo::Method(QStringLiteral("TCloseEvent"));
    return Info;
}
inline const TTypeInfo &TypeInfoTCloseQueryEvent()
{
    static const TTypeInfo Info = TTypeInfo::Method(QStringLiteral("TCloseQueryEvent"));
    return Info;
}
inline const TTypeInfo &TypeInfoTCanResizeEvent()
{
    static const TTypeInfo Info = TTypeInfo::Method(QStringLiteral("TCanResizeEvent"));
    return Info;
}
