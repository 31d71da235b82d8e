// The start of a Qt program that does nothing of its own: a main window
// with one line of Chinese text, shown, the event loop run once, then the
// end. Prints the processor time and the page faults the process took
// ("cpu_ms=... minor_faults=..."): the floor under any start of a Qt
// program on this machine, for the first-start benchmark to set beside the
// program's own (17 to 26 ms of processor time measured here, about a
// third of a steady write of the sample game's statistics, not the whole
// of it).

#include <cstdio>

#include <sys/resource.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("福彩3D 综合分析")));
    window.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    app.exec();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return 1000.0 * double(t.tv_sec) + double(t.tv_usec) / 1000.0; };
    std::printf("cpu_ms=%.3f minor_faults=%ld\n", ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_minflt);
    return 0;
}
