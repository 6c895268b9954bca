// Graphics in scripts: bitmaps with their canvas, pixels read X first, metafile canvases,
// colour constants, and the errors of drawing without a device and of nil or wrong objects.
#include "BindingTestUtil.h"

#include "od_ibindingModule.h"

using bindtest::LanguageScript;

// Adds nothing to LanguageScript but a suite name. The scripts create and free their own graphics
// objects, so the tests need no objects from the host and judge the drawing by the pixel values
// the script prints.
class GraphicsScript : public LanguageScript
{
};

// Colours are numbers with red in the lowest byte. (2, 2) lies on the frame and gives 255 for
// clRed, (4, 3) lies in the filling and gives 65280 for clLime, and (9, 2) lies right of the
// rectangle, where the untouched bitmap is white, 16777215.
TEST_F(GraphicsScript, BitmapCanvasRectangleAndPixelsInEachLanguage)
{
    // A 20 x 10 bitmap, a red frame filled green from (2, 2) to (8, 6), then three pixels.
    ExpectInEachLanguage(
        {
            {"RuvereRuvizu", QStringLiteral("var B: TBitmap;\nbegin\n  B := TBitmap.Create;\n  B.Width := 20; B.Height := 10;\n"
                                            "  B.Canvas.Pen.Color := clRed; B.Canvas.Brush.Color := clLime;\n"
                                            "  B.Canvas.Rectangle(2, 2, 8, 6);\n"
                                            "  WriteLn(B.Canvas.Pixels[2, 2]); WriteLn(B.Canvas.Pixels[4, 3]); WriteLn(B.Canvas.Pixels[9, 2]);\n"
                                            "  B.Free;\nend.")},
            {"Z++Uravev", QStringLiteral("TBitmap B;\n{\n  B = new TBitmap;\n  B.Width = 20; B.Height = 10;\n"
                                         "  B.Canvas.Pen.Color = clRed; B.Canvas.Brush.Color = clLime;\n"
                                         "  B.Canvas.Rectangle(2, 2, 8, 6);\n"
                                         "  WriteLn(B.Canvas.Pixels[2, 2]); WriteLn(B.Canvas.Pixels[4, 3]); WriteLn(B.Canvas.Pixels[9, 2]);\n"
                                         "  B.Free;\n}")},
            {"VirizIvizev", QStringLiteral("Dim B = New TBitmap\nB.Width = 20\nB.Height = 10\n"
                                           "B.Canvas.Pen.Color = clRed\nB.Canvas.Brush.Color = clLime\n"
                                           "B.Canvas.Rectangle(2, 2, 8, 6)\n"
                                           "WriteLn(B.Canvas.Pixels(2, 2))\nWriteLn(B.Canvas.Pixels(4, 3))\nWriteLn(B.Canvas.Pixels(9, 2))\n"
                                           "B.Free")},
            {"JScript", QStringLiteral("var B = new TBitmap;\nB.Width = 20; B.Height = 10;\n"
                                       "B.Canvas.Pen.Color = clRed; B.Canvas.Brush.Color = clLime;\n"
                                       "B.Canvas.Rectangle(2, 2, 8, 6);\n"
                                       "WriteLn(B.Canvas.Pixels[2, 2]); WriteLn(B.Canvas.Pixels[4, 3]); WriteLn(B.Canvas.Pixels[9, 2]);\n"
                                       "B.Free;")},
        },
        {"255", "65280", "16777215"});
}

// The bitmap is 5 wide and 3 high so that a mix-up of the indexes shows. Pixels[4, 1] is inside
// and reads back clBlue, 0xFF0000 or 16711680; Pixels[1, 4] would be row 4 of 3 and gives -1, the
// value for a point outside.
TEST_F(GraphicsScript, PixelsTakeXFirstAndTheColourLast)
{
    // Text sizes depend on the fonts of the machine, so they are only compared with each other and
    // with zero.
    EXPECT_EQ(Host->Run(QStringLiteral("var B: TBitmap;\nbegin\n  B := TBitmap.Create; B.Width := 5; B.Height := 3;\n"
                                       "  B.Canvas.Pixels[4, 1] := clBlue;\n"
                                       "  WriteLn(B.Canvas.Pixels[4, 1]); WriteLn(B.Canvas.Pixels[1, 4]);\n"
                                       "  WriteLn(B.Canvas.TextWidth('Hello') > B.Canvas.TextWidth('H'));\n"
                                       "  WriteLn(B.Canvas.TextHeight('H') > 0);\n"
                                       "  B.Free;\nend.")),
              (QStringList{"16711680", "-1", "True", "True"}));
}

