// The interest options dialog over a real VFSecenek.ZELP in a temporary folder.
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "FileBytes.h"
#include "TestSupport.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace collections;

namespace {

// Answers the dialog shown modally by pressing key in its focused input;
// a key that closes nothing ends the wait with -1.
int execPressing(TForm_VadeFarkiSecenekleri& form, Qt::Key key)
{
    QTimer::singleShot(0, &form, [&form, key] {
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &form, key);
    });
    QTimer::singleShot(3000, &form, [&form] { form.done(-1); });
    return form.exec();
}

}  // namespace

TEST(VadeFarkiSecenekleri, ReadsTheFileAtCreationAndOkWritesIt)
{
    testsupport::TempDir dir;
    const QString path = dir.file(kInterestOptionsFile);
    // 1, 0, 0, 1, 2.5, off, on, off, reserved bytes 9..5.
    writeFileBytes(path, QByteArray::fromHex("01000000" "00000000" "00000000" "01000000"
                                       "0000000000000440" "000100" "0908070605"));
    TForm_VadeFarkiSecenekleri form(dir.path());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("e-vorn   Vade Farkı Seçenekleri"));
    EXPECT_EQ(form.RadioGroup_FiyatSeviyesi->itemIndex(), 1);
    EXPECT_EQ(form.RadioGroup_BaslangicTarihi->itemIndex(), 0);
    EXPECT_EQ(form.RadioGroup_VadeFarkiSuresi->itemIndex(), 1);
    EXPECT_DOUBLE_EQ(form.oran(), 2.5);
    EXPECT_TRUE(form.CB_VadesizSatislar->isChecked());
    // Goods' rates: the fixed rate box is no input.
    EXPECT_FALSE(form.RxSpinEdit_Oran->isEnabled());

    form.RadioGroup_OranBelirleme->setItemIndex(1);
    EXPECT_TRUE(form.RxSpinEdit_Oran->isEnabled());
    EXPECT_FALSE(form.RxSpinEdit_Oran->isReadOnly());
    form.RxSpinEdit_Oran->setValue(12.5);
    form.CB_VadeKontrol->setChecked(true);
    form.RadioGroup_BaslangicTarihi->setItemIndex(1);

    platform::ui::MessageResponder responder;
    EXPECT_EQ(execPressing(form, Qt::Key_F2), QDialog::Accepted);
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_EQ(readFileBytes(path), QByteArray::fromHex("01000000" "01000000" "01000000" "01000000"
                                                 "0000000000002940" "000101" "0908070605"));
    // A new dialog of the next run reads what was saved.
    TForm_VadeFarkiSecenekleri next(dir.path());
    EXPECT_EQ(next.options(), form.options());
}

TEST(VadeFarkiSecenekleri, CancelKeepsTheChangeForTheRunButNotTheFile)
{
    testsupport::TempDir dir;
    const QString path = dir.file(kInterestOptionsFile);
    writeFileBytes(path, QByteArray(32, '\0'));
    TForm_VadeFarkiSecenekleri form(dir.path());
    form.CB_VadeliSatislar->setChecked(true);
    EXPECT_EQ(execPressing(form, Qt::Key_Escape), QDialog::Rejected);
    EXPECT_TRUE(form.options().vadeliSatislar);
    EXPECT_EQ(readFileBytes(path), QByteArray(32, '\0'));
}

TEST(VadeFarkiSecenekleri, WithoutTheFileDefaultsAndOkMakesIt)
{
    testsupport::TempDir dir;
    TForm_VadeFarkiSecenekleri form(dir.path());
    EXPECT_EQ(form.options(), InterestOptions{});
    form.CB_VadeKontrol->setChecked(true);
    EXPECT_EQ(execPressing(form, Qt::Key_F2), QDialog::Accepted);
    EXPECT_TRUE(loadInterestOptions(dir.file(kInterestOptionsFile)).vadeKontrol);
}

TEST(VadeFarkiSecenekleri, AFileThatCannotBeWrittenIsToldAndTheChoiceStaysForTheRun)
{
    testsupport::TempDir dir;
    // A folder in the file's place: it cannot be opened for writing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(kInterestOptionsFile));
    TForm_VadeFarkiSecenekleri form(dir.path());
    EXPECT_EQ(form.options(), InterestOptions{});
    EXPECT_EQ(form.RadioGroup_FiyatSeviyesi->itemIndex(), 1);
    EXPECT_EQ(form.RadioGroup_BaslangicTarihi->itemIndex(), 1);

    form.CB_VadeKontrol->setChecked(true);
    platform::ui::MessageResponder responder;
    EXPECT_EQ(execPressing(form, Qt::Key_F2), QDialog::Accepted);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, QStringLiteral("VFSECENEK.ZELP Hata"));
    // The new choice still applies for the run.
    EXPECT_TRUE(form.options().vadeKontrol);
}

// The fixed rate takes three characters: "12,5" typed is told as too long
// and the rate stays (it was once cut to 12 unheard); "8.5" is 8,5.
TEST(VadeFarkiSecenekleri, ATypedRateIsTakenWholeOrTold)
{
    testsupport::TempDir dir;
    writeFileBytes(dir.file(kInterestOptionsFile), QByteArray(32, '\0'));
    TForm_VadeFarkiSecenekleri form(dir.path());
    form.RadioGroup_OranBelirleme->setItemIndex(1);
    form.RxSpinEdit_Oran->setValue(2);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const struct {
        const char* keys;
        double rate;
        QString told;
    } cases[] = {{"12,5", 2, QStringLiteral("'12,5' çok uzun: en fazla 3 karakter yazılabilir.")}, {"8.5", 8.5, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        form.RxSpinEdit_Oran->setFocus();
        form.RxSpinEdit_Oran->selectAll();
        QTest::keyClicks(form.RxSpinEdit_Oran, c.keys);
        platform::ui::MessageResponder told;
        QTest::keyClick(form.RxSpinEdit_Oran, Qt::Key_Tab);
        EXPECT_EQ(told.messages().empty() ? QString() : told.messages().front().text, c.told);
        EXPECT_DOUBLE_EQ(form.RxSpinEdit_Oran->value(), c.rate);
    }
}
