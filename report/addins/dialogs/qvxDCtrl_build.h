#pragma once
// What the published blocks of the dialog controls share: accessors that forward to the
// wrapped control, and the event properties named by the letters of the controls' table.
#include "TypInfo_Builder.h"
#include "qvxClass_dialog.h"

#include <functional>
#include <string_view>

namespace qvxdctrl {

// The wrapped control's getter and setter, as the class builder takes them.
template <auto Get>
inline constexpr auto Reads = [](const auto &Self) { return std::invoke(Get, *Self.Wrapped()); };
template <auto Set>
inline constexpr auto Writes = [](auto &Self, auto Value) { std::invoke(Set, *Self.Wrapped(), Value); };

// The event properties of Letters, in the table's order: C OnClick; D OnDblClick; E OnEnter and
// OnExit; K OnKeyDown, OnKeyPress, OnKeyUp; M OnMouseDown, OnMouseMove, OnMouseUp. OnChange (G)
// belongs to the classes that have it and comes first.
template <typename V, typename P>
TClassBuilder<V, P> &Events(TClassBuilder<V, P> &B, std::string_view Letters)
{
    const auto has = [&](char Letter) { return Letters.find(Letter) != std::string_view::npos; };
    if (has('C'))
        B.Prop(QStringLiteral("OnClick"), TypeInfoTqvxNotifyEvent(), &V::OnClick, &V::OnClick);
    if (has('D'))
        B.Prop(QStringLiteral("OnDblClick"), TypeInfoTqvxNotifyEvent(), &V::OnDblClick, &V::OnDblClick);
    if (has('E')) {
        B.Prop(QStringLiteral("OnEnter"), TypeInfoTqvxNotifyEvent(), &V::OnEnter, &V::OnEnter);
        B.Prop(QStringLiteral("OnExit"), TypeInfoTqvxNotifyEvent(), &V::OnExit, &V::OnExit);
    }
    if (has('K')) {
        B.Prop(QStringLiteral("OnKeyDown"), TypeInfoTqvxKeyEvent(), &V::OnKeyDown, &V::OnKeyDown);
        B.Prop(QStringLiteral("OnKeyPress"), TypeInfoTqvxKeyPressEvent(), &V::OnKeyPress, &V::OnKeyPress);
        B.Prop(QStringLiteral("OnKeyUp"), TypeInfoTqvxKeyEvent(), &V::OnKeyUp, &V::OnKeyUp);
    }
    if (has('M')) {
        B.Prop(QStringLiteral("OnMouseDown"), TypeInfoTqvxMouseEvent(), &V::OnMouseDown, &V::OnMouseDown);
        B.Prop(QStringLiteral("OnMouseMove"), TypeInfoTqvxMouseMoveEvent(), &V::OnMouseMove, &V::OnMouseMove);
        B.Prop(QStringLiteral("OnMouseUp"), TypeInfoTqvxMouseEvent(), &V::OnMouseUp, &V::OnMouseUp);
    }
    return B;
}

// The resource text of a description key.
QString DescriptionOf(const char *Key);

} // namespace qvxdctrl
