#pragma once
// TForm_Splash: the window on screen while E_VORN makes its windows and its
// data module.  A small animation runs while it is shown: a sprout grows out
// of the soil under the program's name and a bar moves along its foot.
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QPainter;
class QRectF;

namespace shell {

class TForm_Splash : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Splash(QWidget* parent = nullptr);

    // The animation's step; it advances only while the window is shown.
    int frame() const { return m_frame; }
    bool isAnimating() const { return m_timer.isActive(); }

protected:
    // FormShow: lets pending messages run and starts the animation.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer m_timer;
    int m_frame = 0;
};

extern QPointer<TForm_Splash> Form_Splash;

// A sprout standing on the bottom edge of `area`: its stem grows with
// `growth` (0 to 1) and its two leaves unfold over the last half.  The splash
// animation and the about box draw it.
void paintSprout(QPainter& painter, const QRectF& area, double growth);

}  // namespace shell
