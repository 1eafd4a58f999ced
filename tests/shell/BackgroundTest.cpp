/*
 * Checks how the start-up background window picks its picture, size and version label from the
 * RESIM setting. Three outcomes are told apart: the word YOK, a readable picture file, and a value
 * that yields no picture. The last falls back to the built-in picture like YOK but keeps the given
 * version text, and none of them may raise a message.
 */
#include "shell/Unit_Background.h"

#include "platform/ui/Messages.h"

#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

using namespace shell;

namespace {

const QString kVersionText = QStringLiteral("V . m . 4 . 2");

// Shows a background window made as start-up makes it, for one RESIM value.
class BackgroundTest : public ::testing::Test {
protected:
    void showWith(const QString& resim)
    {
        form.setPictureSetting(resim);
        form.setVersionText(kVersionText);
        form.show();
    }
    bool showsBuiltInPicture() const
    {
        // Compared as QImage, whose equality looks at the pixels.
        return form.Image_Background->picture().toImage() == TForm_Background::builtInPicture().toImage();
    }

    // Declared before the form, so it is in place when the window is constructed and outlives it.
    platform::ui::MessageResponder noMessages;
    testsupport::TempDir dir;
    TForm_Background form;
};

}  // namespace

TEST_F(BackgroundTest, WithYokKeepsTheBuiltInPictureAndItsLabel)
{
    showWith(QStringLiteral("YOK"));
    EXPECT_EQ(form.size(), QSize(748, 502));
    EXPECT_TRUE(showsBuiltInPicture());
    EXPECT_TRUE(form.Image_Background->stretch());
    EXPECT_EQ(form.Image_Background->geometry(), form.rect());
    EXPECT_EQ(form.Label1->text(), QStringLiteral("V. 4 . 2"));
    // The window is disabled, so its label is painted from the Disabled colour group; white set
    // only for the active group would not show.
    EXPECT_EQ(form.Label1->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(form.Label1->font().bold());
    EXPECT_FALSE(form.isEnabled());
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("e-vorn"));
    EXPECT_TRUE(noMessages.messages().empty());
}

TEST_F(BackgroundTest, APictureFileGivesTheWindowItsSize)
{
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 160));
    const QString path = dir.file(QStringLiteral("ZEMIN.JPG"));
    ASSERT_TRUE(picture.save(path, "JPEG"));

    showWith(path);
    EXPECT_EQ(form.size(), QSize(320, 200));
    // Only the size is compared: JPEG is lossy, so the pixels need not equal those of the saved
    // image.
    EXPECT_EQ(form.Image_Background->picture().size(), QSize(320, 200));
    EXPECT_FALSE(form.Image_Background->stretch());
    EXPECT_EQ(form.Label1->text(), kVersionText);
    // Still at the lower left of the smaller window.
    EXPECT_LT(form.Label1->x(), 40);
    EXPECT_LE(form.Label1->geometry().bottom(), 200);
    // With the bottom limit above, this keeps the label in the lowest quarter of the 200-pixel
    // height, so its place must follow the picture's size and not the built-in 502.
    EXPECT_GT(form.Label1->y(), 150);
    EXPECT_TRUE(noMessages.messages().empty());
}

TEST_F(BackgroundTest, NoUsablePictureFileKeepsTheBuiltInOneSilently)
{
    // This file exists and has a picture's name, so it gets past a check for existence and fails
    // only when decoded.
    QFile notAPicture(dir.file(QStringLiteral("BOZUK.JPG")));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("resim degil");
    notAPicture.close();

    // Lower-case "yok" belongs here because the keyword is matched by case: it is handled as a
    // file name, and the label then shows the version text instead of "V. 4 . 2".
    for (const QString& resim : {dir.file(QStringLiteral("YOKBOYLE.JPG")), QStringLiteral("yok"),
                                 QString(), notAPicture.fileName()}) {
        // A new window for each value, so nothing left from the previous one can satisfy the
        // checks.
        TForm_Background other;
        other.setPictureSetting(resim);
        other.setVersionText(kVersionText);
        other.show();
        EXPECT_EQ(other.size(), QSize(748, 502)) << resim.toStdString();
        EXPECT_EQ(other.Image_Background->picture().toImage(), TForm_Background::builtInPicture().toImage());
        // Past the "YOK" test the label takes the version text.
        EXPECT_EQ(other.Label1->text(), kVersionText) << resim.toStdString();
    }
    EXPECT_TRUE(noMessages.messages().empty());
}
