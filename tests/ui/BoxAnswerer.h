#pragma once
// For the tests that show real Qt dialogs: answers the modal dialog once it is up (and,
// where the test says so, ready), and fails the test when none came.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace wendrix::testing {

class BoxAnswerer {
public:
    explicit BoxAnswerer(std::function<void(QWidget*)> answer,
                         std::function<bool(QWidget*)> ready = {})
        : answer_(std::move(answer)), ready_(std::move(ready)) {
        QTimer::singleShot(0, [this] { poll(); });
    }
    ~BoxAnswerer() { EXPECT_TRUE(answered_) << "no dialog was shown"; }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

private:
    void poll() {
        QWidget* box = QApplication::activeModalWidget();
        if (box && (!ready_ || ready_(box))) {
            answered_ = true;
            answer_(box);
        } else if (++attempts_ < 200) {
            QTimer::singleShot(10, [this] { poll(); });
        }
    }
    std::function<void(QWidget*)> answer_;
    std::function<bool(QWidget*)> ready_;
    bool answered_ = false;
    int attempts_ = 0;
};

} // namespace wendrix::testing
