#pragma once
// The fixture of the window tests: the data module started on a fresh copy
// of the template database, from a ZELP.INI in a temporary working folder
// (the current folder while the test runs, so layout files land there), the
// main user logged in with every right, and a message responder that answers
// OK to whatever box no test answers itself.
#include "TestSupport.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace testsupport {

// The texts of the messages a responder answered, in order.
QStringList texts(const platform::ui::MessageResponder& responder);

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Windows still open are closed and deleted, the module goes.
    void TearDown() override;

    // Rows the module must find when it starts (its lookup tables).
    virtual void seed() {}
    // The ZELP.INI text beside the database's name.
    virtual QByteArray iniSettings() const { return "[Z.E.L.P.]\r\nSube=MERKEZ\r\n"; }

    // The user's rights: only these flags.
    void grantOnly(std::initializer_list<const char*> flags);
    // Starts the module (SetUp does, unless startAtSetUp is false).
    void startModule();

    bool startAtSetUp = true;

    TestDatabase db;
    TempDir working;
    TempDir program;
    std::unique_ptr<data::TZELPData> dm;
    platform::ui::MessageResponder answerOk{platform::ui::MsgButton::Ok};

private:
    QString m_previousDir;
};

}  // namespace testsupport
