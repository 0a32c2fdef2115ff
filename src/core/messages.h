// Message boxes raised by core routines ("SVD did not converge"). The core library has no
// windows: the platform layer points the hook at a real message box, tests at a recorder.
#pragma once

#include <QString>
#include <functional>

enum class MessageKind { Error, Warning, Information, Confirmation, Plain };

using MessageHook = std::function<void(MessageKind, const QString&)>;

// Replaces the hook; returns the previous one. Without a hook messages go to stderr.
MessageHook setMessageHook(MessageHook hook);

void showMessageOfKind(MessageKind kind, const QString& text);
inline void showError(const QString& text) {
    showMessageOfKind(MessageKind::Error, text);
}
inline void showWarning(const QString& text) {
    showMessageOfKind(MessageKind::Warning, text);
}
inline void showInformation(const QString& text) {
    showMessageOfKind(MessageKind::Information, text);
}

// Holds back the error boxes that core routines show while it lives ("SVD did not converge"),
// so that a computation returns the text as its error and the window shows it, once; other
// kinds of message pass on to the hook. Main thread only (the hook is the program's one).
class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;
    // The first error held back, or an empty text.
    QString first() const { return first_; }

private:
    MessageHook previous_;
    QString first_;
};
