// libFuzzer entry over the code editor: any bytes as a script file (the first byte picks the
// colouring: the four script languages or SQL). Beyond not crashing: a file the editor takes
// has lines without breaks or NUL; every line's colour codes are as long as the line and hold
// only the five codes or the line's own control characters; the codes computed in steps, as
// painting asks for them, equal those of one analysis of the whole text, also after edits in the
// middle; the text pasted back in the middle and undone restores the lines exactly.
#include "code/qvxSynMemo.h"
#include "qvxDesignerStartup.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void finding(const char *What)
{
    std::fprintf(stderr, "fuzz_code_editor: %s\n", What);
    std::abort();
}

const char *const syntaxes[] = {"RuvereRuvizu", "Z++Uravev", "JScript", "VirizIvizev", "SQL"};

void checkCodes(const TqvxSyntaxMemo &Memo)
{
    for (int i = 1; i <= Memo.AnalysedLines(); ++i) {
        const QString codes = Memo.LineCodes(i);
        const QString &line = Memo.Lines().at(i - 1);
        if (codes.size() != line.size())
            finding("codes and line differ in length");
        for (qsizetype k = 0; k < codes.size(); ++k) {
            const char16_t c = codes.at(k).unicode();
            const bool code = c == 1 || c == 3 || c == 4 || c == 5 || c == 6;
            if (!code && !(c <= 31 && c == line.at(k).unicode()))
                finding("a character without a colour code");
        }
    }
}

// Two editors for the whole run: one analysed in steps, one at once.
TqvxSyntaxMemo *stepped = nullptr;
TqvxSyntaxMemo *whole = nullptr;

void paint(TqvxSyntaxMemo &Memo)
{
    QImage image(300, 120, QImage::Format_RGB32);
    QPainter painter(&image);
    Memo.viewport()->render(&painter);
}

QStringList allCodes(const TqvxSyntaxMemo &Memo)
{
    QStringList codes;
    for (int i = 1; i <= Memo.LineCount(); ++i)
        codes << Memo.LineCodes(i);
    return codes;
}

} // namespace

// Painting a character no font of the first choice has makes fontconfig look for a fallback and
// keep what it found in caches that only hold the memory by pointers the leak check does not
// follow; that is the library's, not a leak of the editor.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz_code_editor";
    static char *argv[] = {name, nullptr};
    // Never destroyed, as the editors below: freed at exit under living widgets, the font
    // database would leave its fontconfig patterns unreachable.
    static QApplication &app = *new QApplication(argc, argv);
    (void)app;
    qvxDesignerStartup();
    stepped = new TqvxSyntaxMemo;
    whole = new TqvxSyntaxMemo;
    stepped->resize(300, 120);
    // The font machinery keeps what it allocates on first use where the leak check cannot see
    // it: that use comes here, before the first input.
    stepped->SetLines({QStringLiteral("begin 'a' { b } 1 中 end.")});
    paint(*stepped);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    if (Size < 1)
        return 0;
    TqvxSyntaxMemo &stepped = *::stepped;
    TqvxSyntaxMemo &whole = *::whole;
    const QString syntax = QString::fromLatin1(syntaxes[Data[0] % 5]);
    QStringList lines;
    if (!TqvxSyntaxMemo::DecodeScriptFile(QByteArray(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1)), lines))
        return 0;
    for (const QString &line : lines)
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')) || line.contains(QChar(0)))
            finding("a line holding a break or NUL");

    stepped.SetSyntax(syntax);
    stepped.SetLines(lines);
    const int count = stepped.LineCount();
    for (int l = 1; l <= count; l += 3)
        stepped.UpdateSyntax(l);
    stepped.UpdateSyntax(count);
    checkCodes(stepped);
    whole.SetSyntax(syntax);
    whole.SetLines(lines);
    whole.UpdateSyntax(count);
    if (allCodes(stepped) != allCodes(whole))
        finding("codes computed in steps differ from one analysis");

    // An edit in the middle: the input pasted at the caret, coloured again from there.
    const QStringList before = stepped.Lines();
    stepped.SetPos(int(Size % 7) + 1, count / 2 + 1);
    stepped.SetSelText(QString::fromUtf8(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1)));
    stepped.UpdateSyntax(stepped.LineCount());
    checkCodes(stepped);
    whole.SetLines(stepped.Lines());
    whole.UpdateSyntax(whole.LineCount());
    if (allCodes(stepped) != allCodes(whole))
        finding("codes after an edit differ from one analysis");
    paint(stepped);
    stepped.Undo();
    if (stepped.Lines() != before)
        finding("undo did not restore the lines");
    return 0;
}
