#include "platform/os/GraphicalSession.h"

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

}  // namespace

bool graphicalSessionNamed(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    if (setAndNotEmpty("QT_QPA_PLATFORM") || setAndNotEmpty("WAYLAND_DISPLAY") || setAndNotEmpty("DISPLAY"))
        return true;
    const char* program = argc > 0 && argv[0] ? std::strrchr(argv[0], '/') : nullptr;
    program = program ? program + 1 : (argc > 0 && argv[0] ? argv[0] : "program");
    std::fprintf(stderr,
                 "%s: grafik oturum bulunamadı (DISPLAY ve WAYLAND_DISPLAY tanımlı değil).\n"
                 "Program bir masaüstü oturumunda, ya da uzaktan \"ssh -X\" ile başlatılmalıdır.\n",
                 program);
    return false;
}

}  // namespace platform::os
