#include "Util.h"

#include "CryptUtil.h"
#include "IniFiles.h"
#include "SysPaths.h"

#include <QIODevice>
#include <QUuid>

#include <algorithm>

namespace {

const QString General = QStringLiteral("general");
const QString Export = QStringLiteral("export");
const QString Designer = QStringLiteral("designer");

// The folder a test chose for the settings file; empty: the program's folder.
QString &SettingsFolderOverride()
{
    static QString folder;
    return folder;
}

// Writes a value, or deletes the key when the value is the key's "nothing".
void WriteOrDelete(const QString &section, const QString &key, const QString &value, bool remove)
{
    const std::unique_ptr<TCustomIniFile> ini = TReg::GetIniFile();
    if (remove)
        ini->DeleteKey(section, key);
    else
        ini->WriteString(section, key, value);
}

} // namespace

// ---- TReg ---------------------------------------------------------------------------------------

QString TReg::SettingsFileName()
{
    QString folder = SettingsFolderOverride().isEmpty() ? ProgramFolder() : SettingsFolderOverride();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("userdata") + QStringLiteral(".ini");
}

void TReg::SetSettingsFolder(const QString &folder)
{
    SettingsFolderOverride() = folder;
}

std::unique_ptr<TCustomIniFile> TReg::GetIniFile()
{
    return std::make_unique<TIniFile>(SettingsFileName());
}

int TReg::GetLanguage()
{
    return GetIniFile()->ReadInteger(General, QStringLiteral("language"), 0);
}

void TReg::SetLanguage(int _lang)
{
    WriteOrDelete(General, QStringLiteral("language"), QString::number(_lang), _lang < 1);
}

QString TReg::GetTemplatePath()
{
    return GetIniFile()->ReadString(General, QStringLiteral("templatepath"), QString());
}

void TReg::SetTemplatePath(const QString &templPath)
{
    WriteOrDelete(General, QStringLiteral("templatepath"), templPath, templPath.isEmpty());
}

int TReg::GetServerMode()
{
    return GetIniFile()->ReadInteger(General, QStringLiteral("servermode"), 1);
}

void TReg::SetServerMode(int mode)
{
    WriteOrDelete(General, QStringLiteral("servermode"), QString::number(mode), mode < 1);
}

bool TReg::IsMiniToTrayIcon()
{
    return GetIniFile()->ReadBool(General, QStringLiteral("MiniToTrayIcon"), false);
}

void TReg::SetMiniToTrayIcon(bool ok)
{
    GetIniFile()->WriteBool(General, QStringLiteral("MiniToTrayIcon"), ok);
}

bool TReg::IsExport(const QString &FileType)
{
    return GetIniFile()->ReadBool(Export, FileType, false);
}

void TReg::SetExport(const QString &FileType, bool isExport)
{
    GetIniFile()->WriteBool(Export, FileType, isExport);
}

QString TReg::GetExportPath()
{
    return GetIniFile()->ReadString(Export, QStringLiteral("exportpath"), QString());
}

void TReg::SetExportPath(const QString &exportPath)
{
    WriteOrDelete(Export, QStringLiteral("exportpath"), exportPath, exportPath.isEmpty());
}

QString TReg::GetDesignerPwd()
{
    return GetIniFile()->ReadString(Designer, QStringLiteral("password"), QString());
}

void TReg::SetDesignerPwd(const QString &passwd)
{
    WriteOrDelete(Designer, QStringLiteral("password"), passwd.isEmpty() ? QString() : TCryptUtil::SimpleHash(passwd),
                  passwd.isEmpty());
}

// ---- TLanguage ----------------------------------------------------------------------------------

QString TLanguage::LanguageCode(int _lang)
{
    switch (_lang) {
    case 1: return QStringLiteral("zh_TW");
    case 2: return QStringLiteral("en");
    default: return QStringLiteral("zh_CN");
    }
}

QString TLanguage::QuorviResourceFile(int _lang)
{
    QString folder = ProgramFolder();
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QStringLiteral("/locale/") + LanguageCode(_lang) + QStringLiteral("/LC_MESSAGES/vyres.mo");
}

// ---- TVyBase64 ----------------------------------------------------------------------------------

QString TVyBase64::BytesToBase64(const QByteArray &bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QString out;
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out += QLatin1String(encoded.constData() + i, std::min<qsizetype>(76, encoded.size() - i));
        if (encoded.size() - i >= 76)
            out += QLatin1String("\r\n");
    }
    return out;
}

QString TVyBase64::StreamToBase64(QIODevice &Input)
{
    Input.seek(0);
    return BytesToBase64(Input.readAll());
}

void TVyBase64::Base64ToStream(const QString &base64, QIODevice &Output)
{
    Output.write(QByteArray::fromBase64(base64.toLatin1()));
}

// ---- TGUIDUtil ----------------------------------------------------------------------------------

QString TGUIDUtil::GetGUIDStr()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
