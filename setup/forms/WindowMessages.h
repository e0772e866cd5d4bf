#pragma once
// setup's own window messages, each id written once.
#include <windows.h>

// A form redraws its buttons' default look after a focus change.
constexpr UINT FixDefaultLookMessage = WM_USER + 0x100;
// The background window moves its phase machine on; both parameters 0.
constexpr UINT StepMessage = 0x133C;
// The wizard fills its group list once it is shown.
constexpr UINT FillGroupListMessage = WM_APP + 1;
