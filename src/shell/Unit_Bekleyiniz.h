#pragma once
// TForm_Bekleyiniz: the please-wait window.  A caller about to make a slow
// window or run a slow query shows it and has it painted at once; the main
// window hides it when it becomes active again, and a list may hide it when
// its rows are in.
#include <QPointer>
#include <QWidget>

class QLabel;

namespace shell {

class TForm_Bekleyiniz : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Bekleyiniz(QWidget* parent = nullptr);

    // Shows the window and paints it before the caller goes on with its
    // slow work.
    void showAndPaint();

    QLabel* Label1;

protected:
    // FormShow: the label becomes visible.
    void showEvent(QShowEvent* event) override;
};

extern QPointer<TForm_Bekleyiniz> Form_Bekleyiniz;

}  // namespace shell
