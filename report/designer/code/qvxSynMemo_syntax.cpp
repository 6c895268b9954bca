// The editor's colouring: the grammar chosen through Syntax configures the script engine's
// tokenizer, and the colour codes of the lines are computed lazily and incrementally.
#include "code/qvxSynMemo.h"

#include "Exceptions.h"
#include "od_iparser.h"
#include "od_itools.h"
#include "od_xml.h"

#include <QBuffer>

#include <algorithm>
#include <vector>

namespace {

// The SQL dialect's reserved words; SQL is no script language, so its words live here.
const char sqlKeywords[] =
    "active,after,all,alter,and,any,as,asc,ascending,at,auto,base_name,before,begin,between,by,cache,call,cast,check,"
    "column,commit,committed,computed,conditional,constraint,containing,count,create,current,cursor,database,debug,"
    "declare,default,delete,desc,descending,distinct,do,domain,drop,else,end,entry_point,escape,exception,execute,"
    "exists,exit,external,extract,filter,for,foreign,from,full,function,generator,grant,group,having,if,in,inactive,"
    "index,inner,insert,into,is,isolation,join,key,left,level,like,merge,names,no,not,null,of,on,only,or,order,outer,"
    "parameter,password,plan,position,primary,privileges,procedure,protected,read,retain,returns,revoke,right,"
    "rollback,schema,select,set,shadow,shared,snapshot,some,suspend,table,then,to,transaction,trigger,uncommitted,"
    "union,unique,update,user,using,values,view,wait,when,where,while,with,work";

enum TCode : char16_t { cdText = 1, cdComment = 3, cdKeyword = 4, cdString = 5, cdNumber = 6 };

bool IsRegisteredLanguage(const QString &Name)
{
    QStringList languages;
    ScriptLanguageList(languages);
    return std::any_of(languages.begin(), languages.end(), [&](const QString &l) { return l.compare(Name, Qt::CaseInsensitive) == 0; });
}

// A string literal at the parser's position; a character code too large for the tokenizer
// ends the literal where it stands instead of the colouring.
bool ReadString(TodParser &Parser)
{
    const int start = Parser.Position();
    try {
        return !Parser.GetString().isEmpty();
    } catch (const Exception &) {
        Parser.SetPosition(start);
        return false;
    }
}

} // namespace

void TqvxSyntaxMemo::SetSyntax(const QString &Value)
{
    FSyntax = Value;
    FParser->SetKeywords({});
    if (Value.compare(QLatin1String("SQL"), Qt::CaseInsensitive) == 0) {
        FParser->SetKeywords(QString::fromLatin1(sqlKeywords).split(QLatin1Char(',')));
        FParser->SetCommentLine1(QStringLiteral("--"));
        FParser->SetCommentLine2(QString());
        FParser->SetCommentBlock1(QStringLiteral("/*,*/"));
        FParser->SetCommentBlock2(QString());
        FParser->SetStringQuotes(QStringLiteral("\""));
        FParser->SetHexSequence(QStringLiteral("0x"));
    } else if (IsRegisteredLanguage(Value)) {
        TodXMLDocument document;
        QByteArray bytes = ScriptLanguageGrammar(Value).toUtf8();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        try {
            document.LoadFromStream(buffer);
        } catch (const Exception &) {
            // A damaged grammar colours what it managed to describe.
        }
        const TodXMLItem *root = document.Root();
        const int parserIndex = root ? root->Find(QStringLiteral("parser")) : -1;
        if (parserIndex >= 0) {
            // Only one language has a second line comment ("rem"): it must not follow the
            // author into the next language.
            FParser->SetCommentLine2(QString());
            const TodXMLItem *parser = root->Items(parserIndex);
            for (int i = 0; i < parser->Count(); ++i) {
                const TodXMLItem *item = parser->Items(i);
                const QString key = item->Name().toLower();
                const QString text = item->Prop(QStringLiteral("text"));
                if (key == QLatin1String("keywords")) {
                    for (int k = 0; k < item->Count(); ++k)
                        FParser->AddKeyword(item->Items(k)->Name());
                } else if (key == QLatin1String("identchars")) {
                    FParser->ConstructCharset(text);
                } else if (key == QLatin1String("commentline1")) {
                    FParser->SetCommentLine1(text);
                } else if (key == QLatin1String("commentline2")) {
                    FParser->SetCommentLine2(text);
                } else if (key == QLatin1String("commentblock1")) {
                    FParser->SetCommentBlock1(text);
                } else if (key == QLatin1String("commentblock2")) {
                    FParser->SetCommentBlock2(text);
                } else if (key == QLatin1String("stringquotes")) {
                    FParser->SetStringQuotes(text);
                } else if (key == QLatin1String("hexsequence")) {
                    FParser->SetHexSequence(text);
                }
            }
        }
    }
    DropAllCodes();
    viewport()->update();
}

