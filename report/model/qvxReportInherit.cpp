// Parent templates: a report that names a parent holds the parent's objects, variables and
// styles marked as inherited plus its own changes, and writes only its differences from a copy
// of the parent it keeps.
#include "qvxClass_report.h"

#include "od_iinterpreter.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxInheritError.h"
#include "qvxReportInherit.h"
#include "qvxStyles.h"
#include "qvxUtils.h"
#include "qvxVariables.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <functional>

namespace {

QString inhSlashes(const QString &Name)
{
    return QString(Name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The parent's script, kept in the child as comments. Each line is a comment of its own, so
// that nothing in the parent's text (a closing brace, "*/", "/\") can end the comment early
// and run the rest as code.
QStringList inhCommentedScript(const QString &Language, const QStringList &Lines)
{
    const QString marker = Language.compare(QLatin1String("VirizIvizev"), Qt::CaseInsensitive) == 0
                               ? QStringLiteral("'")
                               : QStringLiteral("//");
    QStringList result;
    result.reserve(Lines.size() + 1);
    result.append(marker + QStringLiteral("**********Script from parent report**********"));
    for (const QString &line : Lines)
        result.append(marker + line);
    return result;
}

// Attribute values naming a renamed object are changed to the new name.
void inhRenameReferences(TqvxXMLItem *Item, const QHash<QString, QString> &Renamed)
{
    if (Renamed.isEmpty())
        return;
    QString text = Item->Text();
    bool changed = false;
    for (auto it = Renamed.cbegin(); it != Renamed.cend(); ++it) {
        const QString from = QLatin1String("=\"") + EscapeXmlText(it.key()) + QLatin1Char('"');
        if (!text.contains(from))
            continue;
        // The element's own name is its own business.
        const QString to = QLatin1String("=\"") + EscapeXmlText(it.value()) + QLatin1Char('"');
        const QString ownName = QLatin1String(" Name") + from;
        const bool hasOwn = text.contains(ownName);
        if (hasOwn)
            text.replace(ownName, QStringLiteral(" Name=\"\x01\""));
        text.replace(from, to);
        if (hasOwn)
            text.replace(QStringLiteral(" Name=\"\x01\""), ownName);
        changed = true;
    }
    if (changed)
        Item->SetText(text);
    for (int i = 0; i < Item->Count(); ++i)
        inhRenameReferences(Item->Items(i), Renamed);
}

} // namespace

QString qvxLoaderTemplateName(const QString &Name)
{
    // Never a canonical path (those begin with "/"), so the two kinds of entry do not meet.
    return QStringLiteral("template:") + inhSlashes(Name).trimmed().toLower();
}

QString qvxCanonicalTemplatePath(const QString &Path)
{
    const QFileInfo info(Path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

TqvxTemplateChainEntry::TqvxTemplateChainEntry(QStringList &Chain, const QString &Path)
    : FChain(Chain), FAdded(!Path.isEmpty() && !Chain.contains(Path))
{
    if (FAdded)
        FChain.append(Path);
}

TqvxTemplateChainEntry::~TqvxTemplateChainEntry()
{
    if (FAdded)
        FChain.removeLast();
}

QString TqvxReport::ResolveTemplatePath(const QString &Name) const
{
    const QString name = inhSlashes(Name);
    if (QDir::isAbsolutePath(name))
        return QFileInfo(name).isFile() ? name : QString();
    const QString folder = FFileName.isEmpty() ? QDir::currentPath() : QFileInfo(FFileName).absolutePath();
    const QString beside = QDir::cleanPath(QDir(folder).filePath(name));
    if (QFileInfo(beside).isFile())
        return beside;
    const QString inApp = QDir::cleanPath(QDir(GetApplicationFolder()).filePath(name));
    if (QFileInfo(inApp).isFile())
        return inApp;
    return {};
}

void TqvxReport::KeepParentReportFor(const QString &NewFileName, const QString &FromFileName)
{
    const QString from = FromFileName.isEmpty() ? FFileName : FromFileName;
    if (FParentReport.isEmpty() || OnLoadTemplate || from.isEmpty() || NewFileName.isEmpty())
        return;
    const QString name = inhSlashes(FParentReport);
    if (QDir::isAbsolutePath(name))
        return;
    const QString parent = QDir::cleanPath(QDir(QFileInfo(from).absolutePath()).filePath(name));
    if (!QFileInfo(parent).isFile())
        return;
    QString moved = QDir(QFileInfo(NewFileName).absolutePath()).relativeFilePath(parent);
    // Written back in the form it was read.
    if (FParentReport.contains(QLatin1Char('\\')))
        moved.replace(QLatin1Char('/'), QLatin1Char('\\'));
    FParentReport = moved;
}

void TqvxReport::MarkAncestors(bool Value)
{
    // The flag is the base's to keep; the report sets it on objects of its own tree.
    void (TqvxComponent::*setFlag)(bool) = &TqvxReport::SetAncestorFlag;
    for (TqvxComponent *c : AllObjects())
        (c->*setFlag)(Value);
    SetAncestorFlag(Value);
}

void TqvxReport::SetParentReport(const QString &Value)
{
    FParentReport = Value;
    FParentReportObject.reset();
    FScript->SetParent(FSavedParentScript);
    if (Value.isEmpty()) {
        MarkAncestors(false);
        return;
    }
    if (!LoadParentTemplate(Value))
        return;
    FParentReport = Value;
}

bool TqvxReport::LoadParentTemplate(const QString &Value)
{
    if (FParentLevel >= qvxMaxParentLevels) {
        AddError(QStringLiteral("Parent template \"%1\" nested deeper than %2 levels").arg(Value).arg(qvxMaxParentLevels));
        return false;
    }
    const QString fileName = FFileName;
    TqvxXMLSerializer *serializer = FXMLSerializer;
    std::unique_ptr<TqvxReport> copy;
    if (ReloadKeepsParent(Value)) {
        // Read again, the template inherits what it inherited: the parent files as they are now
        // could make another report of it (a parent changed on disk, or a template saved
        // elsewhere whose parents name each other in a loop that is then cut at another place,
        // so that objects of its own would seem to come from a parent).
        copy = std::move(FReloadParent);
        QBuffer content;
        content.open(QIODevice::ReadWrite);
        copy->WriteParentContent(&content);
        content.seek(0);
        ++FParentLevel;
        struct LevelGuard
        {
            int &Level;
            ~LevelGuard() { --Level; }
        } levelGuard{FParentLevel};
        LoadFromStream(&content);
    } else if (!(copy = ReadParentTemplate(Value))) {
        return false;
    }
    FParentReportObject = std::move(copy);
    FFileName = fileName;

    for (int i = 0; i < FVariables->Count(); ++i)
        FVariables->Items(i)->IsInherited = true;
    if (TCollection *styles = FStyles.get())
        for (int i = 0; i < styles->Count(); ++i)
            if (auto *item = dynamic_cast<TqvxCollectionItem *>(styles->Items(i)))
                item->IsInherited = true;
    MarkAncestors(true);
    FXMLSerializer = serializer;
    return true;
}

bool TqvxReport::ReloadKeepsParent(const QString &Value) const
{
    if (!FReloadParent || FParentLevel != 0)
        return false;
    if (Value == FReloadParentName)
        return true;
    if (OnLoadTemplate)
        return false;
    // Another text for the same file, or a name written for the folder the template was in
    // before it was saved elsewhere (an undo back past Save As), which names nothing here.
    const QString path = ResolveTemplatePath(Value);
    return path.isEmpty() || qvxCanonicalTemplatePath(path) == qvxCanonicalTemplatePath(FReloadParent->FFileName);
}

std::unique_ptr<TqvxReport> TqvxReport::ReadParentTemplate(const QString &Value)
{
    const QString fileName = FFileName;
    // The file being read (or the report's own file) is on the chain, so that a parent naming
    // it is caught.
    TqvxTemplateChainEntry self(FLoadChain, fileName.isEmpty() ? QString() : qvxCanonicalTemplatePath(fileName));
    QString parentFile;
    ++FParentLevel;
    struct LevelGuard
    {
        int &Level;
        ~LevelGuard() { --Level; }
    } levelGuard{FParentLevel};
    // A host's loader is handed a template name, which need not be a file: the names it is
    // loading are on the chain too, so that a template naming itself, or any template being
    // loaded, as its parent is refused as a file would be, however the host reads it.
    const QString loaderName = OnLoadTemplate ? qvxLoaderTemplateName(Value) : QString();
    if (OnLoadTemplate && FLoadChain.contains(loaderName)) {
        AddError(QStringLiteral("Parent template \"%1\" refers back to a template being loaded").arg(Value));
        return nullptr;
    }
    TqvxTemplateChainEntry loading(FLoadChain, loaderName);
    if (OnLoadTemplate) {
        OnLoadTemplate(this, Value);
        parentFile = FFileName;
    } else {
        const QString path = ResolveTemplatePath(Value);
        if (path.isEmpty()) {
            // A child opened without its parent would be saved without it: say so.
            AddError(QStringLiteral("Parent template \"%1\" not found").arg(Value));
            return nullptr;
        }
        parentFile = qvxCanonicalTemplatePath(path);
        if (FLoadChain.contains(parentFile)) {
            AddError(QStringLiteral("Parent template \"%1\" refers back to a template being loaded").arg(Value));
            return nullptr;
        }
        LoadFromFile(path);
        parentFile = FFileName;
    }

    // The copy: a report of its own holding the parent as loaded. It is read silently: its
    // errors are the ones just collected here.
    auto copy = std::make_unique<TqvxReport>(nullptr);
    copy->FFileName = parentFile;
    copy->OnLoadTemplate = OnLoadTemplate;
    copy->FScript->SetOnGetUnit(FScript->OnGetUnit());
    copy->FLoadChain = FLoadChain;
    copy->FParentLevel = FParentLevel;
    if (!parentFile.isEmpty() && !copy->FLoadChain.contains(qvxCanonicalTemplatePath(parentFile)))
        copy->FLoadChain.append(qvxCanonicalTemplatePath(parentFile));
    copy->FReloading = true;
    copy->FEngineOptions->SetNewSilentMode(simSilent);
    {
        ++copy->FNestedLoads;
        try {
            copy->AssignAll(this);
        } catch (...) {
            --copy->FNestedLoads;
            throw;
        }
        --copy->FNestedLoads;
    }
    copy->FReloading = false;
    // The child's own parent name is written whatever the parent names: compared with the copy's,
    // a parent naming a template by the same text (a chain through folders, or a host's loader
    // that read nothing) would make the child's reference look inherited and drop it on save.
    copy->FParentReport.clear();
    // Custom paper: the parent's pages keep the width and height they were loaded with.
    for (TqvxComponent *c : copy->Objects())
        if (auto *page = dynamic_cast<TqvxReportPage *>(c))
            page->SetPaperSize(256);
    return copy;
}

void TqvxReport::WriteParentContent(QIODevice *Stream)
{
    // Without its own parent copy and its marks the copy compares nothing and writes every
    // object as what it is; both come back whatever the writing does.
    struct TKeepParent
    {
        TqvxReport &Copy;
        std::unique_ptr<TqvxReport> Parent;
        TqvxComponentList Marked;
        bool SelfMarked;
        ~TKeepParent()
        {
            void (TqvxComponent::*setFlag)(bool) = &TqvxReport::SetAncestorFlag;
            for (TqvxComponent *c : Marked)
                (c->*setFlag)(true);
            Copy.SetAncestorFlag(SelfMarked);
            Copy.FParentReportObject = std::move(Parent);
        }
    } keep{*this, std::move(FParentReportObject), {}, IsAncestor()};
    for (TqvxComponent *c : AllObjects())
        if (c->IsAncestor())
            keep.Marked.append(c);
    MarkAncestors(false);
    SaveToStream(Stream);
}

void TqvxReport::TakeAsOwn(TqvxComponent *Object)
{
    void (TqvxComponent::*setFlag)(bool) = &TqvxReport::SetAncestorFlag;
    if (Object && Object != this)
        (Object->*setFlag)(false);
}

void TqvxReport::GetAncestorObject(const QString &ComponentName, TPersistent *&Ancestor) const
{
    TqvxReport *parent = FParentReportObject.get();
    if (!parent)
        return;
    if (ComponentName.compare(Name(), Qt::CaseInsensitive) == 0)
        Ancestor = parent;
    else
        Ancestor = parent->FindObject(ComponentName);
}

void TqvxReport::AttachSerializer(TqvxXMLSerializer *Serializer, TqvxComponent *Target, bool Loading)
{
    if (Loading)
        FXMLSerializer = Serializer;
    // Only a whole template carries the custom data and compares with the parent; a single
    // object copied by the designer is written in full.
    if (!Serializer || Target != this)
        return;
    if (Loading) {
        Serializer->OnGetCustomDataEvent = OnGetCustomData;
    } else {
        Serializer->OnSaveCustomDataEvent = OnSaveCustomData;
        if (FParentReportObject)
            Serializer->OnGetAncestor = [this](const QString &ComponentName, TPersistent *&Ancestor) {
                // Only what came from the parent template is compared with it: an object of the
                // template's own that shares a name with one of the parent's is written whole,
                // or its definition would leave the file.
                if (const TqvxComponent *object = FindObject(ComponentName); object && !object->IsAncestor())
                    return;
                GetAncestorObject(ComponentName, Ancestor);
            };
    }
}

bool TqvxReport::InheritFromTemplate(const QString &templName, TqvxInheriteMode InheriteMode)
{
    auto absolute = [](const QString &Name) {
        const QString name = inhSlashes(Name);
        return name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('/'))
                   ? QFileInfo(name).absoluteFilePath()
                   : name;
    };
    const QString fileName = absolute(FFileName);
    const QString templ = absolute(templName);
    if (!fileName.isEmpty() && qvxCanonicalTemplatePath(fileName) == qvxCanonicalTemplatePath(templ))
        return false;

    auto copy = std::make_unique<TqvxReport>(nullptr);
    copy->FReloading = true;
    copy->FNestedLoads = 1;
    copy->FEngineOptions->SetNewSilentMode(simSilent);
    copy->FFileName = FFileName;
    copy->AssignAll(this);

    auto restore = [&] {
        const bool reloading = FReloading;
        FReloading = true;
        AssignAll(copy.get());
        FReloading = reloading;
    };

    QString parentName = templ;
    if (!fileName.isEmpty() && QDir::isAbsolutePath(templ))
        parentName = QDir(QFileInfo(fileName).absolutePath()).relativeFilePath(templ).replace(QLatin1Char('/'), QLatin1Char('\\'));
    {
        const bool reloading = FReloading;
        FReloading = true;
        SetParentReport(parentName);
        FReloading = reloading;
    }
    if (!FParentReportObject) {
        // Nothing was inherited (the template is missing or names this report again); the
        // report gets its content back and keeps the reason.
        const QStringList errors = FErrors;
        restore();
        AddLoadErrors(errors);
        return false;
    }

    bool clash = false;
    for (TqvxComponent *c : copy->AllObjects())
        if (!c->AsPage() && !c->Name().isEmpty() && FindObject(c->Name())) {
            clash = true;
            break;
        }
    TqvxInheriteMode mode = InheriteMode;
    if (mode == imDefault && clash) {
        bool deleteDuplicates = false;
        if (!ExecuteInheritErrorForm(deleteDuplicates)) {
            restore();
            return false;
        }
        mode = deleteDuplicates ? imDelete : imRename;
    }
    const QStringList parentScript = ScriptText();
    MergeFrom(copy.get(), mode, parentScript);
    return true;
}

void TqvxReport::MergeFrom(TqvxReport *Copy, TqvxInheriteMode Mode, const QStringList &ParentScript)
{
    // The copy's objects go through template XML into the report: the reader reuses an
    // existing object of the same name (the parent's pages), makes every other one anew and
    // resolves references once all exist.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        TqvxXMLSerializer writer(&buffer);
        writer.SerializeDefaultValues = true;
        writer.Owner = Copy;
        writer.WriteRootComponent(Copy, true);
    }
    buffer.seek(0);
    TqvxXMLDocument doc;
    doc.LoadFromStream(&buffer);
    TqvxXMLItem *root = doc.Root();

    // The report's own attributes: only what differs from a new report.
    {
        TqvxXMLSerializer attributes(nullptr);
        attributes.Owner = Copy;
        const QString parentReport = Copy->FParentReport;
        Copy->FParentReport.clear();
        root->SetText(attributes.ObjToXML(Copy));
        Copy->FParentReport = parentReport;
    }
    // The report's collections are merged below, not read over the parent's.
    for (int i = root->Count() - 1; i >= 0; --i) {
        const QString &name = root->Items(i)->Name();
        if (name.compare(QLatin1String("Datasets"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("Variables"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("Styles"), Qt::CaseInsensitive) == 0)
            root->Delete(i);
    }

    // Clashing objects (any but pages) are dropped or renamed.
    QHash<QString, QString> renamed;
    QStringList taken;
    auto nameTaken = [&](const QString &Candidate) {
        if (FindObject(Candidate) || Copy->FindObject(Candidate))
            return true;
        for (const QString &t : taken)
            if (t.compare(Candidate, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    std::function<void(TqvxXMLItem *)> sweep = [&](TqvxXMLItem *Parent) {
        for (int i = Parent->Count() - 1; i >= 0; --i) {
            TqvxXMLItem *item = Parent->Items(i);
            const QString name = item->Prop(QStringLiteral("Name"));
            TqvxComponent *existing = name.isEmpty() ? nullptr : FindObject(name);
            TqvxComponent *source = name.isEmpty() ? nullptr : Copy->FindObject(name);
            if (existing && !(source && source->AsPage() && existing->AsPage())) {
                if (Mode == imDelete) {
                    Parent->Delete(i);
                    continue;
                }
                QString base = source && !source->BaseName().isEmpty() ? source->BaseName() : name;
                QString candidate;
                for (int n = 1;; ++n) {
                    candidate = base + QString::number(n);
                    if (!nameTaken(candidate))
                        break;
                }
                taken.append(candidate);
                renamed.insert(name, candidate);
                item->SetProp(QStringLiteral("Name"), candidate);
            }
            sweep(item);
        }
    };
    sweep(root);
    inhRenameReferences(root, renamed);

    TqvxXMLSerializer reader(nullptr);
    reader.Owner = this;
    reader.HandleNestedProperties = true;
    const QString parentReport = FParentReport;
    // The root's attributes must not load another parent over the one just inherited.
    root->DeleteProp(QStringLiteral("ParentReport"));
    reader.ReadRootComponent(this, root);
    FParentReport = parentReport;
    AddLoadErrors(reader.Errors());

    // Data sets the copy used; one made anew under a new name takes that name.
    for (auto it = renamed.cbegin(); it != renamed.cend(); ++it)
        if (auto *ds = dynamic_cast<TqvxDataSet *>(FindObject(it.value()))) {
            ds->SetUserName(it.value());
            if (!FDataSets->Find(ds))
                FDataSets->Add(ds);
        }
    for (int i = 0; i < Copy->FDataSets->Count(); ++i) {
        const QString name = Copy->FDataSets->GetItem(i)->DataSetName();
        if (name.isEmpty() || FDataSets->Find(name))
            continue;
        if (TqvxDataSet *ds = FindDataSet(nullptr, name))
            FDataSets->Add(ds);
    }
    for (int i = 0; i < Copy->FVariables->Count(); ++i) {
        TqvxVariable *source = Copy->FVariables->Items(i);
        QString name = source->Name();
        if (FVariables->IndexOf(name) >= 0) {
            if (Mode == imDelete)
                continue;
            name += QStringLiteral("_renamed");
        }
        TqvxVariable *added = FVariables->Add();
        added->SetName(name);
        added->SetValue(source->Value());
    }
    if (TCollection *styles = FStyles.get())
        if (TCollection *sourceStyles = Copy->FStyles.get())
            for (int i = 0; i < sourceStyles->Count(); ++i) {
                auto *source = dynamic_cast<TqvxCollectionItem *>(sourceStyles->Items(i));
                if (!source)
                    continue;
                QString name = source->InheritedName();
                bool exists = false;
                for (int j = 0; j < styles->Count(); ++j)
                    if (auto *own = dynamic_cast<TqvxCollectionItem *>(styles->Items(j)))
                        exists = exists || own->InheritedName().compare(name, Qt::CaseInsensitive) == 0;
                if (exists && Mode == imDelete)
                    continue;
                auto *added = dynamic_cast<TqvxCollectionItem *>(styles->Add());
                if (!added)
                    continue;
                added->Assign(source);
                added->IsInherited = false;
                if (exists)
                    added->SetInheritedName(name + QStringLiteral("_renamed"));
            }

    SetScriptLanguage(Copy->ScriptLanguage());
    SetScriptText(Copy->ScriptText() + inhCommentedScript(FScriptLanguage, ParentScript));

    for (int i = 0; i < FDataSets->Count(); ++i) {
        TqvxDataSetItem *item = FDataSets->GetItem(i);
        item->SetDataSetName(item->DataSetName());
    }
}
