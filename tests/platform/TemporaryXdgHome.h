#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// HOME and one XDG base folder variable (XDG_CONFIG_HOME, XDG_STATE_HOME)
// set to the folders "home" and "xdg" of a temporary folder for as long as
// this lives; both are put back then.
class CTemporaryXdgHome {
public:
    explicit CTemporaryXdgHome(const char* pszVariable)
        : m_pszVariable(pszVariable), m_oldHome(Saved("HOME")), m_oldXdg(Saved(pszVariable))
    {
        qputenv("HOME", QFile::encodeName(Home()));
        qputenv(m_pszVariable, QFile::encodeName(Xdg()));
    }
    ~CTemporaryXdgHome()
    {
        Restore("HOME", m_oldHome);
        Restore(m_pszVariable, m_oldXdg);
    }
    CTemporaryXdgHome(const CTemporaryXdgHome&) = delete;
    CTemporaryXdgHome& operator=(const CTemporaryXdgHome&) = delete;

    bool IsValid() const { return m_dir.isValid(); }
    // The temporary folder that holds both.
    QString Path() const { return m_dir.path(); }
    QString Home() const { return m_dir.filePath(QStringLiteral("home")); }
    QString Xdg() const { return m_dir.filePath(QStringLiteral("xdg")); }

    // pathOf() follows the variable only when it holds an absolute path: set,
    // it is strBelow in Xdg(); empty, relative or unset, it is strBelow in
    // strInHome in Home(). Leaves the variable unset.
    void ExpectFallback(const std::function<QString()>& pathOf, const QString& strInHome, const QString& strBelow) const
    {
        EXPECT_EQ(pathOf(), Xdg() + QLatin1Char('/') + strBelow);
        const QString strFallback = Home() + QLatin1Char('/') + strInHome + QLatin1Char('/') + strBelow;
        for (const char* pszValue : {"", "relative/xdg"}) {
            qputenv(m_pszVariable, pszValue);
            EXPECT_EQ(pathOf(), strFallback) << m_pszVariable << "=" << pszValue;
        }
        qunsetenv(m_pszVariable);
        EXPECT_EQ(pathOf(), strFallback) << m_pszVariable << " unset";
    }

private:
    static std::optional<QByteArray> Saved(const char* pszName)
    {
        return qEnvironmentVariableIsSet(pszName) ? std::optional(qgetenv(pszName)) : std::nullopt;
    }
    static void Restore(const char* pszName, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(pszName, *value);
        else
            qunsetenv(pszName);
    }

    const char* m_pszVariable;
    std::optional<QByteArray> m_oldHome;
    std::optional<QByteArray> m_oldXdg;
    QTemporaryDir m_dir;
};
