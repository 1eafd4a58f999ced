// "Grid Sıfırla": the layout files it deletes, the ones it leaves, its messages.
#include "shell/GridReset.h"

#include "platform/ui/Messages.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
using testsupport::TempDir;

namespace {

// Runs ResetGridLayouts on a temporary folder and compares the files left in it and the recorded
// messages with the expected list of names. The MessageResponder is made before the call and given
// the answer to the confirmation, so each case picks Yes or No up front. The same name list serves
// as the expected order of the messages and as the set of files to create.
const QString kQuestion = QStringLiteral("Liste Kayıtlarını silmek istediğinizden emin misiniz?");
const QString kDone = QStringLiteral("Silme İşlemi Tamamlandı");

// An ASSERT in here leaves only this helper; the calling test goes on with the failure recorded.
void touch(const TempDir& dir, const QString& name)
{
    QFile f(dir.file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("layout\n");
}

// The files of the reset, in its order.
QStringList resetOrder()
{
    QStringList names;
    // Width 2 with a '0' fill gives P01 to P21. P22 to P32 are not in the list, and P33 is added
    // by itself at the end.
    for (int n = 1; n <= 21; ++n)
        names << QStringLiteral("ZELP.P%1").arg(n, 2, 10, QLatin1Char('0'));
    return names << QStringLiteral("ZELP.P33");
}

}  // namespace

TEST(GridResetTest, WithoutAnyLayoutFileEachOfTheTwentyTwoIsReportedThenTheEnd)
{
    TempDir dir;
    MessageResponder responder(MsgButton::Yes);
    shell::ResetGridLayouts(dir.path());

    const auto& m = responder.messages();
    // One question, 22 names and the closing message: the names sit at 1 to 22, the end at 23.
    ASSERT_EQ(m.size(), 24u);
    EXPECT_EQ(m[0].text, kQuestion);
    EXPECT_EQ(m[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(m[0].buttons, MsgButton::Yes | MsgButton::No);
    const QStringList names = resetOrder();
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(m[size_t(i) + 1].text, names[i] + QStringLiteral(" silinemedi...!"));
        EXPECT_EQ(m[size_t(i) + 1].kind, MsgKind::Information);
        EXPECT_EQ(m[size_t(i) + 1].buttons, unsigned(MsgButton::Ok));
    }
    EXPECT_EQ(m[23].text, kDone);
    EXPECT_EQ(m[23].kind, MsgKind::Information);
}

TEST(GridResetTest, DeletesTheFilesThatArePresentAndKeepsP34AndTheUnlistedOnes)
{
    TempDir dir;
    const QStringList deleted = {"ZELP.P01", "ZELP.P07", "ZELP.P11", "ZELP.P21", "ZELP.P33"};
    // P22 and P32 are the two ends of the gap in the numbering, P34 lies just past the last name.
    const QStringList kept = {"ZELP.P22", "ZELP.P32", "ZELP.P34", "ZELP.INI"};
    for (const QString& name : deleted + kept)
        touch(dir, name);

    MessageResponder responder(MsgButton::Yes);
    shell::ResetGridLayouts(dir.path());

    for (const QString& name : deleted)
        EXPECT_FALSE(QFile::exists(dir.file(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(dir.file(name))) << name.toStdString();

    QStringList reported;
    for (const auto& msg : responder.messages())
        if (msg.text.endsWith(QStringLiteral(" silinemedi...!")))
            reported << msg.text.chopped(15);
    QStringList missing = resetOrder();
    for (const QString& name : deleted)
        missing.removeAll(name);
    // 22 - 5 = 17 names, compared as lists, so their order counts as well.
    EXPECT_EQ(reported, missing);
    EXPECT_EQ(responder.messages().back().text, kDone);
}

TEST(GridResetTest, AnsweringNoDeletesNothingAndSaysNothingMore)
{
    TempDir dir;
    // With the 22 files present, a deletion in spite of the answer No would show.
    for (const QString& name : resetOrder())
        touch(dir, name);

    MessageResponder responder(MsgButton::No);
    shell::ResetGridLayouts(dir.path());

    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, kQuestion);
    for (const QString& name : resetOrder())
        EXPECT_TRUE(QFile::exists(dir.file(name))) << name.toStdString();
}
