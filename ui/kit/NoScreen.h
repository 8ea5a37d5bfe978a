#pragma once
// What a realisation says when it has no screen to show its windows on.

namespace kit {

// The one line a program prints when it has no screen to show its windows on.
void ReportNoScreen();

}  // namespace kit
