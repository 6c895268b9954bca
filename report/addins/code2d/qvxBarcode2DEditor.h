#pragma once
// The inspector's editor of a 2D code's BarProperties: a read-only node whose rows are the
// published settings of the set the object's BarType made. The set belongs to one object's
// encoder, so the node serves one selected object only.
#include "inspector/qvxDsgnIntf_stdprops.h"

class TqvxBarcode2DPropertiesProperty : public TqvxClassProperty
{
public:
    QVX_PROPERTY_EDITOR(TqvxBarcode2DPropertiesProperty, TqvxClassProperty)
    TqvxPropertyAttributes GetAttributes() const override { return {paSubProperties, paReadOnly}; }
};

// Start-up of the 2D unit's designer side: the editor for every property of type
// TqvxBarcode2DProperties. Nothing is taken back at shutdown; the registry goes with the
// designer's own shutdown.
void RegisterBarcode2DEditors();
