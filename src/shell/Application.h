#pragma once
// E_VORN's application object: the last guard against an error that a
// window did not handle.  No database error may end the program: it is shown
// (a lost connection once, in Turkish) and the program goes on, so it can
// still be closed cleanly.
#include <QApplication>

#include <functional>

namespace shell {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one delivery of an event; an exception is shown and answers false.
bool deliverGuarded(const std::function<bool()>& deliver);

}  // namespace shell
