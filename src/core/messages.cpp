/*
 * Sends messages to one replaceable process-wide hook, or to stderr when none is set; ErrorCapture
 * occupies that hook for its lifetime.
 */
#include "core/messages.h"

#include <cstdio>

namespace {
MessageHook& hook() {
    static MessageHook h;
    return h;
}

void deliver(const MessageHook& h, MessageKind kind, const QString& text) {
    if (h) {
        h(kind, text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}
}  // namespace

MessageHook setMessageHook(MessageHook h) {
    MessageHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

void showMessageOfKind(MessageKind kind, const QString& text) {
    deliver(hook(), kind, text);
}

ErrorCapture::ErrorCapture() {
    previous_ = setMessageHook([this](MessageKind kind, const QString& text) {
        // Errors stop here and only the first non-empty text is kept; other kinds go on to the
        // previous hook.
        if (kind != MessageKind::Error)
            deliver(previous_, kind, text);
        else if (first_.isEmpty())
            first_ = text;
    });
}

ErrorCapture::~ErrorCapture() {
    // Nested captures must end in reverse order, or this reinstates the wrong hook.
    setMessageHook(std::move(previous_));
}
