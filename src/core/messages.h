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
