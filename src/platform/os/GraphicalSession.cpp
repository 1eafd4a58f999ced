#include "platform/os/GraphicalSession.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::os {

namespace {

bool setAndNotEmpty(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether the X display named by DISPLAY answers, asked as the toolkit
// will ask it (through libxcb): a display that does not would end the
// program with the toolkit's English and an abort.  Without libxcb nothing
// is known: the toolkit tells then.
bool xDisplayAnswers()
{
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!xcb)
        return true;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect && hasError && disconnect) {
        void* c = connect(nullptr, nullptr);
        answers = c && hasError(c) == 0;
        if (c)
            disconnect(c);
    }
    dlclose(xcb);
    return answers;
}

const char* programName(int argc, char** argv)
{
    const char* program = argc > 0 && argv[0] ? std::strrchr(argv[0], '/') : nullptr;
    return program ? program + 1 : (argc > 0 && argv[0] ? argv[0] : "program");
}

}  // namespace

bool graphicalSessionNamed(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    const bool platformNamed = setAndNotEmpty("QT_QPA_PLATFORM");
    if (platformNamed && std::strncmp(std::getenv("QT_QPA_PLATFORM"), "xcb", 3) != 0)
        return true;
    if (setAndNotEmpty("WAYLAND_DISPLAY"))
        return true;
    if (setAndNotEmpty("DISPLAY")) {
        if (xDisplayAnswers())
            return true;
        std::fprintf(stderr,
                     "%s: grafik oturuma bağlanılamadı (DISPLAY=%s yanıt vermiyor).\n"
                     "Program bir masaüstü oturumunda, ya da uzaktan \"ssh -X\" ile başlatılmalıdır.\n",
                     programName(argc, argv), std::getenv("DISPLAY"));
        return false;
    }
    if (platformNamed)
        return true;
    const char* program = programName(argc, argv);
    std::fprintf(stderr,
                 "%s: grafik oturum bulunamadı (DISPLAY ve WAYLAND_DISPLAY tanımlı değil).\n"
                 "Program bir masaüstü oturumunda, ya da uzaktan \"ssh -X\" ile başlatılmalıdır.\n",
                 program);
    return false;
}

}  // namespace platform::os
