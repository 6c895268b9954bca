// Class descriptions of the data-access layer: the class names and ancestors that scripts and
// the class registry see.
#include "DBClient.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"

#define QVX_DB_CLASS(Class, Parent)                                                               \
    const TClassInfo &Class::StaticClassInfo()                                                     \
    {                                                                                              \
        static const TClassInfo Info(TClassBuilder<Class, Parent>(QStringLiteral(#Class)).Take()); \
        return Info;                                                                               \
    }

QVX_DB_CLASS(TDataSet, TComponent)
QVX_DB_CLASS(TClientDataSet, TDataSet)
QVX_DB_CLASS(TMyClientDataSet, TClientDataSet)
QVX_DB_CLASS(TDataSource, TComponent)
QVX_DB_CLASS(TFieldDef, TPersistent)
QVX_DB_CLASS(TFieldDefs, TPersistent)
QVX_DB_CLASS(TFields, TPersistent)
QVX_DB_CLASS(TField, TComponent)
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
    RegisterClasses({&TDataSet::StaticClassInfo(), &TClientDataSet::StaticClassInfo(), &TMyClientDataSet::StaticClassInfo(),
                     &TDataSource::StaticClassInfo()});
}
