/*
 * Shows the options of the designer's report in three tabs and writes them back on OK. Execute
 * ties the steps together: Load fills the controls, the form runs modally, and Save copies the
 * controls into the report. Until then the edits stay in the controls and in FPicture, a working
 * copy of the report's picture; only the template folder goes to the designer at once. FTemplates
 * and InheritLV are parallel lists, so a row number in one is an index into the other. Save
 * handles a change of parent report in the middle, between the print settings and the descriptive
 * fields.
 */
#include "editors/qvxEditReport.h"

#include "Graphics_picture.h"
#include "SafeTextEdit.h"
#include "StringList.h"
#include "SysUtils.h"
#include "UIService.h"
#include "qvxClass_options.h"
#include "qvxClass_report.h"
#include "editors/qvxEditPicture.h"
#include "base/qvxDesgnServices.h"
#include "QtGuard.h"
#include "qvxPrinter.h"
#include "qvxReportInherit.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPixmap>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

QString Res(int AKey)
{
    return GlobalResources().ResourceByNumber(AKey);
}

QString Res(const char *AKey)
{
    return GlobalResources().Get(QLatin1String(AKey));
}

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <class T>
T *Named(T *AWidget, const char *AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

QGroupBox *Group(QWidget *AParent, const char *AName, int AKey)
{
    return Named(new QGroupBox(Res(AKey), AParent), AName);
}

QLabel *Label(QWidget *AParent, const char *AName, int AKey)
{
    return Named(new QLabel(Res(AKey), AParent), AName);
}

} // namespace

