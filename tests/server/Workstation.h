#pragma once
// One workstation of a Firebird server started by tests/server/with-test-server:
// its working folder with a ZELP.INI naming the server, its program folder
// with the installation's KURULUM.INI, its data module with the main user
// logged in through the login window.
#include "TestSupport.h"

#include "data/Unit_ZELPData.h"
#include "shell/Unit_Login.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString serverDatabase() { return qEnvironmentVariable("ZELP_TEST_SERVER_DATABASE"); }

// One workstation: its working folder with a ZELP.INI naming the server, its
// program folder with the installation's KURULUM.INI, its data module.
class Workstation {
public:
    Workstation()
    {
        QFile ini(working.file(QStringLiteral("ZELP.INI")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Z.E.L.P.]\r\nSube=MERKEZ\r\n[Database]\r\nName=" + serverDatabase().toUtf8() + "\r\n");
        ini.close();
        QFile::copy(testsupport::sourceDir() + QStringLiteral("/src/programs/E_VORN/KURULUM.INI"),
                    program.file(QStringLiteral("KURULUM.INI")));
    }
    // The installation's file with the server administrator's password.
    void setAdminPassword(const QString& password)
    {
        QFile file(program.file(QStringLiteral("KURULUM.INI")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        text.replace("AdminPassword=", "AdminPassword=" + password.toUtf8());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    ~Workstation()
    {
        data::ZELPData = nullptr;
        if (dm)
            dm->CloseDatabase();
    }

    // Starts the module and logs the main user in through the login window.
    void start()
    {
        dm = std::make_unique<data::TZELPData>(data::SettingsFolders{working.path(), program.path()});
        ASSERT_TRUE(dm->DataModuleCreate()) << dm->StartupFailure().text.toStdString() << " "
                                            << dm->StartupFailure().detail.toStdString();
        data::ZELPData = dm.get();
        shell::TForm_Login login;
        login.show();
        const int row = login.RxDBLookupCombo_UserADi->findText(QStringLiteral("* e-vorn *"));
        ASSERT_GE(row, 0);
        login.RxDBLookupCombo_UserADi->setCurrentIndex(row);
        login.Edit_UserPassword->setText(qEnvironmentVariable("ZELP_TEST_MAIN_PASSWORD"));
        login.BitBtn_TamamClick();
        ASSERT_EQ(login.result(), QDialog::Accepted);
        ASSERT_EQ(data::CurrentUser, QStringLiteral("* e-vorn *"));
    }

    QVariant scalar(const QString& sql)
    {
        platform::db::Query q(dm->ReadTransaction(), sql);
        q.exec();
        return q.eof() ? QVariant() : q.value(0);
    }

    testsupport::TempDir working;
    testsupport::TempDir program;
    std::unique_ptr<data::TZELPData> dm;
};

}  // namespace
