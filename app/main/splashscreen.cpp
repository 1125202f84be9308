#include "app/main/splashscreen.h"

#include "controls/pictures/splashpicture.h"
#include "controls/uihooks.h"
#include "objectlist/threadorhere.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>

namespace duebell {

namespace {

// Input waits until the main window is there; painting, timers and the window manager's
// requests are answered.
constexpr QEventLoop::ProcessEventsFlags SplashEvents = QEventLoop::ExcludeUserInputEvents;
// How often the splash's loop looks whether the work beside it has ended: each look is a few
// instructions, and the start-up waits at most this long after the work.
constexpr std::chrono::milliseconds WorkFinishedPoll{1};

} // namespace

QImage SplashPicture() {
    return pictures::LoadSplashPicture();
}

TfmSplashScreen::TfmSplashScreen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(SplashPicture()) {
    setObjectName("fmSplashScreen");
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(picture_.isNull() ? QSize(480, 300) : picture_.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfmSplashScreen::ShowPainted() {
    show();
    if (!painted_) {
        QEventLoop loop;
        waitingForPaint_ = &loop;
        QTimer::singleShot(SplashShowLimit, &loop, &QEventLoop::quit);
        loop.exec(SplashEvents);
        waitingForPaint_ = nullptr;
    }
    QCoreApplication::processEvents(SplashEvents); // the painted picture goes to the screen
}

void TfmSplashScreen::Pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(SplashEvents);
}

void TfmSplashScreen::RunWhilePainted(const std::function<void()>& work) {
    std::exception_ptr failure;
    const auto run = [&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    // The thread touches nothing of Qt's: the window thread's loop looks for the end of the work
    // itself, through a flag the two share.
    std::atomic<bool> finished = false;
    std::jthread worker = StartThreadOrRunHere(
        [&] {
            run();
            finished = true;
        },
        run);
    if (worker.joinable()) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (finished)
                loop.quit();
        });
        poll.setTimerType(Qt::PreciseTimer);
        poll.start(WorkFinishedPoll);
        loop.exec(SplashEvents); // also ends early when the application quits
        worker.join();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TfmSplashScreen::paintEvent(QPaintEvent*) {
    GuardEvent([this] {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
        painted_ = true;
        if (waitingForPaint_ != nullptr)
            waitingForPaint_->quit();
    });
}

} // namespace duebell