// A null designer is accepted: the form then has no parent window and no report, and Load and Save
// return without doing anything.
TqvxReportEditorForm::TqvxReportEditorForm(TqvxDesignerServices *ADesigner)
    : TqvxEditDialog(ADesigner ? ADesigner->DesignerWindow() : nullptr), FDesigner(ADesigner), FReport(ADesigner ? ADesigner->Report() : nullptr),
      FTemplates(std::make_unique<TStringList>()), FPicture(std::make_unique<TPicture>())
{
    setObjectName(QStringLiteral("qvxReportEditorForm"));
    setWindowTitle(Res(4700));
    PageControl = Named(new QTabWidget(this), "PageControl");

    // --- general ---
    GeneralTS = Named(new QWidget, "GeneralTS");
    QGroupBox *settings = Group(GeneralTS, "ReportSettingsL", 4702);
    PrintersLB = Named(new QListWidget(settings), "PrintersLB");
    PrintersLB->setIconSize(QSize(16, 16));
    CopiesE = Named(new QLineEdit(QStringLiteral("1"), settings), "CopiesE");
    CollateCB = Named(new QCheckBox(Res(4706), settings), "CollateCB");
    auto *settingsGrid = new QGridLayout(settings);
    settingsGrid->addWidget(PrintersLB, 0, 0, 1, 3);
    settingsGrid->addWidget(Label(settings, "CopiesL", 4703), 1, 0);
    settingsGrid->addWidget(CopiesE, 1, 1);
    settingsGrid->addWidget(CollateCB, 1, 2);
    QGroupBox *general = Group(GeneralTS, "GeneralL", 4704);
    PasswordE = Named(new QLineEdit(general), "PasswordE");
    PasswordE->setEchoMode(QLineEdit::Password);
    DoublePassCB = Named(new QCheckBox(Res(4707), general), "DoublePassCB");
    PrintIfEmptyCB = Named(new QCheckBox(Res(4708), general), "PrintIfEmptyCB");
    auto *generalGrid = new QGridLayout(general);
    generalGrid->addWidget(Label(general, "PasswordL", 4705), 0, 0);
    generalGrid->addWidget(PasswordE, 0, 1);
    generalGrid->addWidget(DoublePassCB, 1, 0, 1, 2);
    generalGrid->addWidget(PrintIfEmptyCB, 2, 0, 1, 2);
    auto *generalBox = new QVBoxLayout(GeneralTS);
    generalBox->addWidget(settings);
    generalBox->addWidget(general);
    PageControl->addTab(GeneralTS, Res(4701));

    // --- description ---
    DescriptionTS = Named(new QWidget, "DescriptionTS");
    QGroupBox *description = Group(DescriptionTS, "DescriptionL", 4720);
    NameE = Named(new QLineEdit(description), "NameE");
    DescriptionE = Named(new TSafePlainTextEdit(description), "DescriptionE");
    AuthorE = Named(new QLineEdit(description), "AuthorE");
    PictureImg = Named(new QLabel(description), "PictureImg");
    PictureImg->setAlignment(Qt::AlignCenter);
    PictureImg->setFixedSize(64, 64);
    PictureImg->setFrameShape(QFrame::StyledPanel);
    PictureB = Named(new QPushButton(Res(4722), description), "PictureB");
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(PictureImg);
    pictureRow->addWidget(PictureB, 0, Qt::AlignBottom);
    pictureRow->addStretch();
    auto *descriptionForm = new QFormLayout(description);
    descriptionForm->addRow(Label(description, "NameL", 4710), NameE);
    descriptionForm->addRow(Label(description, "Description1L", 4711), DescriptionE);
    descriptionForm->addRow(Label(description, "PictureL", 4712), pictureRow);
    descriptionForm->addRow(Label(description, "AuthorL", 4713), AuthorE);
    QGroupBox *version = Group(DescriptionTS, "VersionL", 4721);
    MajorE = Named(new QLineEdit(version), "MajorE");
    MinorE = Named(new QLineEdit(version), "MinorE");
    ReleaseE = Named(new QLineEdit(version), "ReleaseE");
    BuildE = Named(new QLineEdit(version), "BuildE");
    Created1L = Named(new QLabel(version), "Created1L");
    Modified1L = Named(new QLabel(version), "Modified1L");
    auto *versionGrid = new QGridLayout(version);
    versionGrid->addWidget(Label(version, "MajorL", 4714), 0, 0);
    versionGrid->addWidget(MajorE, 0, 1);
    versionGrid->addWidget(Label(version, "MinorL", 4715), 1, 0);
    versionGrid->addWidget(MinorE, 1, 1);
    versionGrid->addWidget(Label(version, "ReleaseL", 4716), 2, 0);
    versionGrid->addWidget(ReleaseE, 2, 1);
    versionGrid->addWidget(Label(version, "BuildL", 4717), 3, 0);
    versionGrid->addWidget(BuildE, 3, 1);
    versionGrid->addWidget(Label(version, "CreatedL", 4718), 0, 2);
    versionGrid->addWidget(Created1L, 0, 3);
    versionGrid->addWidget(Label(version, "ModifiedL", 4719), 1, 2);
    versionGrid->addWidget(Modified1L, 1, 3);
    auto *descriptionBox = new QVBoxLayout(DescriptionTS);
    descriptionBox->addWidget(description);
    descriptionBox->addWidget(version);
    PageControl->addTab(DescriptionTS, Res(4709));

    // --- inheritance ---
    InheritTS = Named(new QWidget, "InheritTS");
    QGroupBox *inherit = Group(InheritTS, "InheritGB", 4723);
    InheritStateL = Named(new QLabel(inherit), "InheritStateL");
    DontChangeRB = Named(new QRadioButton(Res(4725), inherit), "DontChangeRB");
    // The three radio buttons share a parent and so exclude one another. With this one
    // preselected, Save leaves the inheritance alone unless the user picks another.
    DontChangeRB->setChecked(true);
    DetachRB = Named(new QRadioButton(Res(4726), inherit), "DetachRB");
    InheritRB = Named(new QRadioButton(Res(4727), inherit), "InheritRB");
    InheritLV = Named(new QListWidget(inherit), "InheritLV");
    InheritLV->setViewMode(QListView::IconMode);
    InheritLV->setIconSize(QSize(32, 32));
    PathE = Named(new QLineEdit(inherit), "PathE");
    BrowseB = Named(new QPushButton(QStringLiteral("..."), inherit), "BrowseB");
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(Label(inherit, "PathLB", 4729));
    pathRow->addWidget(PathE);
    pathRow->addWidget(BrowseB);
    auto *inheritBox = new QVBoxLayout(inherit);
    inheritBox->addWidget(InheritStateL);
    inheritBox->addWidget(Label(inherit, "SelectL", 4724));
    inheritBox->addWidget(DontChangeRB);
    inheritBox->addWidget(DetachRB);
    inheritBox->addWidget(InheritRB);
    inheritBox->addWidget(InheritLV);
    inheritBox->addLayout(pathRow);
    auto *inheritPage = new QVBoxLayout(InheritTS);
    inheritPage->addWidget(inherit);
    PageControl->addTab(InheritTS, Res(4728));

    QHBoxLayout *buttons = OkCancelRow(OkB, "OkB", CancelB);
    auto *main = new QVBoxLayout(this);
    main->addWidget(PageControl);
    main->addLayout(buttons);
    resize(414, 371);

    // Connected after the tabs are added and OkB exists: the first addTab already emits
    // currentChanged, and PageChanged uses OkB.
    connect(PageControl, &QTabWidget::currentChanged, this,
            Guarded("TqvxReportEditorForm::PageControl", [this](int AIndex) { PageChanged(AIndex); }));
    connect(PathE, &QLineEdit::returnPressed, this, Guarded("TqvxReportEditorForm::PathE", [this] { PathEntered(); }));
    connect(BrowseB, &QPushButton::clicked, this, Guarded("TqvxReportEditorForm::BrowseB", [this] { BrowseClick(); }));
    connect(PictureB, &QPushButton::clicked, this, Guarded("TqvxReportEditorForm::PictureB", [this] { PictureClick(); }));
}

