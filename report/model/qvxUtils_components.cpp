// Component lookup and reference names of the template format.
#include "qvxUtils.h"

#include "Exceptions.h"
#include "qvxClass.h"

namespace {

bool utilsIsFormLike(const TComponent *c)
{
    return c->InheritsFrom(u"TCustomForm") || c->InheritsFrom(u"TDataModule");
}

bool utilsIsFrame(const TComponent *c)
{
    return c->InheritsFrom(u"TCustomFrame");
}

} // namespace

QString ComponentRefName(const TComponent *Owner, const TComponent *Obj)
{
    if (!Obj)
        return {};
    const TComponent *objOwner = Obj->Owner();
    auto *report = dynamic_cast<TqvxComponent *>(const_cast<TComponent *>(Owner));
    if (!objOwner || objOwner == Owner || (report && report->AsReport() && objOwner == Owner->Owner()))
        return Obj->Name();
    if (utilsIsFormLike(objOwner))
        return objOwner->Name() + QLatin1Char('.') + Obj->Name();
    if (utilsIsFrame(objOwner)) {
        if (objOwner->Owner())
            return objOwner->Owner()->Name() + QLatin1Char('.') + objOwner->Name() + QLatin1Char('.') + Obj->Name();
        return objOwner->Name() + QLatin1Char('.') + Obj->Name();
    }
    return {};
}

TComponent *FindComponentByPath(TComponent *Owner, const QString &Name)
{
    try {
        // Qualified names point into the application's global forms and data modules; this
        // program keeps its data in the report, so there are none to search.
        if (Name.contains(QLatin1Char('.')) || !Owner)
            return nullptr;
        TComponent *found = Owner->FindComponent(Name);
        auto *report = dynamic_cast<TqvxComponent *>(Owner);
        if (!found && report && report->AsReport() && Owner->Owner())
            found = Owner->Owner()->FindComponent(Name);
        return found;
    } catch (const Exception &) {
        throw EClassNotFound(QStringLiteral("Missing ") + Name);
    }
}
