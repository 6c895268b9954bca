/*
 * Ties the 2D code property sets to their inspector node through the type info of their common
 * base class.
 */
#include "qvxBarcode2DEditor.h"

#include "qvxBarcodeProperties.h"
#include "inspector/qvxDsgnIntf.h"

void RegisterBarcode2DEditors()
{
    PropertyEditorRegistry().Register(&TqvxBarcode2DProperties::StaticClassInfo().TypeInfo(), nullptr, QString(),
                                      PropertyEditorClassOf<TqvxBarcode2DPropertiesProperty>());
}
