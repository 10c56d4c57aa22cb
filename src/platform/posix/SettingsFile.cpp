/*
 * Reads and writes single settings in an INI file and explains why that file fails. Each call
 * opens its own QSettings on the same path, so no state is held here between calls. Writes go
 * through SetValue, and a bad status there or in ReadFault is turned into a cause by FaultOf.
 */
#include "platform/SettingsFile.h"

#include "XdgHome.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

QSettings Open()
{
    // QSettings can be neither copied nor moved, so it must be built in the return statement
    // itself.
    return QSettings(CSettingsFile::Path(), QSettings::IniFormat);
}

// Why the settings file cannot be used.
CSettingsFault FaultOf(const QSettings& settings)
{
    CSettingsFault fault;
    fault.strFile = settings.fileName().toStdString();
    QFile file(settings.fileName());
    if (settings.status() == QSettings::FormatError) {
        fault.cause = CSettingsFault::ECause::NotSettings;
    } else if (QFileInfo(file).isDir()) {
        // Tested before the open below, which fails on a folder too and would give Unreadable.
        fault.cause = CSettingsFault::ECause::Folder;
    } else if (file.exists() && !file.open(QIODevice::ReadOnly)) {
        fault.cause = CSettingsFault::ECause::Unreadable;
        fault.strSystemText = file.errorString().toStdString();
    }
    return fault;
}

} // namespace

bool CSettingsFile::Flag(const std::string& strKey, bool bDefault)
{
    // The stored text "false", "0" or an empty one gives false, other text true.
    return Open().value(QString::fromStdString(strKey), bDefault).toBool();
}

std::optional<CSettingsFault> CSettingsFile::SetFlag(const std::string& strKey, bool bValue)
{
    return SetValue(strKey, bValue ? "true" : "false");
}

std::optional<std::string> CSettingsFile::Value(const std::string& strKey)
{
    const QVariant value = Open().value(QString::fromStdString(strKey));
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdString();
}

std::optional<CSettingsFault> CSettingsFile::SetValue(const std::string& strKey, const std::string& strValue)
{
    QSettings settings = Open();
    settings.setValue(QString::fromStdString(strKey), QString::fromStdString(strValue));
    // Writes now; otherwise a failure would come only after the status check.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return FaultOf(settings);
    return std::nullopt;
}

std::optional<CSettingsFault> CSettingsFile::ReadFault()
{
    const QSettings settings = Open();
    if (settings.status() != QSettings::NoError)
        return FaultOf(settings);
    return std::nullopt;
}

QString CSettingsFile::Path()
{
    return XdgHome("XDG_CONFIG_HOME", QLatin1String(".config")) + QLatin1String("/dozemark/dozemark.conf");
}
