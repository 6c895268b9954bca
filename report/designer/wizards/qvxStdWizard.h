#pragma once
// The report wizards of the designer: the standard and dot-matrix report wizards, which lead the
// author through data set, fields, groups, layout and style (TqvxStdWizardForm) and then build a
// complete report, and the two empty-report wizards, which replace the report with an empty one.
//
// The unit is split by concern:
//   qvxStdWizard.cpp          the four wizards, their registration, the style sheet they offer
//   qvxStdWizard_build.cpp    the report Finish builds from the author's choices
//   qvxStdWizard_samples.cpp  the built-in style sheet and the preview layouts
//   qvxStdWizardForm.cpp      the five-page dialog
#include "PlatformTypes.h"
#include "qvxClass_services.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TqvxDataSet;
class TqvxReport;
class TqvxStyleSheet;
class TqvxStyles;

class TqvxStdWizard : public TqvxCustomWizard
{
public:
    using TqvxCustomWizard::TqvxCustomWizard;
    static QString ClassDescription();
    QString GetDescription() const override { return ClassDescription(); }
    // Runs the dialog; True when it finished and built a report.
    bool Execute() override;
};

class TqvxDotMatrixWizard : public TqvxCustomWizard
{
public:
    using TqvxCustomWizard::TqvxCustomWizard;
    static QString ClassDescription();
    QString GetDescription() const override { return ClassDescription(); }
    bool Execute() override;
};

class TqvxStdEmptyWizard : public TqvxCustomWizard
{
public:
    using TqvxCustomWizard::TqvxCustomWizard;
    static QString ClassDescription();
    QString GetDescription() const override { return ClassDescription(); }
    // Replaces the report with an empty one; False only when the author kept the report he was
    // asked to save.
    bool Execute() override;
};

class TqvxDMPEmptyWizard : public TqvxCustomWizard
{
public:
    using TqvxCustomWizard::TqvxCustomWizard;
    static QString ClassDescription();
    QString GetDescription() const override { return ClassDescription(); }
    bool Execute() override;
};

// What the wizard's pages chose; Finish builds from this alone.
struct TqvxStdWizardChoice
{
    TqvxDataSet *DataSet = nullptr;
    // The data fields: the selected fields that are not groups, in their order.
    QStringList Fields;
    QStringList Groups;
    bool Landscape = false;
    bool Columnar = false;
    bool FitWidth = true;
    bool DotMatrix = false;
    // The chosen style set; nil in the dot-matrix wizard.
    TqvxStyles *StyleSet = nullptr;
};

// Column widths of the data fields, in pixels.
struct TqvxWizardColumns
{
    std::vector<Extended> Widths;
    // The widest caption: the captions' column in the columnar layout.
    Extended LabelWidth = 0;
};

// The columns from the widths the captions (Captions[i]) and the data (Data[i]) need: each the
// larger of both; with Fit and more than Width in all, the captions alone scaled to the page
// when they do not fit, else the data columns giving up their surplus in proportion.
TqvxWizardColumns qvxFitWizardColumns(const std::vector<Extended> &Captions, const std::vector<Extended> &Data,
                                      Extended Width, bool Fit);

// The report of Finish: a title, the page header with the captions (tabular layout), one group
// header per group, the master data band with a text object per field, the group footers and a
// page footer, on the report's page "Page1". The caller locks the designer before and reloads
// it after, also when this raises.
void qvxBuildWizardReport(TqvxReport *Report, const TqvxStdWizardChoice &Choice);

// The style sheet the wizard offers: File (the wizard's is "wizstyle.xml" beside the program)
// when there is one, else the built-in sets. A file that cannot be read, or holds no set, gives
// the built-in sets and leaves its problem in Problem.
void qvxLoadWizardStyleSheet(TqvxStyleSheet &Sheet, const QString &File, QString &Problem);
QString qvxWizardStyleSheetFile();

// The template XML of the built-in style sheet and of the three preview layouts.
QByteArray qvxWizardBuiltInStyleSheet();
enum TqvxWizardSample { wsStyle, wsTabular, wsColumnar };
QByteArray qvxWizardSampleLayout(TqvxWizardSample Sample);

// Registration of the four wizards (in this order) and their removal.
void qvxStdWizardStartup();
void qvxStdWizardShutdown();
