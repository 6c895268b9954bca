/*
 * Keeps one process-wide set of message texts that callers can read, change by key or restore to
 * the defaults. Entries ties each key to its default text and its field, so building, listing and
 * replacing all walk the same table and cannot disagree. Readers get a reference to the live set,
 * so a later replacement shows through it at once.
 */
#include "od_iconst.h"

namespace od_iconst {

// Key and built-in text; the order is the resource table's update order.
struct MessageEntry
{
    const char *Key;
    const char *Text;
    QString TodMessageTexts::*Field;
};

// A new message needs a row here as well as a field: a field without a row stays empty and cannot
// be set by key.
const MessageEntry Entries[] = {
    {"SLangNotFound", "找不到 '%s' 语言", &TodMessageTexts::SLangNotFound},
    {"SInvalidLanguage", "无效的语言定义", &TodMessageTexts::SInvalidLanguage},
    {"SIdRedeclared", "标识符重复声明: ", &TodMessageTexts::SIdRedeclared},
    {"SUnknownType", "未知的类型: ", &TodMessageTexts::SUnknownType},
    {"SIncompatibleTypes", "类型不兼容", &TodMessageTexts::SIncompatibleTypes},
    {"SIdUndeclared", "未声明的标识符: ", &TodMessageTexts::SIdUndeclared},
    {"SClassRequired", "需要类(class)类型", &TodMessageTexts::SClassRequired},
    {"SIndexRequired", "需要索引", &TodMessageTexts::SIndexRequired},
    {"SStringError", "字符串没有属性或方法", &TodMessageTexts::SStringError},
    {"SClassError", "类 %s 没有默认属性", &TodMessageTexts::SClassError},
    {"SArrayRequired", "需要数组类型", &TodMessageTexts::SArrayRequired},
    {"SVarRequired", "需要变量", &TodMessageTexts::SVarRequired},
    {"SNotEnoughParams", "实际参数不足", &TodMessageTexts::SNotEnoughParams},
    {"STooManyParams", "实际参数过多", &TodMessageTexts::STooManyParams},
    {"SLeftCantAssigned", "左边不能被赋值", &TodMessageTexts::SLeftCantAssigned},
    {"SForError", "For 循环变量必须是数值变量", &TodMessageTexts::SForError},
    {"SEventError", "事件句柄必须是过程(procedure)", &TodMessageTexts::SEventError},
};

TodMessageTexts BuiltInTexts()
{
    TodMessageTexts Result;
    for (const MessageEntry &Entry : Entries)
        Result.*Entry.Field = QString::fromUtf8(Entry.Text);
    return Result;
}

TodMessageTexts &Current()
{
    static TodMessageTexts Texts = BuiltInTexts();
    return Texts;
}

} // namespace od_iconst

const TodMessageTexts &odMessages()
{
    return od_iconst::Current();
}

QStringList ScriptMessageKeys()
{
    QStringList Result;
    for (const auto &Entry : od_iconst::Entries)
        Result << QString::fromLatin1(Entry.Key);
    return Result;
}

// Keys are compared with their case, so a differently cased key changes nothing and returns false.
bool SetScriptMessageText(const QString &Key, const QString &Text)
{
    for (const auto &Entry : od_iconst::Entries) {
        if (Key == QLatin1String(Entry.Key)) {
            od_iconst::Current().*Entry.Field = Text;
            return true;
        }
    }
    return false;
}

// Assigns into the existing object, so references handed out by odMessages stay valid.
void ResetScriptMessageTexts()
{
    od_iconst::Current() = od_iconst::BuiltInTexts();
}

// Fills the first placeholder only and does not scan the result again, so a "%s" inside Arg stays
// as it is. A text without a placeholder comes back unchanged.
QString FormatScriptMessage(const QString &Text, const QString &Arg)
{
    QString Result = Text;
    const qsizetype At = Result.indexOf(QLatin1String("%s"));
    if (At >= 0)
        Result.replace(At, 2, Arg);
    return Result;
}