TqvxReportEditorForm::~TqvxReportEditorForm() = default;

void TqvxReportEditorForm::Load()
{
    if (!FReport)
        return;
    TqvxPrintOptions *print = FReport->PrintOptions();
    TqvxReportOptions *options = FReport->ReportOptions();

    // Cleared first, so that the default entry lands in row 0 and a repeated Load does not double
    // the list.
    PrintersLB->clear();
    // Every entry shows the printer picture of the preview's buttons.
    const QImage printerImage = GlobalResources().PreviewButtonImages().Image(2);
    const QIcon printerIcon = printerImage.isNull() ? QIcon() : QIcon(QPixmap::fromImage(printerImage));
    PrintersLB->addItem(Res("prDefault"));
    // The user role holds the plain name that is compared with the report's printer below and
    // written back by Save. The visible text cannot serve for that, as it may carry the port.
    PrintersLB->item(0)->setData(Qt::UserRole, Res("prDefault"));
    PrintersLB->item(0)->setIcon(printerIcon);
    TqvxPrinters &printers = GlobalPrinters();
    for (int i = 0; i < printers.Count(); ++i) {
        TqvxCustomPrinter *printer = printers.Items(i);
        // A printer "Laser" on port "LPT1" is listed with both, joined by the resource word, while
        // its item data stays "Laser".
        QString text = printer->Name();
        if (!printer->Port().isEmpty())
            text += QLatin1Char(' ') + Res("rePrnOnPort") + QLatin1Char(' ') + printer->Port();
        auto *item = new QListWidgetItem(printerIcon, text, PrintersLB);
        item->setData(Qt::UserRole, printer->Name());
    }
    // There is no break, so of two entries with the same name the later one becomes current. A
    // stored name that is not in the list selects no row here.
    for (int i = 0; i < PrintersLB->count(); ++i)
        if (PrintersLB->item(i)->data(Qt::UserRole).toString() == print->Printer())
            PrintersLB->setCurrentRow(i);

    CollateCB->setChecked(print->Collate());
    CopiesE->setText(QString::number(print->Copies()));
    DoublePassCB->setChecked(FReport->EngineOptions()->DoublePass());
    PrintIfEmptyCB->setChecked(FReport->EngineOptions()->PrintIfEmpty());
    // With a hidden password the box is greyed and left without the password text. Save tests the
    // same condition, so the blank box does not overwrite the stored password; the two tests must
    // stay alike.
    if (!options->HiddenPassword().isEmpty()) {
        PasswordE->setEnabled(false);
        PasswordE->setStyleSheet(QStringLiteral("background-color: #808080"));
    } else {
        PasswordE->setText(options->Password());
    }

    // A parent name of blanks only counts as none. Without a parent there is nothing to detach
    // from, so that choice is disabled.
    if (!FReport->ParentReport().trimmed().isEmpty()) {
        InheritStateL->setText(Res("riInherited").replace(QLatin1String("%s"), FReport->ParentReport()));
    } else {
        InheritStateL->setText(Res("riNotInherited"));
        DetachRB->setEnabled(false);
    }
    PathE->setText(FDesigner ? FDesigner->TemplatePath : QString());
    FillTemplates();

    NameE->setText(options->Name());
    AuthorE->setText(options->Author());
    DescriptionE->setPlainText(options->Description()->Text());
    // The dialog edits this picture of its own, so Cancel leaves the one in the report's options
    // as it was.
    FPicture->Assign(options->Picture());
    ShowPicture();
    MajorE->setText(options->VersionMajor());
    MinorE->setText(options->VersionMinor());
    ReleaseE->setText(options->VersionRelease());
    BuildE->setText(options->VersionBuild());
    // Both dates are labels for display; Save does not write them.
    Created1L->setText(DateTimeToStr(options->CreateDate()));
    Modified1L->setText(DateTimeToStr(options->LastChange()));
}

