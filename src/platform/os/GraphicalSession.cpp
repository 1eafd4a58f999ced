#include "platform/os/GraphicalSession.h"

#include <dlfcn.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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

// How long the X display named may take to answer the toolkit's first
// request: a display that takes the connection and never answers (a
// forwarding whose far end is gone) would hold the program without a word.
constexpr int kDisplayAnswerSeconds = 5;

enum class DisplayAnswer { Answers, Refuses, Silent };

// Whether the X display named by DISPLAY answers, asked as the toolkit
// will ask it (through libxcb), in a process of its own that is ended when
// it has not answered in time: a display that does not answer would end
// the program with the toolkit's English and an abort, or hold it for
// good.  Without libxcb nothing is known: the toolkit tells then.
DisplayAnswer xDisplayAnswer()
{
    int result[2];
    if (::pipe(result) != 0)
        return DisplayAnswer::Answers;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(result[0]);
        ::close(result[1]);
        return DisplayAnswer::Answers;
    }
    if (child == 0) {
        ::close(result[0]);
        char answer = 'y';
        if (void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL)) {
            using Connect = void* (*)(const char*, int*);
            using HasError = int (*)(void*);
            auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
            auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
            if (connect && hasError) {
                void* c = connect(nullptr, nullptr);
                answer = c && hasError(c) == 0 ? 'y' : 'n';
            }
        }
        (void)!::write(result[1], &answer, 1);
        ::_exit(0);
    }
    ::close(result[1]);
    pollfd ready{result[0], POLLIN, 0};
    int polled;
    do
        polled = ::poll(&ready, 1, kDisplayAnswerSeconds * 1000);
    while (polled < 0 && errno == EINTR);
    char answer = 0;
    const bool told = polled > 0 && ::read(result[0], &answer, 1) == 1;
    ::close(result[0]);
    if (!told)
        ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (!told)
        return polled == 0 ? DisplayAnswer::Silent : DisplayAnswer::Refuses;
    return answer == 'y' ? DisplayAnswer::Answers : DisplayAnswer::Refuses;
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
        const DisplayAnswer answer = xDisplayAnswer();
        if (answer == DisplayAnswer::Answers)
            return true;
        if (answer == DisplayAnswer::Silent)
            std::fprintf(stderr,
                         "%s: grafik oturuma bağlanılamadı (DISPLAY=%s bağlantıyı aldı ama %d saniyede yanıt "
                         "vermedi).\n"
                         "Program bir masaüstü oturumunda, ya da uzaktan \"ssh -X\" ile başlatılmalıdır.\n",
                         programName(argc, argv), std::getenv("DISPLAY"), kDisplayAnswerSeconds);
        else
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
