#include "Messages.h"

const char* const SETTINGS_CAPTION = "Quintolo";
const char* const TEXT_READ_ERROR = "Error reading File!";
const char* const TEXT_CREATE_FAILED = "Datei Quaderon.dat konnte nicht erstellt werden!";
const char* const TEXT_WRITE_FAILED = "Datei konnte nicht erstellt werden!";
