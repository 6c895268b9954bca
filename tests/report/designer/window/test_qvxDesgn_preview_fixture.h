/*
 * Builds a small report in memory and drives the designer over it. SetUp makes the template, and a
 * test then calls Open with its script, which creates the designer, so Open has to come before the
 * helpers that use it. A callback for the preview is registered before the command that opens the
 * window, since that command returns only when the window has closed.
 */
#pragma once
// The designer window on a template whose one report page prints three rows of a text object
// "Memo1" in a data band; the window shown offscreen, printing through the PDF printer. For the
// preview command and the script debugger, which runs the same preview.
#include "PreviewRun.h"
#include "QtPrinterBackend.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPreviewForm.h"
#include "qvxPrinter.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class DesignerPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetGlobalPrinters(std::make_unique<TPdfPrinterBackend>());
        Report = std::make_unique<TqvxReport>(nullptr);
        Report->AfterConstruction();
        Report->SetScriptLanguage(QStringLiteral("RuvereRuvizu"));
        Add<TqvxDataPage>(Report.get(), QStringLiteral("Data"));
        auto *page = Add<TqvxReportPage>(Report.get(), QStringLiteral("Page1"));
        page->SetDefaults();
        auto *band = Add<TqvxMasterData>(page, QStringLiteral("MasterData1"));
        band->SetBounds(0, 40, 700, 24);
        // No data set is bound: the count alone repeats the band, and [Line] in the memo turns the
        // copies into Row 1, Row 2 and Row 3.
        band->SetRowCount(3);
        Memo = Add<TqvxMemoView>(band, QStringLiteral("Memo1"));
        Memo->SetBounds(10, 0, 200, 20);
        Memo->SetText(QStringLiteral("Row [Line]"));
    }
    void TearDown() override
    {
        // Null when the test never called Open. The report drops its pointer before the designer
        // it points to is destroyed.
        if (Designer) {
            Report->SetDesigner(nullptr);
            Designer.reset();
        }
        ResetGlobalPrinters(nullptr);
    }
    template <class T>
    T *Add(TqvxComponent *Parent, const QString &Name)
    {
        auto *c = NewComponent<T>(Report.get());
        c->SetParent(Parent);
        c->SetName(Name);
        return c;
    }
    void Open(const QString &Script)
    {
        // One list entry per script line, so breakpoints and error positions count from 1 in the
        // text passed in.
        Report->SetScriptText(Script.split(QLatin1Char('\n')));
        Designer = std::make_unique<TqvxDesignerForm>(Report.get(), false);
        Report->SetDesigner(Designer.get());
        Designer->resize(900, 700);
        Designer->show();
        // Page 0 is the data page, so 1 opens on Page1.
        Designer->ReloadPages(1);
    }
    QByteArray TemplateBytes() const
    {
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        Report->SaveToStream(&stream, true, false);
        return stream.data();
    }
    void WhenPreviewReady(const std::function<void(TqvxPreviewForm &)> &Act)
    {
        // Act is captured by copy because the caller's temporary is gone when the window appears.
        qvxtest::WhenPreviewReady(Designer.get(), Report.get(), [Act](TqvxCustomPreviewForm &Form) {
            auto *form = dynamic_cast<TqvxPreviewForm *>(&Form);
            ASSERT_NE(form, nullptr);
            Act(*form);
        });
    }
    bool Enabled(const char *Name) const { return Designer->Action(QString::fromLatin1(Name))->isEnabled(); }

    std::unique_ptr<TqvxReport> Report;
    std::unique_ptr<TqvxDesignerForm> Designer;
    // Owned by the report. A preview run reads the template back and replaces the object, so find
    // Memo1 by name afterwards.
    TqvxMemoView *Memo = nullptr;
};
