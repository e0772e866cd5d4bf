#pragma once
// Message boxes of the rules. The window side shows them (modal, no owner,
// OK button); tests record them.

typedef void (*MessageReporter)(const char* text, const char* caption);

extern const char* const SettingsCaption;
extern const char* const TextReadError;
extern const char* const TextCreateFailed;
extern const char* const TextWriteFailed;
