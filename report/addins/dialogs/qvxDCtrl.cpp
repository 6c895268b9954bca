/*
 * Supplies the class information of the dialog palette component and enters the dialog controls in
 * the class registry and the object registry. One table of classes and image indexes drives both
 * registration and removal, so a row added there is covered by both. The table holds pointers to
 * class information, not copies.
 */
#include "qvxDCtrl.h"
#include "qvxDCtrl_build.h"

#include "ClassRegistry.h"
#include "qvxClass_registry.h"
#include "qvxUtils.h"

#include <QImage>

// Each byte of Key becomes one character before the lookup, so keys must be Latin-1; UTF-8 beyond
// ASCII would be garbled.
QString qvxdctrl::DescriptionOf(const char *Key)
{
    return qvxResourceText(QString::fromLatin1(Key));
}

const TClassInfo &TqvxDialogControls::StaticClassInfo()
{
    // Built on the first call; later calls return the same object, so its address stays the same
    // for registering and unregistering.
    static const TClassInfo Info(TClassBuilder<TqvxDialogControls, TComponent>(QStringLiteral("TqvxDialogControls")).Take());
    return Info;
}

const std::vector<TqvxDialogControlEntry> &DialogControlEntries()
{
    // The palette lists the controls in this order.
    static const std::vector<TqvxDialogControlEntry> Entries = {
        {&TqvxLabelControl::StaticClassInfo(), 12},       {&TqvxEditControl::StaticClassInfo(), 13},
        {&TqvxMemoControl::StaticClassInfo(), 14},        {&TqvxButtonControl::StaticClassInfo(), 15},
        {&TqvxCheckBoxControl::StaticClassInfo(), 16},    {&TqvxRadioButtonControl::StaticClassInfo(), 17},
        {&TqvxListBoxControl::StaticClassInfo(), 18},     {&TqvxComboBoxControl::StaticClassInfo(), 19},
        {&TqvxPanelControl::StaticClassInfo(), 44},       {&TqvxGroupBoxControl::StaticClassInfo(), 43},
        {&TqvxDateEditControl::StaticClassInfo(), 20},    {&TqvxImageControl::StaticClassInfo(), 3},
        {&TqvxBevelControl::StaticClassInfo(), 33},       {&TqvxBitBtnControl::StaticClassInfo(), 45},
        {&TqvxSpeedButtonControl::StaticClassInfo(), 46}, {&TqvxMaskEditControl::StaticClassInfo(), 47},
        {&TqvxCheckListBoxControl::StaticClassInfo(), 48},
    };
    return Entries;
}

void RegisterDialogControlClasses()
{
    RegisterClasses({&TqvxDialogControls::StaticClassInfo()});
    for (const TqvxDialogControlEntry &entry : DialogControlEntries()) {
        RegisterClasses({entry.Class});
        // No category: the registry files dialog controls under the dialog pages by their base.
        ObjectRegistry().RegisterObject1(entry.Class, QImage(), QString(), QString(), 0, entry.ImageIndex);
    }
}

void UnRegisterDialogControlClasses()
{
    // Per control the steps run in reverse of registration, so no palette entry outlives its
    // class's registration.
    for (const TqvxDialogControlEntry &entry : DialogControlEntries()) {
        ObjectRegistry().Unregister(entry.Class);
        UnRegisterClasses({entry.Class});
    }
    UnRegisterClasses({&TqvxDialogControls::StaticClassInfo()});
}
