#include "core/messages.h"

#include <cstdio>

namespace {
MessageHook& hook() {
    static MessageHook h;
    return h;
}
}  // namespace

MessageHook setMessageHook(MessageHook h) {
    MessageHook old = std::move(hook());
    hook() = std::move(h);
    return old;
}

void showMessageOfKind(MessageKind kind, const QString& text) {
    if (hook()) {
        hook()(kind, text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}
