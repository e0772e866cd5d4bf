/*
 * Fixed message texts, and the caption that the settings code passes to its MessageReporter.
 */
#include "Messages.h"

const char* const SettingsCaption = "Quintolo";
const char* const TextReadError = "Error reading File!";
const char* const TextCreateFailed = "Datei Quaderon.dat konnte nicht erstellt werden!";
const char* const TextWriteFailed = "Datei konnte nicht erstellt werden!";
