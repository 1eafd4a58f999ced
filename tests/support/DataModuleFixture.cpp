#include "DataModuleFixture.h"

#include "data/Rights.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace testsupport {

QStringList texts(const platform::ui::MessageResponder& responder)
{
    QStringList out;
    for (const platform::ui::Message& m : responder.messages())
        out << m.text;
    return out;
}

void DataModuleTest::SetUp()
{
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(working.path());
    QFile ini(working.file(QStringLiteral("ZELP.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(iniSettings() + "[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
    ini.close();
    seed();
    if (startAtSetUp)
        startModule();
}

void DataModuleTest::startModule()
{
    dm = std::make_unique<data::TZELPData>(data::SettingsFolders{working.path(), program.path()});
    ASSERT_TRUE(dm->DataModuleCreate()) << dm->StartupFailure().text.toStdString();
    data::ZELPData = dm.get();
    for (const QString& flag : data::TOptions::flagNames())
        dm->Options.setFlag(flag, true);
}

void DataModuleTest::TearDown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir::setCurrent(m_previousDir);
    data::ZELPData = nullptr;
    dm.reset();
}

void DataModuleTest::grantOnly(std::initializer_list<const char*> flags)
{
    dm->Options.clear();
    for (const char* flag : flags)
        dm->Options.setFlag(QString::fromLatin1(flag), true);
}

}  // namespace testsupport
