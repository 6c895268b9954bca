#pragma once
// TqvxCheckBoxView, the check-box report object: a cross, a check mark, two diagonals or a plus
// when its value is true, and an optional mark when it is false. The value comes from a data
// field, an expression or its own Checked property.
#include "TypInfo.h"
#include "qvxClass_views.h"

class QPainter;
class QRect;

enum TqvxCheckStyle { csCross, csCheck, csLineCross, csPlus };
QVX_ENUM_TYPE(TqvxCheckStyle, csCross, csCheck, csLineCross, csPlus)
enum TqvxUncheckStyle { usEmpty, usCross, usLineCross, usMinus };
QVX_ENUM_TYPE(TqvxUncheckStyle, usEmpty, usCross, usLineCross, usMinus)

class TqvxCheckBoxView : public TqvxView
{
public:
    explicit TqvxCheckBoxView(TComponent *AOwner);

    QVX_CLASS_INFO;

    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    // Checked from the data field, else from Expression; kept as stored without either.
    void GetData() override;
    QString GetDescription() const override;

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    TqvxCheckStyle CheckStyle() const { return FCheckStyle; }
    void SetCheckStyle(TqvxCheckStyle Value) { FCheckStyle = Value; }
    TqvxUncheckStyle UncheckStyle() const { return FUncheckStyle; }
    void SetUncheckStyle(TqvxUncheckStyle Value) { FUncheckStyle = Value; }
    TColor CheckColor() const { return FCheckColor; }
    void SetCheckColor(TColor Value) { FCheckColor = Value; }
    const QString &Expression() const { return FExpression; }
    void SetExpression(const QString &Value) { FExpression = Value; }

private:
    void DrawMark(QPainter &Canvas, const QRect &Rect) const;

    bool FChecked = true;
    TqvxCheckStyle FCheckStyle = csCross;
    TqvxUncheckStyle FUncheckStyle = usEmpty;
    TColor FCheckColor = 0;
    QString FExpression;
};

// The class for the template reader and its palette entry.
void RegisterCheckBoxClasses();
void UnRegisterCheckBoxClasses();
