#pragma once
// TForm_Background: the picture behind the program's windows, shown after a
// login when the user's ZEMINRES flag is set.  It takes no input and goes
// when the program ends.  Its picture is built in, or the file that the
// setting RESIM names.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace shell {

// A picture that fills its box (stretched) or stands at its own size.  It
// paints the same whether its window is enabled or not.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }
    void setStretch(bool on);
    bool stretch() const { return m_stretch; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    bool m_stretch = true;
};

class TForm_Background : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Background(QWidget* parent = nullptr);

    // The setting RESIM ("YOK" by default) and the main window's version
    // text, used when the window is shown.
    void setPictureSetting(const QString& resim);
    void setVersionText(const QString& text);

    // The built-in picture: a field with a greenhouse under a wide sky,
    // 748 x 502, drawn once.
    static QPixmap builtInPicture();

    PictureBox* Image_Background;
    QLabel* Label1;

protected:
    // FormShow: takes the picture that RESIM names, if any, with its size.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void centre();

    QString m_resim = QStringLiteral("YOK");
    QString m_versionText;
};

extern QPointer<TForm_Background> Form_Background;

}  // namespace shell
