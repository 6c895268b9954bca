// Component lookup and reference names of the template format.
#include "qvxUtils.h"

#include "Exceptions.h"
#include "Forms.h"
#include "qvxClass.h"

namespace {

// Forms and data modules are the owners whose name alone can start a qualified reference.
bool utilsIsFormLike(const TComponent *c)
{
    return c->InheritsFrom(u"TCustomForm") || c->InheritsFrom(u"TDataModule");
}

bool utilsIsFrame(const TComponent *c)
{
    return c->InheritsFrom(u"TCustomFrame");
}

} // namespace

// The cases go from the shortest form to the longest. A component "Query1" is written as "Query1"
// beside the report, "Form2.Query1" on another form and "Form2.Frame1.Query1" inside a frame
// there.
QString ComponentRefName(const TComponent *Owner, const TComponent *Obj)
{
    if (!Obj)
        return {};
    const TComponent *objOwner = Obj->Owner();
    auto *report = dynamic_cast<TqvxComponent *>(const_cast<TComponent *>(Owner));
    // The last condition lets a report use the plain name for components that share its own owner.
    // FindComponentByPath relies on the same rule when it falls back to Owner->Owner().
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
        const qsizetype dot = Name.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            // "Form.Component" or "Form.Frame.Component": the form or data module is a global
            // one of the application, the rest is looked up among what it owns.
            TComponent *form = FindGlobalComponent(QStringView(Name).left(dot));
            if (!form)
                return nullptr;
            // For "Form2.Frame1.Query1" rest is "Frame1.Query1" and second is 6, which splits it
            // into the frame and its component. The part after the first dot is cut to 255
            // characters.
            const QStringView rest = QStringView(Name).mid(dot + 1).left(255);
            const qsizetype second = rest.indexOf(QLatin1Char('.'));
            if (second < 0)
                return form->FindComponent(rest);
            TComponent *frame = form->FindComponent(rest.left(second));
            return frame ? frame->FindComponent(rest.mid(second + 1)) : nullptr;
        }
        if (!Owner)
            return nullptr;
        // The owner's own components come first, so one of them hides a component of the same name
        // on the form that owns the report.
        TComponent *found = Owner->FindComponent(Name);
        auto *report = dynamic_cast<TqvxComponent *>(Owner);
        if (!found && report && report->AsReport() && Owner->Owner())
            found = Owner->Owner()->FindComponent(Name);
        return found;
    } catch (const Exception &) {
        // Only an exception raised during the lookup ends up here, reported with the full path. A
        // plain miss returns null.
        throw EClassNotFound(QStringLiteral("Missing ") + Name);
    }
}
