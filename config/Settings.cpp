#include "config/Settings.h"

void loadSettings() {}
