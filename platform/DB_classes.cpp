// Class descriptions of the data-access layer: the class names and ancestors that scripts and
// the class registry see.
#include "DBClient.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"

// Defines StaticClassInfo for a class that publishes no events here. The class name is turned into
// text by the preprocessor, so renaming the C++ class also changes the name that scripts see. The
// description is a function-local static: it is built once, on the first call, and callers may
// keep the returned reference.
#define QVX_DB_CLASS(Class, Parent)                                                               \
    const TClassInfo &Class::StaticClassInfo()                                                     \
    {                                                                                              \
        static const TClassInfo Info(TClassBuilder<Class, Parent>(QStringLiteral(#Class)).Take()); \
        return Info;                                                                               \
    }

// The events are published so that scripts can bind procedures to them by name.
const TClassInfo &TDataSet::StaticClassInfo()
{
    // One type describes each handler signature: Notify for events that pass just the data set,
    // Filter for OnFilterRecord, which also passes Accept by reference. Both are static and stand
    // before Info, whose initializer uses them.
    static const TTypeInfo Notify = TTypeInfo::Method(QStringLiteral("TDataSetNotifyEvent"));
    static const TTypeInfo Filter = TTypeInfo::Method(QStringLiteral("TFilterRecordEvent"));
    using T = TDataSet;
    // The text in each entry is the name a script binds to, and it is written by hand beside the
    // member pointer. Renaming a member therefore leaves the script name unchanged, and a new
    // event stays unknown to scripts until it gets an entry here. The type in each entry must fit
    // the member's signature.
    static const TClassInfo Info(TClassBuilder<T, TComponent>(QStringLiteral("TDataSet"))
                                     .Event(QStringLiteral("BeforeOpen"), Notify, &T::BeforeOpen, &T::BeforeOpen)
                                     .Event(QStringLiteral("AfterOpen"), Notify, &T::AfterOpen, &T::AfterOpen)
                                     .Event(QStringLiteral("BeforeClose"), Notify, &T::BeforeClose, &T::BeforeClose)
                                     .Event(QStringLiteral("AfterClose"), Notify, &T::AfterClose, &T::AfterClose)
                                     .Event(QStringLiteral("BeforeInsert"), Notify, &T::BeforeInsert, &T::BeforeInsert)
                                     .Event(QStringLiteral("AfterInsert"), Notify, &T::AfterInsert, &T::AfterInsert)
                                     .Event(QStringLiteral("BeforeEdit"), Notify, &T::BeforeEdit, &T::BeforeEdit)
                                     .Event(QStringLiteral("AfterEdit"), Notify, &T::AfterEdit, &T::AfterEdit)
                                     .Event(QStringLiteral("BeforePost"), Notify, &T::BeforePost, &T::BeforePost)
                                     .Event(QStringLiteral("AfterPost"), Notify, &T::AfterPost, &T::AfterPost)
                                     .Event(QStringLiteral("BeforeCancel"), Notify, &T::BeforeCancel, &T::BeforeCancel)
                                     .Event(QStringLiteral("AfterCancel"), Notify, &T::AfterCancel, &T::AfterCancel)
                                     .Event(QStringLiteral("BeforeDelete"), Notify, &T::BeforeDelete, &T::BeforeDelete)
                                     .Event(QStringLiteral("AfterDelete"), Notify, &T::AfterDelete, &T::AfterDelete)
                                     .Event(QStringLiteral("BeforeScroll"), Notify, &T::BeforeScroll, &T::BeforeScroll)
                                     .Event(QStringLiteral("AfterScroll"), Notify, &T::AfterScroll, &T::AfterScroll)
                                     .Event(QStringLiteral("OnCalcFields"), Notify, &T::OnCalcFields, &T::OnCalcFields)
                                     .Event(QStringLiteral("OnFilterRecord"), Filter, &T::OnFilterRecord, &T::OnFilterRecord)
                                     .Event(QStringLiteral("OnNewRecord"), Notify, &T::OnNewRecord, &T::OnNewRecord)
                                     .Take());
    return Info;
}

// The second argument names the ancestor that scripts see and has to be kept in step with the C++
// base class by hand. The order of these lines is free, since each description is built when it is
// first asked for.
QVX_DB_CLASS(TClientDataSet, TDataSet)
QVX_DB_CLASS(TMyClientDataSet, TClientDataSet)
QVX_DB_CLASS(TDataSource, TComponent)
QVX_DB_CLASS(TFieldDef, TPersistent)
QVX_DB_CLASS(TFieldDefs, TPersistent)
QVX_DB_CLASS(TFields, TPersistent)
const TClassInfo &TField::StaticClassInfo()
{
    // Of the field events, OnGetText alone is published; OnValidate and OnChange, which the data
    // set calls while a field is written, have no entry. TField is written out because the macro
    // has no room for events.
    static const TTypeInfo GetText = TTypeInfo::Method(QStringLiteral("TFieldGetTextEvent"));
    static const TClassInfo Info(TClassBuilder<TField, TComponent>(QStringLiteral("TField"))
                                     .Event(QStringLiteral("OnGetText"), GetText, &TField::OnGetText, &TField::OnGetText)
                                     .Take());
    return Info;
}
// TWideStringField and TGuidField name TStringField as their ancestor, not TField, so a script's
// test for a string field can cover them too.
QVX_DB_CLASS(TStringField, TField)
QVX_DB_CLASS(TWideStringField, TStringField)
QVX_DB_CLASS(TGuidField, TStringField)
QVX_DB_CLASS(TNumericField, TField)
QVX_DB_CLASS(TIntegerField, TNumericField)
QVX_DB_CLASS(TSmallintField, TIntegerField)
QVX_DB_CLASS(TWordField, TIntegerField)
QVX_DB_CLASS(TAutoIncField, TIntegerField)
QVX_DB_CLASS(TLargeintField, TNumericField)
QVX_DB_CLASS(TFloatField, TNumericField)
QVX_DB_CLASS(TCurrencyField, TFloatField)
QVX_DB_CLASS(TBCDField, TFloatField)
QVX_DB_CLASS(TFMTBCDField, TFloatField)
QVX_DB_CLASS(TBooleanField, TField)
QVX_DB_CLASS(TDateTimeField, TField)
QVX_DB_CLASS(TDateField, TDateTimeField)
QVX_DB_CLASS(TTimeField, TDateTimeField)
QVX_DB_CLASS(TSQLTimeStampField, TDateTimeField)
QVX_DB_CLASS(TBinaryField, TField)
QVX_DB_CLASS(TBytesField, TBinaryField)
QVX_DB_CLASS(TVarBytesField, TBinaryField)
QVX_DB_CLASS(TBlobField, TField)
QVX_DB_CLASS(TMemoField, TBlobField)
QVX_DB_CLASS(TWideMemoField, TMemoField)
QVX_DB_CLASS(TGraphicField, TBlobField)
QVX_DB_CLASS(TVariantField, TField)

#undef QVX_DB_CLASS

void RegisterDBClasses()
{
    // Taking these addresses calls the four functions, so their descriptions are built here at the
    // latest. Field and definition classes are described above but not put on this list; a new
    // data set class that should be registered needs an entry here besides its macro line.
    RegisterClasses({&TDataSet::StaticClassInfo(), &TClientDataSet::StaticClassInfo(), &TMyClientDataSet::StaticClassInfo(),
                     &TDataSource::StaticClassInfo()});
}
