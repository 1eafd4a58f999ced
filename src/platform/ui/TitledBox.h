#pragma once
// A group box whose title keeps the marks of Turkish capitals whole: the
// style lays a title out by its font's ascent and cuts it to that, and the
// dots and breve of İ, Ü, Ö and Ğ rise above the ascent, so a plain group
// box cuts them off (" Üretici " reads " Uretici ").  This one draws such a
// title uncut and as much lower as its marks rise; any other title as the
// style does.
#include <QGroupBox>

namespace platform::ui {

class TitledBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TitledBox(const QString& title, QWidget* parent = nullptr);

    // How many pixels the title's marks rise above its font's ascent.
    int titleRise() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform::ui
