// Entry of every test program: an offscreen application with the recording dialog handler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/dialogs.h"

#ifndef VORN_TEST_TIMEOUT
#define VORN_TEST_TIMEOUT 300
#endif

namespace {

// Time limit of one test: ctest runs a whole suite in one process, so the program itself stops
// a test that overruns its limit, naming it, rather than letting the suite's limit end the run.
class TestTimeLimit : public ::testing::EmptyTestEventListener {
public:
    explicit TestTimeLimit(int seconds) : limit_(seconds), watcher_([this] { watch(); }) {}
    ~TestTimeLimit() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        watcher_.join();
    }
    void OnTestStart(const ::testing::TestInfo& info) override {
        std::lock_guard<std::mutex> lock(mutex_);
        name_ = std::string(info.test_suite_name()) + "." + info.name();
        deadline_ = std::chrono::steady_clock::now() + limit_;
        running_ = true;
        wake_.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
        wake_.notify_all();
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            if (!running_) {
                wake_.wait(lock);
            } else if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && running_ &&
                       std::chrono::steady_clock::now() >= deadline_) {
                std::fflush(stdout);
                std::fprintf(stderr, "\n%s did not finish within its time limit of %d s\n",
                             name_.c_str(), static_cast<int>(limit_.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string name_;
    std::chrono::steady_clock::time_point deadline_;
    bool running_ = false;
    bool stop_ = false;
    std::thread watcher_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale("en_US"));
    setDialogHandler(std::make_unique<RecordingDialogHandler>());
    connectCoreMessages();
    // The listener list owns what it is given; this one is taken back before the program ends.
    auto* limit = new TestTimeLimit(VORN_TEST_TIMEOUT);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(limit);
    const int result = RUN_ALL_TESTS();
    delete listeners.Release(limit);
    return result;
}