void TqvxReportEditorForm::FillTemplates()
{
    // Both lists are emptied before the designer is tested, so they agree even when there is
    // nothing to fill them with.
    InheritLV->clear();
    FTemplates->Clear();
    if (!FDesigner)
        return;
    FDesigner->GetTemplateList(FTemplates.get());
    // Sorted before the items are made: row i of InheritLV must stand for entry i of FTemplates,
    // because Save looks the path up by row. Sorting either list later would make Save take the
    // wrong template.
    FTemplates->Sort();
    const QImage templateImage = GlobalResources().WizardImages().Image(5);
    const QIcon templateIcon = templateImage.isNull() ? QIcon() : QIcon(QPixmap::fromImage(templateImage));
    // The item shows the file name alone, so the full path has to come from FTemplates.
    for (int i = 0; i < FTemplates->Count(); ++i)
        InheritLV->addItem(new QListWidgetItem(templateIcon, QFileInfo(FTemplates->Strings(i)).fileName()));
}

void TqvxReportEditorForm::PathEntered()
{
    // An empty box is tested apart, because QDir takes an empty path as the current directory. On
    // an empty or missing folder the list and the designer's path stay as they are.
    const QString folder = PathE->text();
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    // FillTemplates passes no folder to the designer, so the new one is stored before the list is
    // read again. This takes effect at once and is not undone by Cancel.
    if (FDesigner)
        FDesigner->TemplatePath = folder;
    FillTemplates();
}

