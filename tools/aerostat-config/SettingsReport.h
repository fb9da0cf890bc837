#pragma once

// The check's report as players read it: the settings the plug-in would run with and where each
// comes from, the spawn key's name, the problems, and the outcome of loading.

#include "tools/aerostat-config/SettingsCheck.h"

#include <ostream>
#include <string>

void printReport(const CheckReport& report, std::ostream& out);

// The outcome of loading in one sentence, as the report's last line gives it after "Result: ".
// problemsListed says where the problems stand from the sentence: "above" in the check's own
// report, "below" where the doctor lists them after it.
std::string describeOutcome(const CheckReport& report, const char* problemsListed = "above");
