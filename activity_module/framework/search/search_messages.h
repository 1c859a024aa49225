#pragma once
// Where the search library's texts go ("No solution found" and the like). The host shows no console, so
// they go to standard error unless a sink is set; a test sets one to read them.
using SearchMessageSink = void (*)(const char* text);

// Sets the sink (null: standard error again).
void SetSearchMessageSink(SearchMessageSink sink);
void WriteSearchMessage(const char* text);
