/*
 * Unsigned subtraction keeps the difference right across a wrap: now 5 and since 0xFFFFFFFB give
 * 10.
 */
#include "NetClock.h"

bool HasPassed(uint32_t now, uint32_t since, uint32_t ms) { return now - since >= ms; }
