#pragma once
// The published BarProperties of a 2D code object. A set holds no values of its own: it reads
// and writes the settings of the encoder it is bound to, so the inspector, scripts and templates
// always see the active symbology's settings.
#include "Components.h"
#include "PlatformTypes.h"

class TqvxBarcode2DBase;

class TqvxBarcode2DProperties : public TPersistent
{
public:
    TqvxBarcode2DProperties() = default;
    QVX_CLASS_INFO;

    // The encoder whose settings the set shows (not owned).
    TqvxBarcode2DBase *Whose() const { return FWhose; }
    void SetWhose(TqvxBarcode2DBase *Value) { FWhose = Value; }

    const TNotifyEvent &OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    void Changed()
    {
        if (FOnChange)
            FOnChange(this);
    }

    TqvxBarcode2DBase *FWhose = nullptr;

private:
    TNotifyEvent FOnChange;
};
