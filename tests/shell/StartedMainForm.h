#pragma once
// The set-up of the tests that walk the main window's commands: the data
// module started on a private database from a ZELP.INI in a temporary
// working folder, and the main window with its waiting box.  The login,
// the rights and the tear-down are the test's own.
#include "TestSupport.h"

#include "data/Unit_ZELPData.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_Main.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace shelltest {

class StartedMainForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile ini(working.file("ZELP.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
        ini.close();
        dm = std::make_unique<data::TZELPData>(data::SettingsFolders{working.path(), program.path()});
        ASSERT_TRUE(dm->DataModuleCreate());
        data::ZELPData = dm.get();
        beforeMainForm();
        form = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        if (!shell::Form_Bekleyiniz)
            shell::Form_Bekleyiniz = new shell::TForm_Bekleyiniz;
    }
    // What the module needs before the main window is made (the rights).
    virtual void beforeMainForm() {}

    testsupport::TestDatabase db;
    testsupport::TempDir working;
    testsupport::TempDir program;
    std::unique_ptr<data::TZELPData> dm;
    std::unique_ptr<shell::TMainForm> form;
};

}  // namespace shelltest
