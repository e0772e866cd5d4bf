#pragma once
// Message boxes of the rules. The window side shows them (modal, no owner,
// OK button); tests record them.

typedef void (*MessageReporter)(const char* text, const char* caption);

extern const char* const SETTINGS_CAPTION;
extern const char* const TEXT_READ_ERROR;
extern const char* const TEXT_CREATE_FAILED;
extern const char* const TEXT_WRITE_FAILED;
