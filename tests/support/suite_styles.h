#pragma once
// The styles the forms are tested under, each set as the programs set theirs (the suite's style over
// the desktop's) before the windows are made.
#include "foundation/forms/grid_style.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// The styles a desktop may give the programs: Qt's own Fusion and Windows, and GNOME's Adwaita in
// its light and its dark form and its two high-contrast forms, light and dark.
inline const QStringList& suiteStyleKeys()
{
    static const QStringList keys = {QStringLiteral("Fusion"),       QStringLiteral("Windows"),
                                     QStringLiteral("Adwaita"),      QStringLiteral("Adwaita-Dark"),
                                     QStringLiteral("HighContrast"), QStringLiteral("HighContrastInverse")};
    return keys;
}
inline auto suiteStyles()
{
    return ::testing::ValuesIn(suiteStyleKeys());
}
// A test's name takes letters and digits only: "AdwaitaDark".
inline std::string styleName(const ::testing::TestParamInfo<QString>& info)
{
    QString name = info.param;
    name.remove(QLatin1Char('-'));
    return name.toStdString();
}

// The programs' style over the style `key` names while it lives, as the programs set theirs; the
// style before it afterwards.
class ScopedSuiteStyle
{
public:
    explicit ScopedSuiteStyle(const QString& key) : m_previous(foundation::suiteStyleKey())
    {
        if (!foundation::setSuiteStyle(key)) ADD_FAILURE() << "no style " << qPrintable(key);
    }
    ~ScopedSuiteStyle() { foundation::setSuiteStyle(m_previous); }
    ScopedSuiteStyle(const ScopedSuiteStyle&) = delete;
    ScopedSuiteStyle& operator=(const ScopedSuiteStyle&) = delete;

private:
    QString m_previous;
};

// The style of the test's parameter, set before the fixture below it and left after it.
struct ParamStyle
{
    ScopedSuiteStyle style{::testing::WithParamInterface<QString>::GetParam()};
};

} // namespace testsupport
