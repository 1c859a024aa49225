/*
 * Passes a text to the one sink that all callers share, else prints it to standard error.
 */
#include "framework/search/search_messages.h"

#include <cstdio>

namespace {

SearchMessageSink Sink = nullptr;

}  // namespace

void SetSearchMessageSink(SearchMessageSink sink) {
    Sink = sink;
}

void WriteSearchMessage(const char* text) {
    if (Sink != nullptr) {
        Sink(text);
    } else {
        std::fprintf(stderr, "%s\n", text);
    }
}
