#pragma once

// The commented settings file with every setting at its default, exactly as the package ships
// it (CR LF line ends).

#include <string_view>

std::string_view defaultSettingsText();
