#pragma once
// Resource texts of the printer layer and the small windows, looked up by key. Stands in for
// the resource table until it is available; then this forwards to it and the table of
// built-in texts below goes away.
#include <QString>

inline QString qvxResText(const QString &AKey)
{
    static const struct {
        const char *Key;
        const char *Text;
    } builtIn[] = {
        {"1", "确定"},
        {"2", "取消"},
        {"5000", "密码"},
        {"5001", "输入密码:"},
        {"mbError", "错误"},
        {"prVirtual", "虚拟"},
        {"prDefault", "预设"},
        {"prCustom", "自定"},
        {"clErrors", "发生下列的错误:"},
    };
    for (const auto &entry : builtIn)
        if (AKey == QLatin1String(entry.Key))
            return QString::fromUtf8(entry.Text);
    return AKey;
}