// C.Free has to come before StretchDraw: freeing the canvas is what completes the recording in M.
// The metafile is 10 x 10 and is stretched to 20 x 20, so the pixel at (15, 15) is yellow, 65535,
// only if the picture was scaled and not just copied.
TEST_F(GraphicsScript, AMetafileCanvasRecordsUntilItIsFreed)
{
    // The pen is cleared, so the rectangle is drawn as filling without an outline that would be
    // scaled along with it.
    EXPECT_EQ(Host->Run(QStringLiteral("var M: TMetafile; C: TMetafileCanvas; B: TBitmap;\nbegin\n"
                                       "  M := TMetafile.Create; M.Width := 10; M.Height := 10;\n"
                                       "  C := TMetafileCanvas.Create(M, 0);\n"
                                       "  C.Brush.Color := clYellow; C.Pen.Style := psClear; C.Rectangle(0, 0, 10, 10);\n"
                                       "  C.Free;\n"
                                       "  B := TBitmap.Create; B.Width := 20; B.Height := 20;\n"
                                       "  B.Canvas.StretchDraw(0, 0, 20, 20, M);\n"
                                       "  WriteLn(B.Canvas.Pixels[15, 15]);\n"
                                       "  B.Free; M.Free;\nend.")),
              QStringList{"65535"});
}

// Checks colours with a special encoding beside font style, pen mode, pen style and brush style
// values. fsStrikeout is an element of a set and prints its mask, bit 3 or 8; the last three print
// ordinals.
TEST_F(GraphicsScript, ConstantsOfTheModule)
{
    // System colours have the top byte set, so as a signed 32-bit number clBtnFace is negative.
    // The cast to int makes the expected text -16777201 rather than the unsigned 4278190095.
    // clNone is 0x1FFFFFFF and stays positive.
    EXPECT_EQ(Host->Run(QStringLiteral("begin WriteLn(clBtnFace); WriteLn(clNone); WriteLn(clMoneyGreen); WriteLn(fsStrikeout);"
                                       " WriteLn(pmNotXor); WriteLn(psInsideFrame); WriteLn(bsDiagCross); end.")),
              (QStringList{QString::number(int(0xFF00000F)), "536870911", QString::number(0xC0DCC0), "8", "15", "6", "7"}));
}

// Faulty calls: each is a script error and nothing is drawn or freed.
TEST_F(GraphicsScript, FaultyCallsAreScriptErrors)
{
    // Most cases that create an object free it in a finally block. The error must pass through
    // that block and still be reported, and the Free in it must work after the refused call, also
    // where the script has just tried to free the bitmap's canvas.
    const struct
    {
        const char *Text;
        const char *Error;
    } Cases[] = {
        // A canvas made by itself has no device.
        {"var C: TCanvas; begin C := TCanvas.Create; try C.Rectangle(0, 0, 5, 5); finally C.Free; end; end.",
         "EInvalidOperation: Canvas does not allow drawing"},
        {"var C: TCanvas; begin C := TCanvas.Create; try C.TextOut(0, 0, 'x'); finally C.Free; end; end.",
         "EInvalidOperation: Canvas does not allow drawing"},
        {"var C: TCanvas; begin C := nil; C.Rectangle(0, 0, 5, 5); end.", "EodBindingError"},
        {"var B: TBitmap; begin B := TBitmap.Create; try B.Canvas.Draw(0, 0, nil); finally B.Free; end; end.", "EodBindingError"},
        {"var B: TBitmap; F: TFont; begin B := TBitmap.Create; F := TFont.Create;"
         " try B.Canvas.Draw(0, 0, TGraphic(F)); finally B.Free; F.Free; end; end.",
         "EodBindingError"},
        {"var C: TMetafileCanvas; begin C := TMetafileCanvas.Create(nil, 0); end.", "EodBindingError"},
        {"var F: TFont; begin F := TFont.Create; try TCanvas(F).MoveTo(1, 1); finally F.Free; end; end.", "EodBindingError"},
        {"var G: TGraphic; begin G := TGraphic.Create; end.", "EodBindingError"},
        // What the host owns: a bitmap's canvas.
        {"var B: TBitmap; begin B := TBitmap.Create; try B.Canvas.Free; finally B.Free; end; end.", "EodBindingError"},
    };
    for (const auto &Case : Cases) {
        // Names the failing program in the message, since all cases share the same checks.
        SCOPED_TRACE(Case.Text);
        const QStringList Out = Host->Run(QString::fromLatin1(Case.Text));
        // One line only: no case prints anything itself, so a second line would mean a further
        // error, for example from the finally block.
        ASSERT_EQ(Out.size(), 1) << Out.join(QLatin1Char('|')).toStdString();
        // A prefix is compared, so the rows for a missing device can give the message too while
        // the others fix only the exception class.
        EXPECT_TRUE(Out.front().startsWith(QLatin1String(Case.Error))) << Out.front().toStdString();
    }
}
