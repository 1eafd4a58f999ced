#pragma once
// What the data module and the engines hand to the window that called
// them: they show nothing themselves.
#include <QString>

namespace data {

struct UserMessage {
    QString text;
    int help = 0;
    QString detail;  // the engine's own text, for finding the cause
};

// The save-failed message of the entry windows and cards (help context 1115).
extern const QString kKayitHatasiMesaji;
constexpr int kKayitHatasiHelp = 1115;

}  // namespace data