void TqvxReportEditorForm::BrowseClick()
{
    QFileDialog chooser(this, QStringLiteral("Select folder"), PathE->text());
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    if (UIService().ExecuteForm(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    PathE->setText(chooser.selectedFiles().front());
    // Setting the text from code does not emit returnPressed, so the new folder is applied by a
    // direct call.
    PathEntered();
}

void TqvxReportEditorForm::PictureClick()
{
    // Both the editor and this dialog need OK: the editor's OK changes FPicture, and Save hands
    // that to the report. When the editor is cancelled, the preview is still right and is not
    // redrawn.
    if (TqvxPictureEditorForm::Execute(FPicture.get(), FDesigner))
        ShowPicture();
}

void TqvxReportEditorForm::ShowPicture()
{
    const TGraphic *graphic = FPicture->Graphic();
    // The size is tested as well as Empty, because DrawnGraphic creates an image of exactly that
    // size and could not paint on one without pixels.
    if (!graphic || graphic->Empty() || graphic->Width() <= 0 || graphic->Height() <= 0) {
        PictureImg->setPixmap(QPixmap());
        return;
    }
    // Drawn at its own size, then shrunk (keeping its proportions) when it does not fit.
    QImage image = DrawnGraphic(*graphic);
    // The contents rectangle leaves out the label's frame, so the room is what remains of the 64
    // by 64 control. With 60 by 60 left, a picture of 120 by 30 becomes 60 by 15, and one of 20 by
    // 20 keeps its size.
    const QSize room = PictureImg->contentsRect().size();
    if (image.width() > room.width() || image.height() > room.height())
        image = image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    PictureImg->setPixmap(QPixmap::fromImage(image));
}

void TqvxReportEditorForm::PageChanged(int Index)
{
    // On the inheritance page Enter belongs to the path box: it must not close the dialog.
    const bool inheritPage = PageControl->widget(Index) == InheritTS;
    OkB->setDefault(!inheritPage);
    // Clearing the default flag alone is not enough: an auto-default button can become the
    // dialog's default again when it gets the focus.
    OkB->setAutoDefault(!inheritPage);
}

void TqvxReportEditorForm::Save()
{
    if (!FReport)
        return;
    TqvxPrintOptions *print = FReport->PrintOptions();
    TqvxReportOptions *options = FReport->ReportOptions();
    // Read before anything is written: copies that are no number leave the report as it was,
    // not half changed.
    const int copies = StrToInt(CopiesE->text());
    // Without a current row the report keeps its printer.
    if (QListWidgetItem *item = PrintersLB->currentItem()) {
        print->SetPrinter(item->data(Qt::UserRole).toString());
        // SelectPrinter is given no name, so the new one must be in the print options before the
        // call.
        FReport->SelectPrinter();
    }
    print->SetCollate(CollateCB->isChecked());
    print->SetCopies(copies);
    FReport->EngineOptions()->SetDoublePass(DoublePassCB->isChecked());
    FReport->EngineOptions()->SetPrintIfEmpty(PrintIfEmptyCB->isChecked());
    if (options->HiddenPassword().isEmpty())
        options->SetPassword(PasswordE->text());

    // The parent changes only when another choice than DontChangeRB is made and there is a
    // designer to reload the report.
    if (!DontChangeRB->isChecked() && FDesigner) {
        FDesigner->Lock();
        QString error;
        try {
            // When InheritRB is chosen but no template row is current, neither branch runs and the
            // parent stays; the reload below still happens.
            if (DetachRB->isChecked()) {
                FReport->SetParentReport(QString());
            } else if (InheritRB->isChecked() && InheritLV->currentRow() >= 0) {
                // The old parent is dropped first, so the chosen template is applied to a report
                // without one.
                FReport->SetParentReport(QString());
                error = Inherit(FTemplates->Strings(InheritLV->currentRow()));
            }
        } catch (const std::exception &E) {
            // The exception stops here as a text, so that the reload and the remaining options
            // still follow a failed change.
            error = QString::fromUtf8(E.what());
        }
        // Outside the try block, so it follows Lock whether the change succeeded, was refused or
        // threw. The message comes after it, when the designer has reloaded.
        FDesigner->ReloadReport();
        if (!error.isEmpty())
            ErrorMessageBox(error);
    }

    // Written after the inheritance step, so the report ends up with what the boxes show, whatever
    // that step did to these fields.
    options->SetName(NameE->text());
    options->SetAuthor(AuthorE->text());
    options->Description()->SetText(DescriptionE->toPlainText());
    options->SetPicture(FPicture.get());
    options->SetVersionMajor(MajorE->text());
    options->SetVersionMinor(MinorE->text());
    options->SetVersionRelease(ReleaseE->text());
    options->SetVersionBuild(BuildE->text());
}

QString TqvxReportEditorForm::Inherit(const QString &Template)
{
    // The report's error list may already hold entries from earlier work. This copy lets the loop
    // below pick out the new ones: with A before and A, B after, only B is given as a reason. An
    // error whose text was there before is not repeated.
    const QStringList before = FReport->Errors();
    if (FReport->InheritFromTemplate(Template))
        return QString();
    // The template could not be read: the report keeps the reasons among its errors.
    QStringList reasons;
    for (const QString &error : FReport->Errors())
        if (!before.contains(error))
            reasons << error;
    const QString name = QFileInfo(Template).fileName();
    // The first line names the template file, and each new reason follows on a line of its own.
    if (!reasons.isEmpty())
        return Res("riInheritFailed").replace(QLatin1String("%s"), name) + QLatin1Char('\n') + reasons.join(QLatin1Char('\n'));
    // With no reasons recorded, the template may be the report's own file. Both paths are made
    // absolute and canonical before comparing, so two spellings of one file can match. A report
    // without a file name has nothing to compare and is skipped.
    if (!FReport->FileName().isEmpty() &&
        qvxCanonicalTemplatePath(QFileInfo(FReport->FileName()).absoluteFilePath()) ==
            qvxCanonicalTemplatePath(QFileInfo(Template).absoluteFilePath()))
        return Res("riInheritSelf");
    // The author cancelled the question about objects both reports have.
    return QString();
}

bool TqvxReportEditorForm::Execute()
{
    Load();
    if (UIService().ExecuteForm(*this) != QDialog::Accepted)
        return false;
    // The form has already closed when Save runs, so a conversion error from the copies box goes
    // to the caller of Execute and does not return the user to the dialog.
    Save();
    return true;
}

void TqvxReportEditorForm::keyPressEvent(QKeyEvent *AEvent)
{
    // A line edit passes Enter on to the dialog after emitting returnPressed, and QDialog would
    // then click its default button. Returning here ends the event once PathEntered has had its
    // turn. Other keys, such as Escape, and Enter on the other tabs take the usual way.
    if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) && PageControl->currentWidget() == InheritTS)
        return;
    TqvxEditDialog::keyPressEvent(AEvent);
}
