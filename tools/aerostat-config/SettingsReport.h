#pragma once

// The check's report as players read it: the settings the plug-in would run with and where each
// comes from, the spawn key's name, the problems, and the outcome of loading.

#include "tools/aerostat-config/SettingsCheck.h"

#include <ostream>
#include <string>

void printReport(const CheckReport& report, std::ostream& out);

// A finding as the report lists it: "line 3: " before its text, or the text alone for a finding
// about the whole file.
std::string findingText(const Finding& finding);

// The outcome of loading in one sentence, as the report's last line gives it after "Result: ".
// where is the side of it that the problems and the files it names are listed on.
std::string describeOutcome(const CheckReport& report, const std::string& where = "above");