QString TqvxSyntaxMemo::LineCodes(int Line) const
{
    return Line >= 1 && Line <= FSynStrings.size() ? FSynStrings.at(Line - 1) : QString();
}

void TqvxSyntaxMemo::DropCodesFrom(int N)
{
    const int keep = std::max(N - 1, 1) - 1;
    if (FSynStrings.size() > keep) {
        FUpdatingSyntax = true;
        FSynStrings.resize(keep);
        FUpdatingSyntax = false;
    }
    viewport()->update();
}

void TqvxSyntaxMemo::DropAllCodes()
{
    FUpdatingSyntax = true;
    FSynStrings.clear();
    FUpdatingSyntax = false;
}

void TqvxSyntaxMemo::UpdateSyntax(int L)
{
    L = std::min(L, LineCount());
    const int analysed = int(FSynStrings.size());
    if (analysed >= L)
        return;
    struct TFlag
    {
        bool &Flag;
        ~TFlag() { Flag = false; }
    } busy{FUpdatingSyntax};
    FUpdatingSyntax = true;
    for (int i = analysed; i < L; ++i)
        FSynStrings << FText.at(i);

    // Restart at the last plain token before the new lines: a comment or string still open at
    // the end of the analysed lines then runs on into them. A control character keeps its own
    // value as its code, and U+0001 reads like plain text: inside a comment or string it must not
    // count as the plain token to restart at.
    int restartLine = 0;
    int restartColumn = 0;
    bool found = false;
    for (int k = analysed - 1; k >= 0 && !found; --k) {
        const QString &codes = FSynStrings.at(k);
        const QString &chars = FText.at(k);
        auto plain = [&](qsizetype c) { return codes.at(c).unicode() == cdText && c < chars.size() && chars.at(c).unicode() > 31; };
        for (qsizetype c = codes.size() - 1; c >= 0; --c)
            if (plain(c)) {
                while (c > 0 && plain(c - 1))
                    --c;
                restartLine = k;
                restartColumn = int(c);
                found = true;
                break;
            }
    }

    // The tokenizer reads the lines from the restart line to L, each ended by CR LF; a comment
    // open at the end of line L runs to the end of that text, which is all that is coloured.
    std::vector<int> starts;
    starts.reserve(size_t(L - restartLine + 1));
    QString text;
    qsizetype length = 0;
    for (int k = restartLine; k < L; ++k)
        length += FText.at(k).size() + 2;
    text.reserve(length);
    for (int k = restartLine; k < L; ++k) {
        starts.push_back(int(text.size()));
        text += FText.at(k);
        text += QLatin1String("\r\n");
    }
    starts.push_back(int(text.size()));
    const int end = starts.back() - 2; // the last coded character, 0-based exclusive end
    FParser->SetText(text);
    FParser->SetPosition(restartColumn + 1);

    int line = 0; // index into starts, relative to restartLine
    auto mark = [&](int From, int To, char16_t Code) {
        // From, To: 0-based, half-open, in text.
        To = std::min(To, end);
        while (From < To) {
            while (line + 1 < int(starts.size()) && From >= starts[size_t(line + 1)])
                ++line;
            const int lineStart = starts[size_t(line)];
            const int lineEnd = starts[size_t(line + 1)] - 2;
            if (From >= lineEnd) {
                From = starts[size_t(line + 1)];
                continue;
            }
            QString &codes = FSynStrings[restartLine + line];
            QChar *data = codes.data();
            const int stop = std::min(To, lineEnd);
            for (int p = From; p < stop; ++p)
                if (data[p - lineStart].unicode() > 31)
                    data[p - lineStart] = QChar(Code);
            From = stop;
        }
    };
    while (FParser->Position() - 1 < end) {
        int start = FParser->Position() - 1;
        FParser->SkipSpaces();
        mark(start, FParser->Position() - 1, cdComment);
        start = FParser->Position() - 1;
        if (start >= end)
            break;
        char16_t code = cdText;
        if (const QString word = FParser->GetWord(); !word.isEmpty())
            code = FParser->IsKeyWord(word) ? cdKeyword : cdText;
        else if (!FParser->GetNumber().isEmpty())
            code = cdNumber;
        else if (ReadString(*FParser))
            code = cdString;
        else
            FParser->SetPosition(FParser->Position() + 1);
        mark(start, FParser->Position() - 1, code);
    }
}
